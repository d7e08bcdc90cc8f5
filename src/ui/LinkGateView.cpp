/*
 * Runs the digit gate: Show draws the digits, writes them as words and stores the callback, and
 * each key tap reaches PressKey, which compares it with the next digit asked and then advances,
 * closes or passes. The stored callback is also part of the showing state, so Close clears it
 * together with the progress.
 */
#include "ui/LinkGateView.h"

#include <utility>

#include "platform/Log.h"
#include "platform/RandomGenerator.h"
#include "ui/CGestureHandler.h"
#include "util/MathExtensions.h"

namespace Velmora::UI {

namespace {
constexpr const char* kWords[] = {"zero", "one", "two",   "three", "four",
                                  "five", "six", "seven", "eight", "nine"};
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// CGestureHandler, and destroying the unique_ptr handlers needs the complete type.
LinkGateView::LinkGateView() = default;
LinkGateView::~LinkGateView() = default;

const char* LinkGateView::DigitWord(int digit) {
    return digit >= 0 && digit <= 9 ? kWords[digit] : "";
}

void LinkGateView::MakeHandlers() {
    if (m_handlersMade) return;
    m_handlersMade = true;
    if (m_keys.size() != kKeys)
        Platform::Log::Error(Object().LogPrefix("LinkGateView") + "m_keys has " +
                             std::to_string(m_keys.size()) + " keys, the gate needs " +
                             std::to_string(kKeys) + " (the digits 1 to 9)");
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        Platform::SceneObject* key = m_keys[i].Get();
        if (!key) continue;
        auto handler = std::make_unique<CGestureHandler>(*key);
        handler->SetTappable();
        // The position in m_keys decides the digit: index 0 gives 1, index 8 gives 9. An empty
        // entry is skipped without shifting those after it.
        const int digit = static_cast<int>(i) + 1;
        handler->OnTapListeners().Add(this, [this, digit](Platform::Vector2) { PressKey(digit); });
        m_handlers.push_back(std::move(handler));
    }
    if (Platform::SceneObject* cancel = m_cancelButton.Get()) {
        auto handler = std::make_unique<CGestureHandler>(*cancel);
        handler->SetTappable();
        handler->OnTapListeners().Add(this, [this](Platform::Vector2) { Cancel(); });
        m_handlers.push_back(std::move(handler));
    } else {
        Platform::Log::Error(Object().LogPrefix("LinkGateView") + "has no cancel button (m_cancelButton)");
    }
}

void LinkGateView::Update(float dt) {
    for (auto& handler : m_handlers) handler->UpdateHandler(dt);
}

void LinkGateView::Show(std::function<void()> onPass) {
    MakeHandlers();
    m_onPass = std::move(onPass);
    Platform::RandomGenerator random = MathExtensions::GetRandom();
    std::string words;
    for (int& digit : m_asked) {
        // Drawn from 1 up, as no key gives 0; each draw is independent, so a digit may repeat.
        digit = random.Range(1, kKeys + 1);
        if (!words.empty()) words += "  ";
        words += kWords[digit];
    }
    m_entered = 0;
    if (Platform::Text* prompt = m_prompt.Get()) prompt->SetText(words);
    Object().SetActive(true);
}

bool LinkGateView::IsShowing() const {
    // An active object with no callback does not count as showing, so PressKey never reaches the
    // pass step without one to run.
    return Object().ActiveSelf() && m_onPass != nullptr;
}

void LinkGateView::PressKey(int digit) {
    if (!IsShowing()) return;
    if (digit != m_asked[static_cast<std::size_t>(m_entered)]) {
        Close();  // one wrong key and the guess is over
        return;
    }
    // With 7, 2, 5 asked, 7 and 2 bring m_entered to 1 and 2 and return here; 5 makes it 3 and
    // passes.
    if (++m_entered < kDigits) return;
    // Moved out first because Close clears m_onPass. The gate is closed before the callback runs,
    // so a Show made from inside it is not undone.
    std::function<void()> pass = std::move(m_onPass);
    Close();
    pass();
}

void LinkGateView::Cancel() {
    Close();
}

void LinkGateView::Close() {
    m_onPass = nullptr;
    m_entered = 0;
    Object().SetActive(false);
}

}  // namespace Velmora::UI
