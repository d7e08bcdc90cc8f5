#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/FieldContext.h"
#include "platform/Handle.h"
#include "platform/Image.h"
#include "platform/LayoutRectRef.h"
#include "platform/RandomGenerator.h"
#include "platform/Vector2.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/components/ClonePool.h"
#include "pretend/components/PtdParticleController.h"
#include "pretend/components/PtdTapCloneable.h"
#include "pretend/events/BaseReceiverEv.h"
#include "pretend/events/BaseSenderEv.h"
#include "pretend/events/CloneableEv.h"

namespace Velmora::Pretend {

// Places copies of its reference image in its tap areas: an event chooses the picture and
// its size, then each tap on an area puts a copy under the finger, or with automatic placement
// the event itself puts one at a random spot of the next area in turn.
class PtdTapCloneableCore : public PtdComponentActive {
public:
    std::vector<Platform::Handle<PtdTapCloneable>> m_tapCloneable;
    bool m_isAutoPlacement = false;
    Platform::Handle<Platform::Image> m_reference;
    std::vector<std::string> m_spriteFolders;
    int m_maxCount = 0;  // at most ContentLimits::kMaxClones
    // An effect that follows the clones: each placed clone moves it there (may be none).
    Platform::Handle<PtdParticleController> m_particleController;
    std::vector<CloneableEv> m_cloneEvs;
    std::vector<BaseReceiverEv> m_undoEvs;
    BaseSenderEv m_spriteSelectedEv;
    bool m_hasClonedEv = false;
    BaseSenderEv m_clonedEv;
    bool m_hasUndoneEv = false;
    BaseSenderEv m_undoneEv;
    BaseSenderEv m_allReleasedEv;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_tapCloneable", m_tapCloneable);
        v("m_isAutoPlacement", m_isAutoPlacement);
        v("m_reference", m_reference);
        v("m_spriteFolders", m_spriteFolders);
        v("m_maxCount", m_maxCount);
        v("m_particleController", m_particleController);
        v("m_cloneEvs", m_cloneEvs);
        v("m_undoEvs", m_undoEvs);
        v("m_spriteSelectedEv", m_spriteSelectedEv);
        v("m_hasClonedEv", m_hasClonedEv);
        v("m_clonedEv", m_clonedEv);
        v("m_hasUndoneEv", m_hasUndoneEv);
        v("m_undoneEv", m_undoneEv);
        v("m_allReleasedEv", m_allReleasedEv);
    }

    void OnFieldsRead(const Platform::ReadContext& ctx, const std::string& path);

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    // True for a matching clone filter (the picture is chosen) and for a matching undo filter,
    // also when there was nothing to undo.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    // A tap: screenPos is the pointer's screen position.
    void ClonedOnTarget(Platform::LayoutRect& area, Platform::Vector2 screenPos) {
        ClonedOnTarget(area, screenPos, false);
    }
    // With isAutoPlace, pos is the anchored position in area; else a screen position.
    void ClonedOnTarget(Platform::LayoutRect& area, Platform::Vector2 pos, bool isAutoPlace);
    void AutoPlacement();
    // -a or +a (even odds), a drawn from [0, trunc(size / 2)): 0 for a size below 2.
    float RandomPos(float size);
    // Moves the particle controller's area to worldPos, so that its effect, when started, plays there.
    void MoveParticleController(Platform::Vector2 worldPos);

    const ClonePool& Pool() const { return m_pool; }
    const std::vector<Platform::Handle<Platform::Image>>& Released() const { return m_released; }
    const std::string* SelectedSprite() const { return m_selectedSprite ? &*m_selectedSprite : nullptr; }
    int ActiveIndexPlacement() const { return m_activeIndexPlacement; }

private:
    ClonePool m_pool;
    std::vector<Platform::Handle<Platform::Image>> m_released;
    std::optional<std::string> m_selectedSprite;
    Platform::LayoutRectRef m_layoutRect;
    float m_selectedMaxSize = 0.0f;
    float m_nativeSizeRatio = 0.0f;
    int m_activeIndexPlacement = 0;
    Platform::RandomGenerator m_rand{0};
};

}  // namespace Velmora::Pretend
