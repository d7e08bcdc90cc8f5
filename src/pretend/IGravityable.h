#pragma once
#include "platform/LayoutRect.h"
#include "platform/Rect.h"
#include "pretend/IComponent.h"

namespace Velmora::Pretend {

// A falling object, driven by the ground controller; one per object is used.
//
// What the ground controller asks of an implementation:
// - GroundedArea: the owner's layout rectangle (nullptr only while uninitialised). It is
//   read in canvas units: anchored y is taken as the centre, like every box here.
// - GroundBound: the box (centre x, centre y, width, height) summed up to the root
//   (LayoutRectExt::RectAgainstRoot) that a ground must touch for the object to land.
// - SetShouldFall(false) ends the fall state and clears BeganLanded (and resets speed).
// - SetBeganLanded(true) is called once per landing, right after an OnFalling step in which
//   a ground answered IsGrounded, or after the canvas bottom was reached (below).
// - HasGrounded(dt) is called every frame after that until it returns true; the controller
//   then clears ShouldFall, clears the owner's busy mark and reports the component processed.
//
// Ground of last resort: when no ground answers and the bottom of GroundedArea (anchored y
// minus half its height) lies less than PtdGroundController::CanvasBottomGap (10) above the
// canvas bottom (-LayoutRectExt::CenterRootPoint().y) or below it - the very condition
// under which LayoutRectExt::IsOutOfHeight(area, {0, -10}) holds on the lower side - the
// controller calls SetBeganLanded(true) as for a ground. The implementation must then push
// the object back up so that it comes to rest with its bottom CanvasBottomGap above the
// canvas bottom, and HasGrounded must return true once it rests there (PtdGravityable's
// push-up rule does exactly this). Without it a drop with no ground below falls forever.
class IGravityable : public virtual IComponent {
public:
    virtual Platform::LayoutRect* GroundedArea() const = 0;
    virtual Platform::Rect GroundBound() const = 0;
    virtual bool ShouldFall() const = 0;
    virtual void SetShouldFall(bool shouldFall) = 0;
    virtual bool BeganLanded() const = 0;
    virtual void SetBeganLanded(bool beganLanded) = 0;
    // One frame of falling: move down.
    virtual void OnFalling(float dt) = 0;
    // One frame of settling after a landing began; true when the object has come to rest.
    virtual bool HasGrounded(float dt) = 0;
};

}  // namespace Velmora::Pretend
