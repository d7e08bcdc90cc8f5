#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/Image.h"
#include "platform/Vector2.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Swaps a picture by event from its own list: the part of the event id after the filter's id
// picks the first sprite whose name ends with it, and may move the image too.
class PtdSpritesLoadable : public PtdComponentActive {
public:
    // Where the image goes when its sprite is shown.
    struct PositionData {
        bool m_shouldChangePosition = false;
        Platform::Vector2 m_position;

        template <class V>
        void Fields(V& v) {
            v("m_shouldChangePosition", m_shouldChangePosition);
            v("m_position", m_position);
        }
    };

    std::vector<BaseReceiverEv> m_onShouldLoadSpriteEv;
    std::vector<std::string> m_spriteList;
    // One per sprite; a sprite without an entry leaves the image where it is.
    std::vector<PositionData> m_spritePosition;
    Platform::Handle<Platform::Image> m_targetImage;  // the component's own image when none
    float m_nativeSizeRatio = 0.0f;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_onShouldLoadSpriteEv", m_onShouldLoadSpriteEv);
        v("m_spriteList", m_spriteList);
        v("m_spritePosition", m_spritePosition);
        v("m_targetImage", m_targetImage);
        v("m_nativeSizeRatio", m_nativeSizeRatio);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    // True for every matching filter, also when no sprite fits.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    // The first sprite of m_spriteList whose name (the last part of its path) ends with
    // nameIndex, or -1.
    int GetSpriteIndex(std::string_view nameIndex) const;
    // Why the two lists do not go together, "" when they do.
    static std::string ListsProblem(std::size_t sprites, std::size_t positions);

    Platform::Image* TargetImage() const { return m_targetImage.Get(); }
};

}  // namespace Velmora::Pretend
