#pragma once
#include <optional>

#include "platform/Handle.h"
#include "platform/Vector2.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/components/ResizeableImage.h"
#include "pretend/events/BaseSenderEv.h"
#include "util/Timer.h"

namespace Velmora::Pretend {

// Reports a press on the owner: its start, every m_duration seconds of holding, and its end.
// Holding a tap or a straw is how a scene pours or drinks without any code of its own.
class PtdPressable : public PtdComponentActive {
public:
    float m_duration = 1.0f;
    bool m_hasStartPressEv = false;
    BaseSenderEv m_startPressEv;
    bool m_hasReleaseEv = false;
    BaseSenderEv m_releaseEv;
    bool m_hasExceedEv = false;
    BaseSenderEv m_exceedDurationEv;
    bool m_isResetCounter = false;
    ResizeableImage m_tapArea;
    bool m_isAdditive = false;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_duration", m_duration);
        v("m_hasStartPressEv", m_hasStartPressEv);
        v("m_startPressEv", m_startPressEv);
        v("m_hasReleaseEv", m_hasReleaseEv);
        v("m_releaseEv", m_releaseEv);
        v("m_hasExceedEv", m_hasExceedEv);
        v("m_exceedDurationEv", m_exceedDurationEv);
        v("m_isResetCounter", m_isResetCounter);
        v("m_tapArea", m_tapArea);
        v("m_isAdditive", m_isAdditive);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    void OnDestroy() override;

    void OnStartPress(Platform::Vector2 pos);
    void OnPress(float dt);
    void OnReleasePress(float dt);

    // Seconds held toward the next exceed event; none once an additive press has fired.
    std::optional<float> HeldTime() const;

private:
    std::optional<Chrono::Timer> m_timer;
    Platform::Handle<PtdObject> m_listenedOwner;  // whose gesture handler holds our listeners
};

}  // namespace Velmora::Pretend
