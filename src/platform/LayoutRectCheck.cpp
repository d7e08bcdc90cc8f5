/*
 * Finds layout numbers and font sizes outside fixed limits and puts each problem into words for
 * the content checks. Register adds two functions: one walks from a behaviour's object up through
 * its parents and tries every key, the other looks at a text's font size. Problem judges a single
 * key and returns an empty string when the value is fine, which is what the walk tests for.
 */
#include "platform/LayoutRectCheck.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "platform/Behaviour.h"
#include "platform/ContentChecks.h"
#include "platform/LayoutRect.h"
#include "platform/NameCheck.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace Velmora::Platform {

namespace {

std::string Number(float v) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros, so 100000 prints in full but the
    // rotation limit of 1000000 reads "1e+06".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

std::string List(std::initializer_list<float> values) {
    std::string out = "[";
    // The opening bracket alone has length 1, so the first number gets no comma before it.
    for (float v : values) out.append(out.size() > 1 ? ", " : "").append(Number(v));
    return out + "]";
}

bool Within(float v, float limit) {
    // NaN and the infinities fail; a value exactly at the limit passes.
    return std::isfinite(v) && std::fabs(v) <= limit;
}

std::string OutOfRange(const char* what, const std::string& value, float limit) {
    return std::string(what) + " " + value + " is out of range (at most " + Number(limit) + " either way)";
}

// These strings must match the ones Problem compares with, since a key it does not recognise is
// judged as the pivot.
constexpr const char* kKeys[] = {"size", "pos", "scale", "rotation", "anchorMin", "anchorMax", "pivot"};

void CheckRects(const Behaviour& behaviour, NameCheck& check) {
    // Parents are included because their values also place and scale this object. Objects that
    // share a parent each visit it, so one problem can be passed to RectValue more than once.
    for (const SceneObject* o = &behaviour.Object(); o; o = o->Parent())
        for (const char* key : kKeys)
            if (std::string problem = LayoutRectCheck::Problem(o->Rect(), key); !problem.empty())
                check.RectValue(*o, key, problem);
}

void CheckFontSize(const Text& text, NameCheck& check) {
    const int size = text.FontSize();
    if (size < 1 || size > LayoutRectCheck::kMaxFontSize)
        check.Invalid("fontSize", "font size " + std::to_string(size) + " is out of range (1 to " +
                                      std::to_string(LayoutRectCheck::kMaxFontSize) + ")");
}

}  // namespace

std::string LayoutRectCheck::Problem(const LayoutRect& rect, const char* key) {
    const std::string k = key;
    if (k == "size") {
        const Vector2 size = rect.SizeDelta(), min = rect.AnchorMin(), max = rect.AnchorMax();
        // The range comes first, so the sign test below sees only finite numbers.
        if (!Within(size.x, kMaxLength) || !Within(size.y, kMaxLength))
            return OutOfRange("size", List({size.x, size.y}), kMaxLength);
        // Where the anchors are one point, the size is the rectangle's whole size.
        if ((min.x == max.x && size.x < 0) || (min.y == max.y && size.y < 0))
            return "size " + List({size.x, size.y}) +
                   " is negative where the anchors do not stretch (a size is 0 or more there)";
        return {};
    }
    if (k == "pos") {
        const Vector2 pos = rect.AnchoredPosition();
        return Within(pos.x, kMaxLength) && Within(pos.y, kMaxLength)
                   ? std::string()
                   : OutOfRange("position", List({pos.x, pos.y}), kMaxLength);
    }
    if (k == "scale") {
        const Vector3 s = rect.LocalScale();
        return Within(s.x, kMaxScale) && Within(s.y, kMaxScale) && Within(s.z, kMaxScale)
                   ? std::string()
                   : OutOfRange("scale", List({s.x, s.y, s.z}), kMaxScale);
    }
    if (k == "rotation") {
        // The raw angle is judged without wrapping, so several full turns such as 720 are fine.
        const Vector3 r = rect.LocalEulerAngles();
        return Within(r.x, kMaxRotation) && Within(r.y, kMaxRotation) && Within(r.z, kMaxRotation)
                   ? std::string()
                   : OutOfRange("rotation", List({r.x, r.y, r.z}), kMaxRotation);
    }
    // These three share one limit, and their key also serves as the name in the message; "pivot"
    // is the case left over.
    const Vector2 v = k == "anchorMin"   ? rect.AnchorMin()
                      : k == "anchorMax" ? rect.AnchorMax()
                                         : rect.Pivot();
    return Within(v.x, kMaxAnchor) && Within(v.y, kMaxAnchor) ? std::string()
                                                              : OutOfRange(key, List({v.x, v.y}), kMaxAnchor);
}

void LayoutRectCheck::Register(ContentChecks& checks) {
    checks.Add<Behaviour>(&CheckRects);
    checks.Add<Text>(&CheckFontSize);
}

}  // namespace Velmora::Platform
