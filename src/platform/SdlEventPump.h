#pragma once
#include <SDL2/SDL_events.h>

#include <array>

#include "platform/Vector2.h"

struct SDL_Window;

namespace Velmora::Platform {

class World;

// Turns SDL's window, mouse, touch, keyboard and app events into the world's input: pointer
// presses in screen pixels with the origin at the bottom left and y up, key presses by key
// name ("S", "F3"), quitting when the window closes, and the moments the player may be
// leaving (World::NotifyAppLeave: the platform ending the app or sending it to the
// background, the window's focus lost). The mouse is pointer 0, fingers 1 to 10 in the
// order they touched.
class SdlEventPump {
public:
    struct Result {
        bool resized = false;  // the window's size changed: re-lay the screen
        bool redraw = false;   // the window's picture was lost: draw again
    };

    // Without a window, mouse positions are taken as screen pixels as they are.
    explicit SdlEventPump(SDL_Window* window = nullptr) : m_window(window) {}

    Result Handle(const SDL_Event& event, World& world);
    // Every event waiting in SDL's queue.
    Result PumpAll(World& world);

    static constexpr int kMousePointer = 0;
    static constexpr int kMaxFingers = 10;

private:
    Vector2 MouseToScreen(int x, int y, const World& world) const;
    int FingerPointer(SDL_FingerID finger, bool claim);

    SDL_Window* m_window;
    bool m_mouseDown = false;
    std::array<SDL_FingerID, kMaxFingers> m_fingers{};
    std::array<bool, kMaxFingers> m_fingerUsed{};
};

}  // namespace Velmora::Platform
