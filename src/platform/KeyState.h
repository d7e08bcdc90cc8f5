#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Platform {

// Keyboard state per frame. Keys are named ("S", "F3", "Escape"), compared ignoring case.
// A key pressed through Press() counts as "went down" during the next frame only.
class KeyState {
public:
    void Press(std::string_view key);
    void Release(std::string_view key);
    bool WentDown(std::string_view key) const;
    bool IsDown(std::string_view key) const;
    // Called by the world at the start of a frame: queued presses become this frame's.
    void BeginFrame();

private:
    std::vector<std::string> m_queued;
    std::vector<std::string> m_wentDown;
    std::vector<std::string> m_down;
};

}  // namespace Velmora::Platform
