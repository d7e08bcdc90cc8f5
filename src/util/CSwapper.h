#pragma once
#include <utility>

#include "util/ISwappable.h"

namespace Velmora::Generic {

template <class T>
class CSwapper {
public:
    // Exchanges the two objects' data; the same object twice is left alone.
    static void SetSwap(ISwappable<T>& a, ISwappable<T>& b) {
        if (&a == &b) return;
        T first = a.SwapData();
        a.SetSwapData(b.SwapData());
        b.SetSwapData(std::move(first));
    }
};

}  // namespace Velmora::Generic
