#pragma once

namespace Velmora::Platform {
class SceneObject;
}

namespace Oakhaven::Treatworks {

// Panels of the long-lived systems (the consent panel, the rate prompt) are drawn over
// whatever scene is open and take its taps: each is a root of its own, kept across scene
// loads, and moved back above the scene's roots whenever a scene has loaded.
class OverlayExt {
public:
    // Makes the object a root that survives scene loads (keeping its local layout values),
    // puts it after every other root and lays out its canvas for the screen.
    static void RaiseToTop(Velmora::Platform::SceneObject& panel);
};

}  // namespace Oakhaven::Treatworks
