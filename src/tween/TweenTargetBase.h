#pragma once

namespace Velmora::Tween {

// Common base of the target adapters, so that a factory can make any of them and a tween
// can own the one it plays on.
class TweenTargetBase {
public:
    virtual ~TweenTargetBase() = default;
    // The wrapped component still exists (it is none once its object is destroyed).
    virtual bool IsTargetAlive() const = 0;
};

}  // namespace Velmora::Tween
