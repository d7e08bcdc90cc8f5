#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crosspromo/ICrossPromoView.h"
#include "platform/Behaviour.h"
#include "platform/EnumNames.h"
#include "platform/Handle.h"
#include "platform/Vector2.h"
#include "tween/CTweenMove.h"
#include "util/Timer.h"

namespace Velmora::Platform {
class LayoutRect;
}

namespace CrossPromo {

class BannerIcon;
class CrossPromoPersister;

// The screen edge the banner strip runs along.
enum class Position { top = 0, bottom = 1, left = 2, right = 3 };
VELMORA_ENUM_NAMES(Position, {"top", 0}, {"bottom", 1}, {"left", 2}, {"right", 3})

// A strip of app icons along one screen edge that slides in from beyond it; its icons shake
// now and then while it shows.
class CrossPromoBanner : public Velmora::Platform::Behaviour, public ICrossPromoView {
public:
    // Thickness of the strip across its edge, and how far beyond the edge it hides.
    static constexpr float m_viewThick = 100.0f;
    static constexpr float kSlideSeconds = 0.3f;

    Position m_position = Position::bottom;
    // Icon slots in display order.
    std::vector<Velmora::Platform::Handle<BannerIcon>> m_icons;
    // Icon scale; 0 counts as 1.
    float m_scaleSize = 1.0f;
    // Gap between the icons' screen-side edge and the strip's, before scaling.
    float m_offset = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("m_position", m_position);
        v("m_icons", m_icons);
        v("m_scaleSize", m_scaleSize);
        v("m_offset", m_offset);
    }

    bool IsVisible() const override;
    void InitView(CrossPromoPersister& persister) override;
    // Shows at once with 0, after that many seconds otherwise; ignored while a show is pending.
    void Show(int delay) override;
    void Hide() override;
    void UpdateView(float dt) override;
    void OnIconPress() override {}

    void Show();
    void InitPosition();
    void InitIcons();
    // Puts the stored banner apps on the slots (a slot whose picture is missing stays empty).
    void RefreshIcons();
    void RepositionIcons();
    float GetWidth() const;
    float GetHeight() const;

    Velmora::Platform::Vector2 ShowPos() const { return m_showPos; }
    Velmora::Platform::Vector2 HidePos() const { return m_hidePos; }
    bool IsShowPending() const { return m_timer.has_value(); }

private:
    // Its own object's rectangle: lives as long as we do.
    Velmora::Platform::LayoutRect* m_layoutRect = nullptr;
    Velmora::Platform::Handle<CrossPromoPersister> m_persister;
    std::optional<Velmora::Chrono::Timer> m_timer;
    Velmora::Platform::Vector2 m_showPos;
    Velmora::Platform::Vector2 m_hidePos;
    // The slide-in, made once; its own object is its target.
    std::unique_ptr<Velmora::Tween::CTweenMove> m_tweenShow;
    std::vector<Velmora::Tween::ITween*> m_tweens;
};

}  // namespace CrossPromo
