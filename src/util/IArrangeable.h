#pragma once

namespace Velmora::Platform {
class LayoutRect;
}

namespace Velmora::Generic {

// A unit of a row that CArrangeable keeps in index order.
class IArrangeable {
public:
    virtual ~IArrangeable() = default;

    virtual int ArrangeIndex() const = 0;
    virtual void SetArrangeIndex(int index) = 0;
    virtual bool IsArranging() const = 0;
    virtual void SetIsArranging(bool arranging) = 0;
    // The rectangle the row moves; nullptr once the unit has no object.
    virtual Platform::LayoutRect* ArrangeTransform() const = 0;
    // Progress of the current slide, 0 to 1.
    virtual float DeltaArrange() const = 0;
    virtual void SetDeltaArrange(float delta) = 0;
};

}  // namespace Velmora::Generic
