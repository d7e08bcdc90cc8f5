#pragma once
#include <string>

namespace Velmora::Platform {

class ContentChecks;
class LayoutRect;
class NameCheck;
class SceneObject;

// Numbers in a layout rectangle that no screen can show: a negative size on an axis that its
// anchors do not stretch, sizes, positions, scales and angles far beyond any screen, anchors and
// pivots far outside their parent. The content checker reports each as an error at the
// object's "rect" in the file; the renderer copes with them anyway. A negative scale mirrors
// and a negative size between stretched anchors leaves a margin: both are fine.
class LayoutRectCheck {
public:
    static constexpr float kMaxLength = 100000.0f;  // sizes and positions, either way
    static constexpr float kMaxScale = 1000.0f;     // either way
    static constexpr float kMaxAnchor = 100.0f;     // anchors and pivots, either way
    static constexpr float kMaxRotation = 1000000.0f;
    static constexpr int kMaxFontSize = 1000;

    // What is wrong with one value of a rectangle ("size", "scale", ...), or "".
    static std::string Problem(const LayoutRect& rect, const char* key);
    // Every key of the rectangle of the object each behaviour from a file is on, and of the
    // objects above it; text font sizes.
    static void Register(ContentChecks& checks);
};

}  // namespace Velmora::Platform
