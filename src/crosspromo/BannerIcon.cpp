/*
 * Makes a banner icon shake at random intervals. StartDelayAnimation sets a wait, UpdateIcon
 * counts it down and starts a shake, and the end of the shake sets the next wait, until the view
 * is found hidden. The owner has to keep calling UpdateIcon, as both the wait and the tween
 * advance there.
 */
#include "crosspromo/BannerIcon.h"

#include "crosspromo/ICrossPromoView.h"
#include "platform/SceneObject.h"
#include "util/MathExtensions.h"

namespace CrossPromo {

BannerIcon::BannerIcon() : m_rand(Velmora::MathExtensions::GetRandom()) {}

void BannerIcon::InitCrossPromoIcon(ICrossPromoView& controller, float scaleSize) {
    CrossPromoIcon::InitCrossPromoIcon(controller, scaleSize);
    m_moveTween = Velmora::Tween::CTweenChainer();
    if (Velmora::Platform::SceneObject* holder = m_placeHolder.object.Get()) m_moveTween.Add(*holder, true);
    m_rand = Velmora::MathExtensions::GetRandom();
    m_timer.reset();
}

void BannerIcon::StartDelayAnimation() {
    if (m_timer) return;
    // Range leaves out its upper end, hence the + 1: Range(1, 7) draws 1 to 6.
    m_timer.emplace(static_cast<float>(m_rand.Range(kMinShakeWait, kMaxShakeWait + 1)));
}

void BannerIcon::UpdateIcon(float dt) {
    m_moveTween.Update(dt);
    if (!m_timer) return;
    if (m_timer->UpdateTimer(dt)) return;
    // Cleared before the shake, since StartDelayAnimation does nothing while a timer is set.
    m_timer.reset();
    StartAnimation();
}

void BannerIcon::StartAnimation() {
    const bool first = m_rand.Range(1, 3) == 1;
    m_moveTween.PlayExistingTween({first ? "tw_shake1" : "tw_shake2"}, [this] {
        const ICrossPromoView* view = m_controller.Get();
        if (view && view->IsVisible()) StartDelayAnimation();
    });
}

float BannerIcon::GetX() const { return Object().Rect().AnchoredPosition().x; }
float BannerIcon::GetY() const { return Object().Rect().AnchoredPosition().y; }
void BannerIcon::SetPosition(Velmora::Platform::Vector2 pos) { Object().Rect().SetAnchoredPosition(pos); }

}  // namespace CrossPromo
