#pragma once

namespace Velmora::Tween {

// Something a tween of carrier kind T reads its start values from and writes to.
template <class T>
class ITweenTarget {
public:
    virtual ~ITweenTarget() = default;

    // Stores the target's current values into data's TargetData and returns data.
    virtual T& GetTargetData(T& data) = 0;
    // Applies data's TargetData to the target.
    virtual void SetTargetData(const T& data) = 0;
    // False once what the target wraps has been destroyed; reads and writes then do nothing.
    virtual bool IsTargetAlive() const { return true; }
};

}  // namespace Velmora::Tween
