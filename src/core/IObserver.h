#pragma once

namespace Velmora::Generic {

// IObserver<> is the marker every observer carries; IObserver<T> receives messages of type T.
// An observer may implement IObserver<T> for several T.
template <class T = void>
class IObserver;

template <>
class IObserver<void> {
public:
    virtual ~IObserver() = default;
};

template <class T>
class IObserver : public virtual IObserver<void> {
public:
    virtual void ReceiveMessage(const T& ev) = 0;
};

}  // namespace Velmora::Generic
