#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "crosspromo/ICrossPromoView.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/LayoutRectRef.h"
#include "tween/CTweenFade.h"
#include "util/Timer.h"

namespace Velmora::Platform {
class CanvasGroup;
}
namespace Velmora::UI {
class CGestureHandler;
}

namespace CrossPromo {

class CrossPromoPersister;
class PopupIcon;

// One big app icon in the middle of the screen with a close button, fading in; each time it
// closes the next pop-up app of the catalogue takes its place.
class CrossPromoPopup : public Velmora::Platform::Behaviour, public ICrossPromoView {
public:
    static constexpr float kFadeSeconds = 0.2f;
    // How far inside the icon's top-left corner the close button sits, before scaling.
    static constexpr float kCloseInset = 5.0f;

    Velmora::Platform::Handle<PopupIcon> m_icon;
    Velmora::Platform::LayoutRectRef m_closeButton;
    // Icon and close button scale; 0 counts as 1.
    float m_scaleSize = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("m_icon", m_icon);
        v("m_closeButton", m_closeButton);
        v("m_scaleSize", m_scaleSize);
    }

    CrossPromoPopup();
    ~CrossPromoPopup() override;

    bool IsVisible() const override;
    void InitView(CrossPromoPersister& persister) override;
    // Ignored while a show is pending or the pop-up is open.
    void Show(int delay) override;
    void Hide() override;
    void UpdateView(float dt) override;
    void OnIconPress() override;

    void Show();
    // Puts the pop-up app at the rotation's position on the icon (hidden when its picture is
    // missing). A position beyond a list that has become shorter goes back to the first app.
    void RefreshIcon();
    void SetCloseButtonScale();
    void AddIndex();
    void OnClose();

    int IndexPopup() const { return m_indexPopup; }
    bool IsShowPending() const { return m_timer.has_value(); }

private:
    Velmora::Platform::Handle<CrossPromoPersister> m_persister;
    std::optional<Velmora::Chrono::Timer> m_timer;
    // Its own object's group alpha: lives as long as we do.
    Velmora::Platform::CanvasGroup* m_canvasGroup = nullptr;
    std::unique_ptr<Velmora::Tween::CTweenFade> m_tweenShow;
    std::vector<Velmora::Tween::ITween*> m_tweens;
    int m_indexPopup = 0;
    // Taps on the close button; made on the first InitView.
    std::unique_ptr<Velmora::UI::CGestureHandler> m_closeTap;
};

}  // namespace CrossPromo
