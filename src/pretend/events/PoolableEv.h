#pragma once
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Takes the next item out of a pool.
class PoolableEv : public BaseReceiverEv {};

}  // namespace Velmora::Pretend
