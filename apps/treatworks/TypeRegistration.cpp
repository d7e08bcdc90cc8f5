#include "AppRunner.h"
#include "audio/AudioTypes.h"
#include "core/CoreTypes.h"
#include "game/GameTypes.h"
#include "game/SlushyTypes.h"
#include "platform/PlatformTypes.h"
#include "pretend/PretendControllerTypes.h"
#include "pretend/PretendTypes.h"
#include "pretend/components/ComponentTypes.h"
#include "pretend/components/PresentationTypes.h"
#include "tween/TweenTypes.h"
#include "ui/UiTypes.h"
#include "ui/ViewTypes.h"

namespace Oakhaven::Treatworks {

void RegisterAllTypes() {
    Velmora::Platform::RegisterPlatformTypes();
    Velmora::Core::RegisterCoreTypes();
    Velmora::Pretend::RegisterPretendTypes();
    Velmora::Pretend::RegisterPretendControllerTypes();
    Velmora::Pretend::RegisterComponentTypes();
    Velmora::Pretend::RegisterPresentationTypes();
    Velmora::Tween::RegisterTweenTypes();
    Velmora::Audio::RegisterAudioTypes();
    Velmora::UI::RegisterUiTypes();
    Velmora::UI::RegisterViewTypes();
    RegisterGameTypes();
    Coralbake::RegisterSlushyTypes();
}

}  // namespace Oakhaven::Treatworks
