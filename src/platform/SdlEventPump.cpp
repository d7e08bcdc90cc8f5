#include "platform/SdlEventPump.h"

#include <SDL2/SDL.h>

#include "platform/World.h"

namespace Velmora::Platform {

Vector2 SdlEventPump::MouseToScreen(int x, int y, const World& world) const {
    const Vector2 screen = world.ScreenSize();
    float sx = 1.0f, sy = 1.0f;
    if (m_window) {
        // Window points and drawable pixels differ on high-density displays.
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        if (w > 0 && h > 0) {
            sx = screen.x / static_cast<float>(w);
            sy = screen.y / static_cast<float>(h);
        }
    }
    return {(static_cast<float>(x) + 0.5f) * sx, screen.y - (static_cast<float>(y) + 0.5f) * sy};
}

int SdlEventPump::FingerPointer(SDL_FingerID finger, bool claim) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (m_fingerUsed[i] && m_fingers[i] == finger) return i + 1;
    if (!claim) return -1;
    for (int i = 0; i < kMaxFingers; ++i)
        if (!m_fingerUsed[i]) {
            m_fingerUsed[i] = true;
            m_fingers[i] = finger;
            return i + 1;
        }
    return -1;  // an eleventh finger is ignored
}

SdlEventPump::Result SdlEventPump::Handle(const SDL_Event& event, World& world) {
    Result result;
    PointerInput& pointers = world.Pointers();
    switch (event.type) {
    case SDL_QUIT:
        world.RequestQuit();
        break;
    case SDL_APP_TERMINATING:
        // The platform ends the app and may not give it another frame: save now.
        world.NotifyAppLeave(AppLeave::Quit);
        world.RequestQuit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        // SDL holds the app's pause until this has been taken from the queue, so it is
        // answered before the app stops; a phone may end it in the background unasked.
        world.NotifyAppLeave(AppLeave::Background);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) result.resized = result.redraw = true;
        else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) result.redraw = true;
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetFocused(true);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            if (pointers.AnyPressed()) {
                // Releases that happen elsewhere never reach us: end the presses without a click.
                pointers.CancelAll();
                m_mouseDown = false;
                m_fingerUsed.fill(false);
            }
            world.SetFocused(false);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Touches arrive as finger events; SDL's mouse copies of them are dropped.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        m_mouseDown = true;
        pointers.Down(kMousePointer, MouseToScreen(event.button.x, event.button.y, world));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
        pointers.Move(kMousePointer, MouseToScreen(event.motion.x, event.motion.y, world));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !m_mouseDown) break;
        m_mouseDown = false;
        pointers.Up(kMousePointer, MouseToScreen(event.button.x, event.button.y, world));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int id = FingerPointer(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (id < 0) break;
        const Vector2 screen = world.ScreenSize();
        const Vector2 pos{event.tfinger.x * screen.x, (1.0f - event.tfinger.y) * screen.y};
        if (event.type == SDL_FINGERDOWN) pointers.Down(id, pos);
        else if (event.type == SDL_FINGERMOTION) pointers.Move(id, pos);
        else {
            pointers.Up(id, pos);
            m_fingerUsed[static_cast<std::size_t>(id - 1)] = false;
        }
        break;
    }
    case SDL_KEYDOWN:
        if (!event.key.repeat) world.Keys().Press(SDL_GetKeyName(event.key.keysym.sym));
        break;
    case SDL_KEYUP:
        world.Keys().Release(SDL_GetKeyName(event.key.keysym.sym));
        break;
    default:
        break;
    }
    return result;
}

SdlEventPump::Result SdlEventPump::PumpAll(World& world) {
    Result all;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Result r = Handle(event, world);
        all.resized |= r.resized;
        all.redraw |= r.redraw;
    }
    return all;
}

}  // namespace Velmora::Platform
