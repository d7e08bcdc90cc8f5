#pragma once
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Moves a sequence to its next or previous step.
class SequentialEv : public BaseReceiverEv {};

}  // namespace Velmora::Pretend
