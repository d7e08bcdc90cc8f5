/*
 * Sends a particle from the centre to a random target with one reusable linear tween.
 * ResetParticle draws the target and flight time and starts the tween, UpdateMove advances it, and
 * its completion calls OnHide. m_tweenMove owns the tween, while m_tweens only lists what is to be
 * updated, so OnDone can empty the list and keep the tween for the next flight.
 */
#include "pretend/components/PtdSpread.h"

#include "platform/SceneObject.h"
#include "tween/CTweenMove.h"
#include "tween/Easing.h"
#include "tween/TargetType.h"
#include "util/RangeData.h"

namespace Velmora::Pretend {

// Constructor and destructor are defined here because the header only forward-declares CTweenMove,
// and unique_ptr needs the full type to delete it.
PtdSpread::PtdSpread() = default;
PtdSpread::~PtdSpread() = default;

void PtdSpread::InitParticle(PtdParticleController& controller, Platform::LayoutRect* area) {
    m_tweens.reserve(1);
    PtdParticle::InitParticle(controller, area);
    m_alphaInc = 20.0f;
    SetShowDelay(0, 200);
    SetSpeed(100, 250, 0, 0);
}

void PtdSpread::ResetParticle() {
    SetPosition(0.0f, 0.0f);
    // The X targets reach past half the height and the Y targets past half the width.
    const int hw = Trunc(AreaWidth() / 2.0f), hh = Trunc(AreaHeight() / 2.0f);
    if (m_rand.Range(1, 3) == 1) {
        // For an area 400 wide and 600 high, hw is 200 and hh is 300: this branch draws X from 350
        // to 400 and Y from 0 to 300, before Signed is applied.
        m_targetX = static_cast<float>(Signed(m_rand.Range(hh + 50, hh + 100)));
        m_targetY = static_cast<float>(Signed(m_rand.Range(0, hw + 100)));
    } else {
        m_targetY = static_cast<float>(Signed(m_rand.Range(hw + 50, hw + 100)));
        m_targetX = static_cast<float>(Signed(m_rand.Range(0, hh + 100)));
    }
    SetUniformScale(static_cast<float>(m_rand.Range(20, 100)) / 100.0f);
    SetRotation(static_cast<float>(m_rand.Range(0, 360)));
    SetAlpha(0.0f);

    // The X speed range serves as hundredths of a second here: 100 to 250 becomes a flight of 1 to
    // 2.5 seconds.
    m_flightTime = static_cast<float>(Rand(m_speedXRange)) / 100.0f;
    const Platform::Vector2 target{m_targetX, m_targetY};
    if (!m_tweenMove) {
        m_tweenMove = std::make_unique<Tween::CTweenMove>(
            &Object(), target, m_flightTime, Tween::Easing::Linear, Tween::TargetType::LayoutRect);
        // Set once, since later resets reuse the same tween; capturing this is sound because the
        // particle owns the tween.
        m_tweenMove->SetCompleteCallback([this] { OnHide(); });
    } else {
        Tween::MoveData& step = m_tweenMove->m_data.front();
        step.m_pos = target;
        // A fresh range: one that was clamped once keeps its old ends.
        step.m_tween.m_timeData->m_duration = RangeData(m_flightTime);
    }
    m_tweenMove->Start();
    // Clearing first keeps a single entry after repeated resets; a second one would advance the
    // tween twice per update.
    m_tweens.clear();
    m_tweens.push_back(m_tweenMove.get());
}

void PtdSpread::UpdateMove(float dt) {
    for (Tween::ITween* tween : m_tweens) tween->UpdateTween(dt);
}

void PtdSpread::OnInitTimerShow() {
    PtdParticle::OnInitTimerShow();
    StartShowDelay();
}

void PtdSpread::OnShow() {
    PtdParticle::OnShow();
}

void PtdSpread::OnDone() {
    for (Tween::ITween* tween : m_tweens) tween->Stop();
    m_tweens.clear();
    PtdParticle::OnDone();
}

}  // namespace Velmora::Pretend
