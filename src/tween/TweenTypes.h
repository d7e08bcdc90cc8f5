#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::Tween {

// Registers the tween behaviours for scene files under their names: TweenMove, TweenScale,
// TweenRotation, TweenFade, TweenColor, TweenNumber, TweenSpriteAnim and TweenChainer.
void RegisterTweenTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Tween
