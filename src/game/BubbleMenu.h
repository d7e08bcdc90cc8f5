#pragma once
#include <vector>

#include "core/ISceneController.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace Oakhaven::Coralbake {

class BubbleController;

// Runs bubble controllers in a scene without a game controller (the menu): builds, starts and
// steps them, whatever their own active flags say.
class BubbleMenu : public Velmora::Platform::Behaviour, public Velmora::Core::ISceneController {
public:
    std::vector<Velmora::Platform::Handle<BubbleController>> m_bubbles;

    template <class V>
    void Fields(V& v) {
        v("m_bubbles", m_bubbles);
    }

    void InitSceneController(Velmora::Core::ISceneStarter& sceneStarter) override;
    void StartSceneController(Velmora::Core::ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;
};

}  // namespace Oakhaven::Coralbake
