/*
 * Lays out the banner strip along its edge, slides it in and fills its slots from the stored
 * catalogue. InitView comes first: it derives the shown and hidden positions, sets up the icons
 * and leaves the strip hidden. A delayed Show only sets a timer; UpdateView counts it down, then
 * advances the slide and the icons. RefreshIcons runs again after a download has replaced the
 * stored data.
 */
#include "crosspromo/CrossPromoBanner.h"

#include <algorithm>
#include <cmath>

#include "crosspromo/BannerIcon.h"
#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoUtils.h"
#include "platform/GameContext.h"
#include "platform/LayoutRect.h"
#include "platform/SceneObject.h"
#include "platform/SpriteCatalog.h"
#include "platform/World.h"
#include "tween/Easing.h"
#include "tween/TargetType.h"
#include "util/Approximately.h"

namespace CrossPromo {

using Velmora::Platform::Vector2;

bool CrossPromoBanner::IsVisible() const { return Object().ActiveSelf(); }

void CrossPromoBanner::InitView(CrossPromoPersister& persister) {
    m_layoutRect = &Object().Rect();
    m_persister = &persister;
    if (Velmora::Approximately(m_scaleSize, 0.0f)) m_scaleSize = 1.0f;
    // The order matters: the slide tween below takes m_showPos from InitPosition, and InitIcons
    // clears the links and sets the scale before RefreshIcons fills in the links and measures the
    // icons.
    InitPosition();
    InitIcons();
    m_timer.reset();
    Hide();
    if (!m_tweenShow) {
        m_tweenShow = std::make_unique<Velmora::Tween::CTweenMove>(&Object(), m_showPos, kSlideSeconds,
                                                                   Velmora::Tween::Easing::OutQuad,
                                                                   Velmora::Tween::TargetType::LayoutRect);
        m_tweens.push_back(m_tweenShow.get());
    }
    RefreshIcons();
}

// Takes the rect's current position as the shown one, so the strip must stand at its shown place
// when this runs; it ends at the hidden one. That lies one thickness beyond the edge: at the
// bottom, a shown y of 0 gives a hidden y of -100.
void CrossPromoBanner::InitPosition() {
    Velmora::Platform::LayoutRect& rect = Object().Rect();
    m_showPos = rect.AnchoredPosition();
    switch (m_position) {
        case Position::top:
            rect.SetAnchors({0, 1}, {1, 1});
            rect.SetPivot({0.5f, 1});
            rect.SetSizeWithCurrentAnchors(1, m_viewThick);
            m_hidePos = m_showPos + Vector2{0, m_viewThick};
            break;
        case Position::bottom:
            rect.SetAnchors({0, 0}, {1, 0});
            rect.SetPivot({0.5f, 0});
            rect.SetSizeWithCurrentAnchors(1, m_viewThick);
            m_hidePos = m_showPos + Vector2{0, -m_viewThick};
            break;
        case Position::left:
            rect.SetAnchors({0, 0}, {0, 1});
            rect.SetPivot({0, 0.5f});
            rect.SetOffsetMin({rect.OffsetMin().x, 0});
            rect.SetOffsetMax({rect.OffsetMax().x, 0});
            rect.SetSizeWithCurrentAnchors(0, m_viewThick);
            m_hidePos = m_showPos + Vector2{-m_viewThick, 0};
            break;
        case Position::right:
            rect.SetAnchors({1, 0}, {1, 1});
            rect.SetPivot({1, 0.5f});
            rect.SetOffsetMin({rect.OffsetMin().x, 0});
            rect.SetOffsetMax({rect.OffsetMax().x, 0});
            rect.SetSizeWithCurrentAnchors(0, m_viewThick);
            m_hidePos = m_showPos + Vector2{m_viewThick, 0};
            break;
    }
    rect.SetAnchoredPosition(m_hidePos);
}

void CrossPromoBanner::InitIcons() {
    for (const auto& handle : m_icons)
        if (BannerIcon* icon = handle.Get()) icon->InitCrossPromoIcon(*this, m_scaleSize);
}

void CrossPromoBanner::Hide() {
    m_timer.reset();
    if (m_tweenShow) m_tweenShow->Stop();
    Object().SetActive(false);
    Object().Rect().SetAnchoredPosition(m_hidePos);
}

void CrossPromoBanner::Show(int delay) {
    // A pending show wins even over a delay of 0, so a later call cannot shorten the wait.
    if (m_timer) return;
    if (delay <= 0) {
        Show();
        return;
    }
    m_timer.emplace(static_cast<float>(delay));
}

void CrossPromoBanner::Show() {
    Object().SetActive(true);
    if (m_tweenShow) m_tweenShow->Play();
    for (const auto& handle : m_icons)
        if (BannerIcon* icon = handle.Get()) icon->StartDelayAnimation();
}

// Driven by CrossPromoManager and not by the object's own Update, so a delayed show counts down
// although Hide has made the object inactive.
void CrossPromoBanner::UpdateView(float dt) {
    if (m_timer && !m_timer->UpdateTimer(dt)) {
        m_timer.reset();
        Show();
    }
    for (Velmora::Tween::ITween* tween : m_tweens) tween->UpdateTween(dt);
    for (const auto& handle : m_icons)
        if (BannerIcon* icon = handle.Get()) icon->UpdateIcon(dt);
}

void CrossPromoBanner::RefreshIcons() {
    // All slots are hidden first, so one that has no app or picture now does not keep showing an
    // old one.
    for (const auto& handle : m_icons)
        if (BannerIcon* icon = handle.Get()) icon->Hide();
    const CrossPromoPersister* persister = m_persister.Get();
    if (!persister) return;
    const auto& banners = persister->StoredData().banners;
    Velmora::Platform::GameContext& context = GetWorld()->Context();
    for (std::size_t i = 0; i < banners.size() && i < m_icons.size(); ++i) {
        BannerIcon* icon = m_icons[i].Get();
        if (!icon) continue;
        const std::string fileName = CrossPromoUtils::GetFileName(banners[i].img);
        std::shared_ptr<Velmora::Platform::Texture2D> texture =
            CrossPromoUtils::LoadTexture(context.Environment(), fileName);
        if (!texture) continue;
        const std::string sprite = std::string(CrossPromoUtils::kFolderName) + "/" + fileName;
        // The texture is registered under the sprite name before the icon is given that name and
        // shown.
        context.Sprites().SetRuntimeTexture(sprite, std::move(texture));
        icon->SetSpriteAndUrl(sprite, banners[i].url);
        icon->Show();
    }
    RepositionIcons();
}

// Spreads the slots evenly along the strip, measuring them all by the first icon. A slot whose
// picture is missing still counts, so its place stays open and the others do not close up.
void CrossPromoBanner::RepositionIcons() {
    const CrossPromoPersister* persister = m_persister.Get();
    if (!persister || m_icons.empty()) return;
    const std::size_t n = std::min(m_icons.size(), persister->StoredData().banners.size());
    const BannerIcon* first = m_icons.front().Get();
    if (n == 0 || !first) return;
    const bool across = m_position == Position::top || m_position == Position::bottom;
    const float length = across ? GetWidth() : GetHeight();
    const float s = across ? first->GetScaledWidth() : first->GetScaledHeight();
    const float h = (across ? first->GetScaledHeight() : first->GetScaledWidth()) * 0.5f;
    const float o = m_offset * m_scaleSize;
    const float half = m_viewThick * 0.5f;
    // Offset across the strip, from its middle. At the bottom, an icon 80 high with scale 1 and
    // m_offset 5 gives 5 + 40 - 50 = -5: its lower edge is at -45, 5 inside the strip's edge at
    // -50.
    float c = 0.0f;
    switch (m_position) {
        case Position::top: c = half - h - o; break;
        case Position::bottom: c = o + h - half; break;
        case Position::left: c = o + h - half; break;
        case Position::right: c = half - h - o; break;
    }
    const float count = static_cast<float>(n);
    // Equal gaps between the icons and at both ends. A length of 1000 with three icons of 200
    // leaves (1000 - 600) / 4 = 100, and the centres below come to -300, 0 and 300. When the icons
    // do not fit, the gap is negative and neighbours overlap.
    const float gap = (length - count * s) / (count + 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        BannerIcon* icon = m_icons[i].Get();
        if (!icon) continue;
        const float a = s * 0.5f + gap - length * 0.5f + static_cast<float>(i) * (s + gap);
        icon->SetPosition(across ? Vector2{a, c} : Vector2{c, a});
    }
}

float CrossPromoBanner::GetWidth() const { return Object().Rect().RectSize().x; }
float CrossPromoBanner::GetHeight() const { return Object().Rect().RectSize().y; }

}  // namespace CrossPromo
