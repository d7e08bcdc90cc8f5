#pragma once
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Handle.h"
#include "platform/LayoutRectRef.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseSenderEv.h"

namespace Velmora::Platform {
class Image;
}
namespace Velmora::Pretend {
class PtdParticleController;
}

namespace Oakhaven::Glacette {

// The popsicle mould: while the ice panel is held the mould fills from the bottom with the
// chosen colour, and a colour chosen mid-way starts a new band on top. Near the top the pour
// locks (it goes on by itself) and at the top it says the mould is full. The bands and the
// level are not saved here; a scene that wants a finished popsicle back shows it its own way.
class OTWPopsicle : public Velmora::Pretend::PtdComponentActive,
                    public Velmora::Pretend::IUpdateableComponent {
public:
    // It listens for the panel and the colour buttons by their ids, not through filters.
    static constexpr bool kHearsEveryEvent = true;

    // A plain sprite that every band stretches.
    std::string m_pixelSprite;
    // Optional: an object carrying a particle controller that rides on the fill level.
    Velmora::Platform::LayoutRectRef m_splashParticle;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_pixelSprite", m_pixelSprite);
        v("m_splashParticle", m_splashParticle);
    }

    // Anchored y and sizes in the mould's units.
    static constexpr float m_firstFillImagePosition = -282.0f;
    static constexpr float m_fillWidth = 564.0f;
    static constexpr float m_fillIncrement = 70.0f;  // units per second
    static constexpr float m_fillYLock = 210.0f;
    static constexpr float m_fillYTarget = 250.0f;
    static constexpr float m_bandAlpha = 250.0f / 255.0f;
    // Past this many bands a new colour tints the current band instead: a child changing
    // colour between taps of the panel for minutes must not fill the scene with objects.
    static constexpr int m_maxBands = 1000;

    OTWPopsicle();

    void InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                       Velmora::Pretend::IGameController& gameController) override;
    // True whenever active, whatever the event.
    bool OnReceiveEvent(const Velmora::Pretend::BaseSenderEv& ev,
                        Velmora::Pretend::EventScope scope) override;
    void UpdateComponent(float dt) override;

    void PanelPressed();
    void PanelUnpressed();
    void CheckLock();
    void CheckDone();
    void CreateNewColorFill();
    void SetColor(Velmora::Platform::Image& image);

    // The colour of a colour number: white for 0 and any number outside 1..15.
    static Velmora::Platform::Color ColorOf(int number);
    // The colour number in an event id: its text after the first six characters as a decimal
    // integer, 0 when that is not one.
    static int ParseColor(const std::string& eventId);

    const std::vector<Velmora::Platform::Handle<Velmora::Platform::Image>>& ColorFillImages() const {
        return m_colorFillImages;
    }
    float LastFillPosition() const { return m_lastFillPosition; }
    int LastColor() const { return m_lastColor; }
    int SelectedColor() const { return m_selectedColor; }
    int LastIndex() const { return m_lastIndex; }
    bool IsPouring() const { return m_panelPressed == 1; }
    bool IsLock() const { return m_isLock; }
    bool IsUseSplash() const { return m_isUseSplash; }

private:
    Velmora::Pretend::PtdParticleController* SplashController() const;

    std::vector<Velmora::Platform::Handle<Velmora::Platform::Image>> m_colorFillImages;
    float m_lastFillPosition = m_firstFillImagePosition;
    int m_lastColor = -1;
    int m_selectedColor = 0;
    int m_lastIndex = -1;
    int m_panelPressed = 0;
    bool m_isLock = false;
    bool m_isUseSplash = false;
    // Made once: the lock is announced on every frame of pouring above its level.
    Velmora::Pretend::BaseSenderEv m_lockEv;
    Velmora::Pretend::BaseSenderEv m_doneEv;
};

}  // namespace Oakhaven::Glacette
