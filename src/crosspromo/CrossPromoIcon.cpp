/*
 * Binds a tappable picture to a store link and reports taps to its view. InitCrossPromoIcon has to
 * run before the icon reacts to taps; SetSpriteAndUrl then gives it an app, and OnPress opens the
 * link held at that moment.
 */
#include "crosspromo/CrossPromoIcon.h"

#include "crosspromo/ICrossPromoView.h"
#include "platform/GameContext.h"
#include "platform/LinkOpener.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "ui/CGestureHandler.h"

namespace CrossPromo {

// Defined here, where CGestureHandler is complete: the header only declares it, and deleting m_tap
// needs the full type.
CrossPromoIcon::CrossPromoIcon() = default;
CrossPromoIcon::~CrossPromoIcon() = default;

void CrossPromoIcon::InitCrossPromoIcon(ICrossPromoView& controller, float scaleSize) {
    m_controller = &controller;
    m_url.clear();
    m_rect = &Object().Rect();
    InitScaleSize(scaleSize);
    // The handler and its listener are kept when the icon is initialised again. The listener ends
    // up reading m_url at the time of the tap, so a changed link needs no new one.
    if (!m_tap) {
        m_tap = std::make_unique<Velmora::UI::CGestureHandler>(Object());
        m_tap->SetTappable();
        m_tap->OnTapListeners().Add(this, [this](Velmora::Platform::Vector2) { OnPress(); });
    }
}

void CrossPromoIcon::InitScaleSize(float scale) {
    m_scaleSize = scale;
    if (m_rect) m_rect->SetLocalScale({scale, scale, 1.0f});
}

void CrossPromoIcon::Show() { Object().SetActive(true); }
void CrossPromoIcon::Hide() { Object().SetActive(false); }
bool CrossPromoIcon::IsShown() const { return Object().ActiveSelf(); }

void CrossPromoIcon::SetSpriteAndUrl(const std::string& sprite, const std::string& url) {
    if (Velmora::Platform::Image* image = m_image.Get()) image->SetSprite(sprite);
    m_url = url;
}

void CrossPromoIcon::OnPress() {
    // The link comes from a downloaded catalogue: the opener's allow-list decides.
    if (!m_url.empty()) GetWorld()->Context().Links().Open(m_url);
    if (ICrossPromoView* view = m_controller.Get()) view->OnIconPress();
}

float CrossPromoIcon::GetWidth() const { return Object().Rect().RectSize().x; }
float CrossPromoIcon::GetHeight() const { return Object().Rect().RectSize().y; }

}  // namespace CrossPromo
