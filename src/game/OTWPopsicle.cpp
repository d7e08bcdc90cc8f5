/*
 * Simulates pouring coloured ice into a mould as a stack of stretched sprites. Events set the
 * chosen colour and the pouring state; UpdateComponent then grows the newest band each frame and
 * moves the shared fill level, m_lastFillPosition, where the next band will start. A colour choice
 * is only remembered, and the next panel press turns it into a band. Passing the lock level makes
 * releases count for nothing, and reaching the target level ends the pour.
 */
#include "game/OTWPopsicle.h"

#include <array>
#include <charconv>
#include <string_view>

#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/components/PtdParticle.h"
#include "pretend/components/PtdParticleController.h"

namespace Oakhaven::Glacette {

namespace {

using Velmora::Platform::Color;

// Scales 0..255 channels to 0..1 and gives every colour the band alpha: (255, 136, 20) becomes
// about (1.0, 0.533, 0.078) with alpha 0.98.
constexpr Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            OTWPopsicle::m_bandAlpha};
}

// Colour numbers 0..15; 0 and every number outside the table is white.
constexpr std::array<Color, 16> kColors = {
    Rgb(255, 255, 255), Rgb(255, 236, 16), Rgb(4, 103, 188),  Rgb(131, 219, 254),
    Rgb(125, 0, 17),    Rgb(84, 38, 11),   Rgb(109, 51, 5),   Rgb(43, 23, 9),
    Rgb(255, 225, 179), Rgb(146, 237, 85), Rgb(98, 243, 208), Rgb(255, 136, 20),
    Rgb(238, 207, 111), Rgb(255, 96, 172), Rgb(220, 28, 33),  Rgb(249, 222, 140),
};

// Unlike std::isspace, this ignores the locale and is well defined for negative char values.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

OTWPopsicle::OTWPopsicle()
    : m_lockEv("selectedshape", "ev_fill_lock"), m_doneEv("selectedshape", "ev_fill_done") {}

// The range is tested on the signed number before the cast, so -1 gives white instead of turning
// into a huge index; 16 gives white too.
Color OTWPopsicle::ColorOf(int number) {
    return number >= 1 && number < static_cast<int>(kColors.size())
               ? kColors[static_cast<std::size_t>(number)]
               : kColors[0];
}

// The prefix is skipped by length, not compared: "flavor12" gives 12, "flavor 7 " gives 7, and
// "flavor" alone gives 0.
int OTWPopsicle::ParseColor(const std::string& eventId) {
    if (eventId.size() <= 6) return 0;
    std::string_view text(eventId);
    text.remove_prefix(6);
    // A whole decimal number, spaces around it allowed; anything else is no colour.
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign, so it is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Checking ptr against end rejects trailing text such as "3a"; a number too large for int sets
    // ec and also gives 0.
    if (text.empty() || ec != std::errc() || ptr != end) return 0;
    return value;
}

void OTWPopsicle::InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                                Velmora::Pretend::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_colorFillImages.clear();
    m_lastFillPosition = m_firstFillImagePosition;
    // Whether a splash is used is decided here; only its y is moved, to the mould's bottom, and
    // its x stays as placed in the scene.
    if (Velmora::Platform::LayoutRect* splash = m_splashParticle.Get()) {
        m_isUseSplash = true;
        splash->SetAnchoredPosition({splash->AnchoredPosition().x, m_firstFillImagePosition});
    }
}

bool OTWPopsicle::OnReceiveEvent(const Velmora::Pretend::BaseSenderEv& ev,
                                 Velmora::Pretend::EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (ev.m_senderId == "icepanel") {
        if (ev.m_eventId == "ev_panel_press")
            PanelPressed();
        else if (ev.m_eventId == "ev_panel_release")
            PanelUnpressed();
    } else if (ev.m_senderId.find("flavor") != std::string::npos &&
               ev.m_eventId.find("flavor") != std::string::npos && ev.m_senderId != "buttonflavor") {
        // Only stored: a band already being poured keeps its colour until the next press.
        m_selectedColor = ParseColor(ev.m_eventId);
    }
    return true;
}

void OTWPopsicle::PanelPressed() {
    m_panelPressed = 1;
    // m_lastColor starts at -1, so the first press makes a band even for colour 0. Pressing again
    // with the same colour goes on growing the current band.
    if (m_lastColor != m_selectedColor) {
        m_lastColor = m_selectedColor;
        CreateNewColorFill();
    }
}

void OTWPopsicle::PanelUnpressed() {
    if (m_isLock) return;  // the pour finishes by itself
    m_panelPressed = 0;
}

void OTWPopsicle::CreateNewColorFill() {
    Velmora::Platform::World* world = Object().GetWorld();
    if (!world) return;
    if (static_cast<int>(m_colorFillImages.size()) >= m_maxBands) {
        // No band is added and m_lastIndex stays put, so it still points at the last band, which
        // goes on growing in the new colour.
        if (Velmora::Platform::Image* current = m_colorFillImages.back().Get()) SetColor(*current);
        return;
    }
    // The index moves together with the emplace_back below; UpdateComponent relies on it naming
    // the newest band.
    ++m_lastIndex;
    Velmora::Platform::SceneObject* fill = world->CreateObject("fill", &Object());
    auto* image = fill->AddBehaviour<Velmora::Platform::Image>();
    image->SetSprite(m_pixelSprite);
    image->SetRaycastTarget(false);  // the bands never take a touch meant for the mould
    Velmora::Platform::LayoutRect& rect = fill->Rect();
    // With the pivot at the bottom edge, added height extends the band upward from its fixed y.
    rect.SetPivot({0.5f, 0.0f});
    rect.SetAnchoredPosition({0.0f, m_lastFillPosition});
    rect.SetSizeDelta({m_fillWidth, 0.0001f});
    rect.SetLocalScale({1, 1, 1});
    SetColor(*image);
    m_colorFillImages.emplace_back(image);
}

// The splash drops are tinted here only, so they change colour when a band is made or recoloured,
// not on every frame.
void OTWPopsicle::SetColor(Velmora::Platform::Image& image) {
    image.SetColor(ColorOf(m_selectedColor));
    if (!m_isUseSplash) return;
    Velmora::Pretend::PtdParticleController* splash = SplashController();
    if (!splash) return;
    const Color& color = image.GetColor();
    for (const auto& particle : splash->GetParticles()) {
        Velmora::Platform::Image* drop = particle ? particle->GetImage() : nullptr;
        // The drop keeps its own alpha: that is where it is in its fade.
        if (drop) drop->SetColor(color.WithAlpha(drop->GetColor().a));
    }
}

// A full pour from -282 at 70 units per second passes the lock level 210 after about 7.0 seconds
// and reaches 250 after about 7.6.
void OTWPopsicle::UpdateComponent(float dt) {
    if (m_panelPressed != 1) return;
    if (m_lastIndex < 0 || static_cast<std::size_t>(m_lastIndex) >= m_colorFillImages.size()) return;
    Velmora::Platform::Image* band = m_colorFillImages[static_cast<std::size_t>(m_lastIndex)].Get();
    if (!band) return;
    Velmora::Platform::LayoutRect& rect = band->Object().Rect();
    const Velmora::Platform::Vector2 size = rect.SizeDelta();
    rect.SetSizeDelta({size.x, size.y + m_fillIncrement * dt});
    // The level is the band's bottom plus its height: a band at -282 grown to 100 puts it at -182,
    // where a new band would start.
    m_lastFillPosition = rect.AnchoredPosition().y + rect.SizeDelta().y;
    if (m_isUseSplash) {
        if (Velmora::Platform::LayoutRect* splash = m_splashParticle.Get())
            splash->SetAnchoredPosition({splash->AnchoredPosition().x, m_lastFillPosition});
    }
    // A nudge that makes the layout take the new size at once.
    rect.SetAnchoredPosition({rect.AnchoredPosition().x + 0.000001f, rect.AnchoredPosition().y});
    // Lock comes before done, so a long frame that crosses both levels still announces them in
    // that order.
    CheckLock();
    CheckDone();
}

void OTWPopsicle::CheckLock() {
    if (m_lastFillPosition < m_fillYLock) return;
    BroadcastEvent(m_lockEv);
    // From here PanelUnpressed returns early, so lifting the finger no longer stops the pour.
    m_isLock = true;
}

void OTWPopsicle::CheckDone() {
    if (m_lastFillPosition < m_fillYTarget) return;
    BroadcastEvent(m_doneEv);
    // Clearing the flag stops UpdateComponent, so the done event is not repeated on the following
    // frames.
    m_panelPressed = 0;
}

// Looked up at each colouring instead of being kept, so a splash object that has since gone simply
// yields null.
Velmora::Pretend::PtdParticleController* OTWPopsicle::SplashController() const {
    Velmora::Platform::SceneObject* splash = m_splashParticle.object.Get();
    return splash ? splash->GetBehaviourInChildren<Velmora::Pretend::PtdParticleController>() : nullptr;
}

}  // namespace Oakhaven::Glacette
