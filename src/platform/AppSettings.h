/*
 * Holds the window and layout settings with defaults that stand until a visitor writes them;
 * Fields pairs each value with its key for that visitor.
 */
#pragma once
#include <string>

#include "platform/Vector2.h"

namespace Velmora::Platform {

// content/app.json.
struct AppSettings {
    std::string title = "Treatworks";
    Vector2 windowSize{540, 960};
    Vector2 referenceResolution{1080, 1920};
    float dragThreshold = 10.0f;

    template <class V>
    void Fields(V& v) {
        v("title", title);
        v("windowSize", windowSize);
        v("referenceResolution", referenceResolution);
        v("dragThreshold", dragThreshold);
    }
};

}  // namespace Velmora::Platform
