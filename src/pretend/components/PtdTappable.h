#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Vector2.h"
#include "pretend/IPuzzleSolveCondition.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/components/ResizeableImage.h"
#include "pretend/events/TapSenderEv.h"
#include "util/Timer.h"

namespace Velmora::Audio {
class SfxManager;
}

namespace Velmora::Pretend {

// Steps through a list of tap events, one step per tap on the owner, round and round; the
// step reached is saved as "tap_idx" + its component id, so a scene reopens where it was.
class PtdTappable : public PtdComponentActive, public IUpdateableComponent, public IPuzzleSolveCondition {
public:
    std::vector<TapSenderEv> m_tapData;
    int m_startIdx = 0;
    bool m_isPuzzleable = false;
    int m_puzzleableIdx = 0;
    bool m_hasNextTapDelay = false;
    float m_delayTapTime = 0.0f;
    ResizeableImage m_tapArea;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_tapData", m_tapData);
        v("m_startIdx", m_startIdx);
        v("m_isPuzzleable", m_isPuzzleable);
        v("m_puzzleableIdx", m_puzzleableIdx);
        v("m_hasNextTapDelay", m_hasNextTapDelay);
        v("m_delayTapTime", m_delayTapTime);
        v("m_tapArea", m_tapArea);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    void OnLoaded() override;
    void UpdateComponent(float dt) override;
    void OnDestroy() override;

    void OnTap(Platform::Vector2 pos);
    bool IsTappable() const { return IsActive() && !m_tapDelayTimer; }
    bool HasSolved() const override { return m_isPuzzleable && m_idx == m_puzzleableIdx; }

    int Index() const { return m_idx; }

private:
    int m_idx = 0;
    Platform::Handle<Audio::SfxManager> m_sfxManager;
    std::optional<Chrono::Timer> m_tapDelayTimer;
    std::string m_saveKey;                        // "tap_idx" + component id
    Platform::Handle<PtdObject> m_listenedOwner;  // whose gesture handler holds our listener
};

}  // namespace Velmora::Pretend
