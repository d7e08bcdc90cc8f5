#pragma once
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// A key or value filter of an arrayable image; the event id becomes the key or value.
class ArrayableEv : public BaseReceiverEv {};

}  // namespace Velmora::Pretend
