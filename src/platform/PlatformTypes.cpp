/*
 * Fills the caller's type registry with the engine layer's behaviours, each under a fixed string,
 * then adds content checks for images and audio sources to the same registry and lets
 * LayoutRectCheck add its own.
 */
#include "platform/PlatformTypes.h"

#include "platform/Animator.h"
#include "platform/AspectRatioFitter.h"
#include "platform/AudioSource.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/ContentChecks.h"
#include "platform/Image.h"
#include "platform/LayoutRectCheck.h"
#include "platform/NameCheck.h"
#include "platform/PaintLayer.h"
#include "platform/PointerEventRelay.h"
#include "platform/RectMask.h"
#include "platform/TapSound.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace Velmora::Platform {

void RegisterPlatformTypes(Platform::TypeRegistry& r) {
    // Scene files know a behaviour by this string, so changing it breaks scenes that use it, while
    // renaming only the C++ class does not.
    r.Register<Canvas>("Canvas");
    r.Register<CanvasScaler>("CanvasScaler");
    r.Register<Image>("Image");
    r.Register<Text>("Text");
    r.Register<CanvasGroup>("CanvasGroup");
    r.Register<RectMask>("RectMask");
    r.Register<PaintLayer>("PaintLayer");
    r.Register<AspectRatioFitter>("AspectRatioFitter");
    r.Register<Animator>("Animator");
    r.Register<PointerEventRelay>("PointerEventRelay");
    r.Register<AudioSource>("AudioSource");
    r.Register<TapSound>("TapSound");

    // The check captures nothing: it passes a field label and the value read from the image it is
    // given.
    r.Checks().Add<Image>(
        [](const Image& image, NameCheck& check) { check.Sprite("sprite", image.Sprite()); });
    r.Checks().Add<AudioSource>(
        [](const AudioSource& source, NameCheck& check) { check.ClipFile("clip", source.ClipPath()); });
    LayoutRectCheck::Register(r.Checks());
}

}  // namespace Velmora::Platform
