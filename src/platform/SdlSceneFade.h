#pragma once

struct SDL_Renderer;
struct SDL_Texture;

namespace Velmora::Platform {

class World;

// The picture of a scene change, for every change made in play (SceneManager::SceneChanges):
// the last frame of the scene being left stays on screen and fades out over the new scene.
// Only the picture changes: the new scene is already live, runs and takes input from its
// first frame. Timed by the world's clock, so a fixed time step draws the same frames every
// run. When no picture of the old scene could be kept (a load asked for after the frame was
// drawn), the new scene fades in from a soft cream instead.
class SdlSceneFade {
public:
    static constexpr double kSeconds = 0.35;

    explicit SdlSceneFade(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~SdlSceneFade();
    SdlSceneFade(const SdlSceneFade&) = delete;
    SdlSceneFade& operator=(const SdlSceneFade&) = delete;

    // Called by the renderer when the scene has been drawn, before its own overlays: draws the
    // old picture over the new scene while a fade runs, and keeps what is on screen when a
    // scene change is due at the end of this frame.
    void AfterScene(World& world, int width, int height);
    // The next drawing must happen even when nothing in the world changed: a picture is due
    // to be kept, or a fade runs (up to and including its first frame without the old picture).
    bool WantsDrawing(World& world) const;

private:
    bool Keep(int width, int height);

    SDL_Renderer* m_renderer;
    SDL_Texture* m_kept = nullptr;  // made once, again only when the screen size changes
    int m_keptWidth = 0, m_keptHeight = 0;
    long long m_keptFrame = -1;  // the world frame whose picture m_kept holds
    bool m_primed = false;       // the scene changes before the first drawing are not faded
    bool m_warned = false;
    unsigned long long m_seenChanges = 0;
    bool m_running = false;
    bool m_fromPicture = false;
    double m_start = 0.0;
};

}  // namespace Velmora::Platform
