#pragma once

namespace Velmora::Generic {

// Something whose data can be exchanged with another of its kind (see CSwapper).
template <class T>
class ISwappable {
public:
    virtual ~ISwappable() = default;
    virtual T SwapData() const = 0;
    virtual void SetSwapData(T data) = 0;
};

}  // namespace Velmora::Generic
