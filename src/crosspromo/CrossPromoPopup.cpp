/*
 * Shows one app of the stored catalogue at a time and moves to the next on every close. InitView
 * has to run first: it sets up the fade, the close tap and the first icon, and leaves the pop-up
 * hidden. Show either opens at once or starts a timer that UpdateView runs down, and UpdateView
 * also steps the fade. Closing by the button or by pressing the icon takes the same path: hide,
 * advance the position, load the next picture while nothing is on screen.
 */
#include "crosspromo/CrossPromoPopup.h"

#include <string>

#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoUtils.h"
#include "crosspromo/PopupIcon.h"
#include "platform/CanvasGroup.h"
#include "platform/GameContext.h"
#include "platform/LayoutRect.h"
#include "platform/SceneObject.h"
#include "platform/SpriteCatalog.h"
#include "platform/World.h"
#include "tween/Easing.h"
#include "tween/TargetType.h"
#include "ui/CGestureHandler.h"
#include "util/Approximately.h"

namespace CrossPromo {

CrossPromoPopup::CrossPromoPopup() = default;
CrossPromoPopup::~CrossPromoPopup() = default;

bool CrossPromoPopup::IsVisible() const { return Object().ActiveSelf(); }

void CrossPromoPopup::InitView(CrossPromoPersister& persister) {
    m_canvasGroup = Object().GetBehaviour<Velmora::Platform::CanvasGroup>();
    if (!m_canvasGroup) m_canvasGroup = Object().AddBehaviour<Velmora::Platform::CanvasGroup>();
    if (Velmora::Approximately(m_scaleSize, 0.0f)) m_scaleSize = 1.0f;
    m_persister = &persister;
    m_timer.reset();
    // The icon gets the scale before SetCloseButtonScale runs, since that call reads the icon's
    // scaled size.
    if (PopupIcon* icon = m_icon.Get()) icon->InitCrossPromoIcon(*this, m_scaleSize);
    SetCloseButtonScale();
    // InitView may run again; making the handler and the tween only once avoids a second tap
    // listener and a duplicate entry in m_tweens.
    if (!m_closeTap) {
        if (Velmora::Platform::SceneObject* close = m_closeButton.object.Get()) {
            m_closeTap = std::make_unique<Velmora::UI::CGestureHandler>(*close);
            m_closeTap->SetTappable();
            m_closeTap->OnTapListeners().Add(this, [this](Velmora::Platform::Vector2) { OnClose(); });
        }
    }
    Hide();
    if (!m_tweenShow) {
        m_tweenShow = std::make_unique<Velmora::Tween::CTweenFade>(&Object(), 1.0f, kFadeSeconds, 0.0f,
                                                                   Velmora::Tween::Easing::Linear,
                                                                   Velmora::Tween::TargetType::GroupAlpha);
        m_tweens.push_back(m_tweenShow.get());
    }
    m_indexPopup = 0;
    RefreshIcon();
}

void CrossPromoPopup::SetCloseButtonScale() {
    Velmora::Platform::LayoutRect* close = m_closeButton.Get();
    const PopupIcon* icon = m_icon.Get();
    if (!close || !icon) return;
    const float s = m_scaleSize;
    const float w = icon->GetScaledWidth();
    const float h = icon->GetScaledHeight();
    close->SetLocalScale({s, s, 1.0f});
    // Measured from the icon's centre: with scale 2 and a scaled size of 200 by 100, the button
    // lands at x = 10 - 100 = -90 and y = 50 - 10 = 40.
    close->SetAnchoredPosition({kCloseInset * s - w * 0.5f, h * 0.5f - kCloseInset * s});
}

// Also cancels a pending show, so a delayed pop-up cannot open after being hidden. Alpha goes back
// to 0 so that the next fade starts from transparent.
void CrossPromoPopup::Hide() {
    m_timer.reset();
    if (m_tweenShow) m_tweenShow->Stop();
    Object().SetActive(false);
    if (m_canvasGroup) m_canvasGroup->SetAlpha(0.0f);
}

void CrossPromoPopup::Show(int delay) {
    if (m_timer || Object().ActiveSelf()) return;
    if (delay <= 0) {
        Show();
        return;
    }
    m_timer.emplace(static_cast<float>(delay));
}

void CrossPromoPopup::Show() {
    Object().SetActive(true);
    if (m_tweenShow) m_tweenShow->Play();
}

void CrossPromoPopup::UpdateView(float dt) {
    // The timer reports its end by returning false. Tweens are stepped afterwards, so a fade
    // started here gets its first step in this same call.
    if (m_timer && !m_timer->UpdateTimer(dt)) {
        m_timer.reset();
        Show();
    }
    for (Velmora::Tween::ITween* tween : m_tweens) tween->UpdateTween(dt);
}

void CrossPromoPopup::RefreshIcon() {
    const CrossPromoPersister* persister = m_persister.Get();
    PopupIcon* icon = m_icon.Get();
    if (!persister || !icon) return;
    const auto& popups = persister->StoredData().popups;
    if (popups.empty()) return;
    if (m_indexPopup < 0 || static_cast<std::size_t>(m_indexPopup) >= popups.size()) m_indexPopup = 0;
    // Hidden before loading, so a missing picture leaves no icon rather than the previous app's.
    icon->Hide();
    const auto& entry = popups[static_cast<std::size_t>(m_indexPopup)];
    const std::string fileName = CrossPromoUtils::GetFileName(entry.img);
    Velmora::Platform::GameContext& context = GetWorld()->Context();
    std::shared_ptr<Velmora::Platform::Texture2D> texture = CrossPromoUtils::LoadTexture(context.Environment(), fileName);
    if (!texture) return;
    const std::string sprite = std::string(CrossPromoUtils::kFolderName) + "/" + fileName;
    context.Sprites().SetRuntimeTexture(sprite, std::move(texture));
    icon->SetSpriteAndUrl(sprite, entry.url);
    icon->Show();
}

void CrossPromoPopup::AddIndex() {
    const CrossPromoPersister* persister = m_persister.Get();
    const std::size_t count = persister ? persister->StoredData().popups.size() : 0;
    ++m_indexPopup;
    // Wraps at the end: with three apps, position 2 becomes 3 and then 0. An empty list or a
    // missing persister also gives 0.
    if (count == 0 || static_cast<std::size_t>(m_indexPopup) >= count) m_indexPopup = 0;
}

void CrossPromoPopup::OnClose() {
    Hide();
    AddIndex();
    RefreshIcon();
}

void CrossPromoPopup::OnIconPress() { OnClose(); }

}  // namespace CrossPromo
