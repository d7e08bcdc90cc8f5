#pragma once
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Takes a picture of the screen.
class ScreenCaptureEv : public BaseReceiverEv {};

}  // namespace Velmora::Pretend
