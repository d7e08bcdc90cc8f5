#pragma once
#include <vector>

#include "audio/SfxManager.h"
#include "platform/Handle.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/NavigatorSceneEv.h"

namespace Velmora::Pretend {

// Leaves the scene (saving it) for the scene of the first matching filter, after starting
// that filter's sounds; the audio system outlives the scene, so they go on playing.
class PtdNavigatorScene : public PtdComponentActive {
public:
    std::vector<NavigatorSceneEv> m_navSceneEvs;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_navSceneEvs", m_navSceneEvs);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

private:
    Platform::Handle<Audio::SfxManager> m_sfxManager;
};

}  // namespace Velmora::Pretend
