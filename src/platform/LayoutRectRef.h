#pragma once
#include "platform/Handle.h"
#include "platform/SceneObject.h"

namespace Velmora::Platform {

// A field that refers to another object's layout rectangle; none once that object is gone.
struct LayoutRectRef {
    Handle<SceneObject> object;

    LayoutRectRef() = default;
    LayoutRectRef(SceneObject* o) : object(o) {}
    LayoutRect* Get() const { return object ? &object->Rect() : nullptr; }
    LayoutRect* operator->() const { return Get(); }
    explicit operator bool() const { return static_cast<bool>(object); }
    bool operator==(const LayoutRectRef& o) const { return object == o.object; }
};

}  // namespace Velmora::Platform
