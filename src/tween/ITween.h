#pragma once
#include <string>

namespace Velmora::Tween {

// What a tween chainer drives: typed tweens and tween behaviours alike. An implementation
// that also derives from Platform::Tracked (every behaviour, every CTweenBase) is dropped
// silently by chainers once it is destroyed; any other must outlive the chainers that hold it.
class ITween {
public:
    virtual ~ITween() = default;

    virtual const std::string& TweenId() const = 0;
    virtual bool IsPlaying() const = 0;
    // Builds what the tween needs over the scene as it is now (targets are looked up here).
    // Every chainer that registers the tween calls it; tweens that build something build it
    // on the first call only, so a tween playing in one chainer is not disturbed by another.
    virtual void Setup() = 0;
    // Captures start values and begins.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void FastForward() = 0;
    // One step; false once the tween is not running.
    virtual bool UpdateTween(float dt) = 0;
};

}  // namespace Velmora::Tween
