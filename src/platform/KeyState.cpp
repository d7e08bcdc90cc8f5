/*
 * Turns key events that arrive at any time into answers that hold for a whole frame: presses wait
 * in a queue until BeginFrame makes them current, while the held list changes at once.
 */
#include "platform/KeyState.h"

#include <algorithm>

#include "platform/AsciiCase.h"

namespace Velmora::Platform {

namespace {
bool Has(const std::vector<std::string>& keys, std::string_view key) {
    return std::any_of(keys.begin(), keys.end(), [key](const std::string& k) { return AsciiCase::Equal(k, key); });
}
}  // namespace

void KeyState::Press(std::string_view key) {
    m_queued.emplace_back(key);
    if (!Has(m_down, key)) m_down.emplace_back(key);
}

void KeyState::Release(std::string_view key) {
    // The queued press stays, so a tap released before the next frame still counts as went down.
    std::erase_if(m_down, [key](const std::string& k) { return AsciiCase::Equal(k, key); });
}

bool KeyState::WentDown(std::string_view key) const { return Has(m_wentDown, key); }

bool KeyState::IsDown(std::string_view key) const { return Has(m_down, key); }

void KeyState::BeginFrame() {
    // The swap leaves the old frame's presses in m_queued, where the clear drops them.
    m_wentDown.swap(m_queued);
    m_queued.clear();
}

}  // namespace Velmora::Platform
