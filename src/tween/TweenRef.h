#pragma once
#include <memory>

#include "platform/Handle.h"
#include "tween/ITween.h"

namespace Velmora::Tween {

// How chainers hold tweens they do not own. A tween that is also Tracked (behaviours, typed
// tweens) reads as none once destroyed, like a Handle; any other is trusted to outlive us.
class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(ITween* tween) : m_tween(tween) {
        if (auto* tracked = dynamic_cast<Platform::Tracked*>(tween)) m_cell = tracked->Cell();
    }

    ITween* Get() const { return (m_cell && !*m_cell) ? nullptr : m_tween; }
    // Identity, also for a tween that is gone.
    bool Refers(const ITween* tween) const { return m_tween == tween; }

private:
    ITween* m_tween = nullptr;
    std::shared_ptr<Platform::Tracked*> m_cell;
};

}  // namespace Velmora::Tween
