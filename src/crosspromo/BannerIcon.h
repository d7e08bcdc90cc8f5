#pragma once
#include <optional>

#include "crosspromo/CrossPromoIcon.h"
#include "platform/RandomGenerator.h"
#include "platform/Vector2.h"
#include "tween/CTweenChainer.h"
#include "util/Timer.h"

namespace CrossPromo {

// An icon slot of the banner strip: shakes now and then while the banner shows.
class BannerIcon : public CrossPromoIcon {
public:
    static constexpr int kMinShakeWait = 1;  // seconds, both ends drawn
    static constexpr int kMaxShakeWait = 6;

    template <class V>
    void Fields(V& v) {
        CrossPromoIcon::Fields(v);
    }

    BannerIcon();

    void InitCrossPromoIcon(ICrossPromoView& controller, float scaleSize) override;
    void UpdateIcon(float dt);
    // Waits a random 1 to 6 seconds before the next shake, unless a wait is pending.
    void StartDelayAnimation();
    // Plays "tw_shake1" or "tw_shake2", with equal chance.
    void StartAnimation();
    float GetX() const;
    float GetY() const;
    void SetPosition(Velmora::Platform::Vector2 pos);

    bool IsWaiting() const { return m_timer.has_value(); }
    const Velmora::Tween::CTweenChainer& MoveTween() const { return m_moveTween; }

private:
    std::optional<Velmora::Chrono::Timer> m_timer;
    Velmora::Tween::CTweenChainer m_moveTween;
    Velmora::Platform::RandomGenerator m_rand;
};

}  // namespace CrossPromo
