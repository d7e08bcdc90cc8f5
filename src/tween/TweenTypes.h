#pragma once

namespace Velmora::Tween {

// Registers the tween behaviours for scene files under their names: TweenMove, TweenScale,
// TweenRotation, TweenFade, TweenColor, TweenNumber, TweenSpriteAnim and TweenChainer.
void RegisterTweenTypes();

}  // namespace Velmora::Tween
