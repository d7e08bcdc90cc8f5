/*
 * Fills the one registry it is given by handing it to each module's own registration function,
 * from core through pretend and its components to tweens, audio and UI. It keeps no list of types
 * itself: a module decides what it registers, and this function decides which modules are
 * included.
 */
#include "pretend/FrameworkTypes.h"

#include "audio/AudioTypes.h"
#include "core/CoreTypes.h"
#include "pretend/PretendControllerTypes.h"
#include "pretend/PretendTypes.h"
#include "pretend/components/CaptureTypes.h"
#include "pretend/components/CloningTypes.h"
#include "pretend/components/ComponentTypes.h"
#include "pretend/components/ParticleTypes.h"
#include "pretend/components/PictureTypes.h"
#include "pretend/components/PresentationTypes.h"
#include "pretend/components/RecordTypes.h"
#include "pretend/components/SelectionTypes.h"
#include "pretend/components/SequenceTypes.h"
#include "pretend/components/TappingTypes.h"
#include "tween/TweenTypes.h"
#include "ui/LinkGateTypes.h"
#include "ui/UiTypes.h"
#include "ui/ViewTypes.h"

namespace Velmora {

void RegisterFrameworkTypes(Platform::TypeRegistry& registry) {
    // A module's types come in through this function only if its call stands in this list;
    // including its header alone registers nothing here.
    Core::RegisterCoreTypes(registry);
    Pretend::RegisterPretendTypes(registry);
    Pretend::RegisterPretendControllerTypes(registry);
    Pretend::RegisterComponentTypes(registry);
    Pretend::RegisterPresentationTypes(registry);
    Pretend::RegisterTappingTypes(registry);
    Pretend::RegisterParticleTypes(registry);
    Pretend::RegisterCloningTypes(registry);
    Pretend::RegisterRecordTypes(registry);
    Pretend::RegisterSelectionTypes(registry);
    Pretend::RegisterPictureTypes(registry);
    Pretend::RegisterSequenceTypes(registry);
    Pretend::RegisterCaptureTypes(registry);
    Tween::RegisterTweenTypes(registry);
    Audio::RegisterAudioTypes(registry);
    UI::RegisterUiTypes(registry);
    UI::RegisterViewTypes(registry);
    UI::RegisterLinkGateTypes(registry);
}

}  // namespace Velmora
