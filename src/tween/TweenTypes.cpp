/*
 * Ties each tween behaviour class to the name the type registry knows it by, and adds the tween id
 * check to that registry's checks.
 */
#include "tween/TweenTypes.h"

#include "platform/TypeRegistry.h"
#include "tween/TweenChainer.h"
#include "tween/TweenColor.h"
#include "tween/TweenFade.h"
#include "tween/TweenIdCheck.h"
#include "tween/TweenMove.h"
#include "tween/TweenNumber.h"
#include "tween/TweenRotation.h"
#include "tween/TweenScale.h"
#include "tween/TweenSpriteAnim.h"

namespace Velmora::Tween {

void RegisterTweenTypes(Platform::TypeRegistry& r) {
    // Scene files refer to these strings, so renaming one breaks scenes that already use it.
    r.Register<TweenMove>("TweenMove");
    r.Register<TweenScale>("TweenScale");
    r.Register<TweenRotation>("TweenRotation");
    r.Register<TweenFade>("TweenFade");
    r.Register<TweenColor>("TweenColor");
    r.Register<TweenNumber>("TweenNumber");
    r.Register<TweenSpriteAnim>("TweenSpriteAnim");
    r.Register<TweenChainer>("TweenChainer");
    TweenIdCheck::Register(r.Checks());
}

}  // namespace Velmora::Tween
