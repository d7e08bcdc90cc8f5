#pragma once
#include "platform/EnumNames.h"

namespace Velmora::UI {

// Where a view is in its show or hide transition, as view listeners hear it.
enum class ViewState {
    WillAppear = 0,
    DidAppear = 1,
    WillDisappear = 2,
    DidDisappear = 3,
};

VELMORA_ENUM_NAMES(ViewState, {"WillAppear", 0}, {"DidAppear", 1}, {"WillDisappear", 2}, {"DidDisappear", 3})

}  // namespace Velmora::UI
