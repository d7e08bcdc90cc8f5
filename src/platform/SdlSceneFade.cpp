#include "platform/SdlSceneFade.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace Velmora::Platform {
namespace {

// Cream, from the backgrounds of the palette: soft on the eyes between two scenes.
constexpr SDL_Color kFadeColour{0xFF, 0xF4, 0xDC, 0xFF};

}  // namespace

SdlSceneFade::~SdlSceneFade() {
    if (m_kept) SDL_DestroyTexture(m_kept);
}

bool SdlSceneFade::Keep(int width, int height) {
    if (!m_renderer || width <= 0 || height <= 0) return false;
    if (!m_kept || m_keptWidth != width || m_keptHeight != height) {
        if (m_kept) SDL_DestroyTexture(m_kept);
        // No alpha channel: a window's back buffer need not hold opaque alpha.
        m_kept =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
        m_keptWidth = m_kept ? width : 0;
        m_keptHeight = m_kept ? height : 0;
    }
    bool kept = false;
    void* pixels = nullptr;
    int pitch = 0;
    if (m_kept && SDL_LockTexture(m_kept, nullptr, &pixels, &pitch) == 0) {
        kept = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels, pitch) == 0;
        SDL_UnlockTexture(m_kept);
    }
    if (!kept && !m_warned) {
        m_warned = true;
        Log::Warning(std::string("scene changes fade through a colour: cannot keep the picture: ") +
                     SDL_GetError());
    }
    return kept;
}

void SdlSceneFade::AfterScene(World& world, int width, int height) {
    SceneManager& scenes = world.Scenes();
    if (!m_primed) {
        m_primed = true;
        m_seenChanges = scenes.SceneChanges();
    }
    if (scenes.SceneChanges() != m_seenChanges) {
        // A change in the middle of a fade starts over from what was on screen.
        m_seenChanges = scenes.SceneChanges();
        m_running = true;
        m_start = scenes.LastChangeTime();
        m_fromPicture = m_kept && m_keptFrame == scenes.LastChangeFrame();
    }
    if (m_running) {
        const double t = std::max(0.0, (world.Time() - m_start) / kSeconds);
        // Smooth at both ends; 8 bits of opacity decide when the old picture is gone.
        const double opacity = t >= 1.0 ? 0.0 : 1.0 - t * t * (3.0 - 2.0 * t);
        const auto alpha = static_cast<Uint8>(std::lround(opacity * 255.0));
        if (alpha == 0) {
            m_running = false;
        } else if (m_fromPicture) {
            SDL_SetTextureBlendMode(m_kept, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(m_kept, 255, 255, 255);
            SDL_SetTextureAlphaMod(m_kept, alpha);
            SDL_RenderCopy(m_renderer, m_kept, nullptr, nullptr);
        } else {
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(m_renderer, kFadeColour.r, kFadeColour.g, kFadeColour.b, alpha);
            SDL_RenderFillRect(m_renderer, nullptr);
        }
    }
    // What is on screen now is what the change at the end of this frame fades from.
    if (scenes.HasPendingLoad() && Keep(width, height)) m_keptFrame = world.FrameCount();
}

bool SdlSceneFade::WantsDrawing(World& world) const {
    SceneManager& scenes = world.Scenes();
    if (scenes.HasPendingLoad() && m_keptFrame != world.FrameCount()) return true;
    if (m_primed && scenes.SceneChanges() != m_seenChanges) return true;
    return m_running;
}

}  // namespace Velmora::Platform
