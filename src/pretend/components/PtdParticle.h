#pragma once
#include <optional>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/LayoutRectRef.h"
#include "platform/RandomGenerator.h"
#include "pretend/IParticle.h"
#include "pretend/components/PtdParticleController.h"
#include "util/Timer.h"

namespace Velmora::Platform {
class Image;
}

namespace Velmora::Pretend {

// The behaviour on each particle's scene object: waits out a show delay, fades in, moves,
// fades out, then starts over while its controller loops or tells the controller it is done.
// Subclasses give the movement; positions are anchored positions with the area's centre at 0.
class PtdParticle : public Platform::Behaviour, public IParticle {
public:
    using Range = PtdParticleController::ParticleRangeCustomization;

    template <class V>
    void Fields(V&) {}

    void InitParticle(PtdParticleController& controller, Platform::LayoutRect* area) override;
    void UpdateParticle(float dt) override;
    virtual void UpdateMove(float dt);
    virtual void UpdateShow(float dt);
    virtual void UpdateHide(float dt);
    virtual void UpdateTimer(float dt);
    void OnHide() override;
    void OnInitTimerShow() override;
    void OnShow() override;
    virtual void OnDone();
    void ResetParticle() override;

    bool IsPlaying() const { return m_isPlaying; }
    bool IsShowing() const { return m_isShowing; }
    bool IsHiding() const { return m_isHiding; }
    bool IsWaiting() const { return m_timer.has_value() && !m_isPlaying; }
    float Alpha() const;
    float SpeedX() const { return m_speedX; }
    float SpeedY() const { return m_speedY; }
    float SpeedR() const { return m_speedR; }
    float AlphaInc() const { return m_alphaInc; }
    const Range& ShowDelay() const { return m_showDelay; }
    const Range& SpeedXRange() const { return m_speedXRange; }
    const Range& SpeedYRange() const { return m_speedYRange; }
    // Seconds left on the running timer (show delay or visible time), none without one.
    std::optional<float> TimerLeft() const;
    Platform::Image* GetImage() const { return m_image; }

protected:
    // The controller's range where it is not (0, 0), else the type's default.
    void SetShowDelay(int defaultMin, int defaultMax);
    void SetSpeed(int xMin, int xMax, int yMin, int yMax);
    // The show-delay timer: rand[min, max) hundredths of a second.
    void StartShowDelay();
    void StartTimer(float seconds) { m_timer.emplace(seconds); }
    // A draw from [1, 3): 1 gives -value, 2 gives value.
    int Signed(int value) { return m_rand.Range(1, 3) == 1 ? -value : value; }
    int Rand(const Range& range) { return m_rand.Range(range.min, range.max); }
    void SetAlpha(float alpha);
    // Halves to even; values past the int range are held at its ends.
    static int Round(float value);
    static int Trunc(float value);
    // Width and height of the area (0 without one).
    float AreaWidth() const;
    float AreaHeight() const;
    void SetPosition(float x, float y);
    void SetUniformScale(float scale);
    void SetRotation(float degrees);
    PtdParticleController* Controller() const { return m_controller.Get(); }

    Platform::LayoutRectRef m_area;
    Platform::LayoutRect* m_layoutRect = nullptr;  // its own object's: lives as long as we do
    Platform::Image* m_image = nullptr;            // on its own object
    Platform::RandomGenerator m_rand{0};
    std::optional<Chrono::Timer> m_timer;
    Platform::Handle<PtdParticleController> m_controller;
    bool m_isPlaying = false;
    bool m_isShowing = false;
    bool m_isHiding = false;
    float m_speedX = 0.0f;
    float m_speedY = 0.0f;
    float m_speedR = 0.0f;
    float m_alphaInc = 0.0f;  // alpha change per second while fading
    Range m_showDelay;
    Range m_speedXRange;
    Range m_speedYRange;
};

}  // namespace Velmora::Pretend
