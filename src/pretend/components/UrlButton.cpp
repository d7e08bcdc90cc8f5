/*
 * Start attaches a tap handler to the button's object and begins an endless scale pulse, which
 * Update moves forward with the frame time. A tap goes through the handler's listener to OnTap,
 * which ignores the position and opens LinkAndroid through the world's link opener.
 */
#include "pretend/components/UrlButton.h"

#include <vector>

#include "platform/GameContext.h"
#include "platform/LinkOpener.h"
#include "platform/World.h"
#include "tween/CTweenScale.h"
#include "tween/LoopData.h"
#include "tween/ScaleData.h"
#include "ui/CGestureHandler.h"

namespace Velmora::Pretend {

namespace {
constexpr Platform::Vector2 kPulseScale{1.1f, 1.1f};
constexpr float kPulseSeconds = 1.0f;
}  // namespace

UrlButton::UrlButton() = default;
// Defined here, where both classes are complete: the header only forward-declares them, and
// unique_ptr needs the full type to delete its object.
UrlButton::~UrlButton() = default;

void UrlButton::Start() {
    // Until Start has run this pointer is null, and so is the result of TapHandler().
    m_tapHandler = std::make_unique<UI::CGestureHandler>(Object());
    m_tapHandler->SetTappable();
    m_tapHandler->OnTapListeners().Add(this, [this](Platform::Vector2 pos) { OnTap(pos); });

    // Grows and shrinks back for as long as the button exists.
    m_pulse = std::make_unique<Tween::CTweenScale>(
        std::string(), Tween::TargetType::LayoutRect, &Object(),
        std::vector<Tween::ScaleData>{Tween::ScaleData(kPulseScale, kPulseSeconds, Tween::Easing::OutQuad, 0.0f)},
        Tween::LoopData(-1, Tween::Loop::Yoyo));
    m_tweener.Add(*m_pulse);
    m_tweener.PlayOnly({m_pulse.get()});
}

void UrlButton::Update(float dt) { m_tweener.Update(dt); }

void UrlButton::OnTap(Platform::Vector2) { GetWorld()->Context().Links().Open(LinkAndroid); }

}  // namespace Velmora::Pretend
