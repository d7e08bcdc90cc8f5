#pragma once
#include <functional>

namespace Velmora::Tween {

// Called when a tween or a group of tweens has ended.
using OnCompleteCallback = std::function<void()>;

}  // namespace Velmora::Tween
