#pragma once
#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Image.h"
#include "platform/LayoutRectRef.h"

namespace Velmora::UI {
class CGestureHandler;
}

namespace CrossPromo {

class ICrossPromoView;

// One app icon of a view: a picture that opens the app's store link when tapped.
class CrossPromoIcon : public Velmora::Platform::Behaviour {
public:
    // Shows the app's icon.
    Velmora::Platform::Handle<Velmora::Platform::Image> m_image;
    // The part that carries the shake tweens.
    Velmora::Platform::LayoutRectRef m_placeHolder;
    // The store link of the shown app; "" when none.
    std::string m_url;

    template <class V>
    void Fields(V& v) {
        v("m_image", m_image);
        v("m_placeHolder", m_placeHolder);
        v("m_url", m_url);
    }

    CrossPromoIcon();
    ~CrossPromoIcon() override;

    virtual void InitCrossPromoIcon(ICrossPromoView& controller, float scaleSize);
    void Show();
    void Hide();
    bool IsShown() const;
    void SetSpriteAndUrl(const std::string& sprite, const std::string& url);
    // Opens the link (only through the game's link opener), then tells the view.
    void OnPress();
    float GetWidth() const;
    float GetHeight() const;
    float GetScaledWidth() const { return GetWidth() * m_scaleSize; }
    float GetScaledHeight() const { return GetHeight() * m_scaleSize; }
    void InitScaleSize(float scale);

protected:
    Velmora::Platform::Handle<ICrossPromoView> m_controller;
    // Its own object's rectangle: lives as long as we do.
    Velmora::Platform::LayoutRect* m_rect = nullptr;
    float m_scaleSize = 1.0f;

private:
    // Taps on the icon; made once, on the first InitCrossPromoIcon.
    std::unique_ptr<Velmora::UI::CGestureHandler> m_tap;
};

}  // namespace CrossPromo
