#pragma once
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Triggers a picture stamper.
class RendererEv : public BaseReceiverEv {};

}  // namespace Velmora::Pretend
