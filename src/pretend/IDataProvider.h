#pragma once
#include <optional>

#include "pretend/persistence/SaveObjectData.h"

namespace Velmora::Pretend {

// Marker of components that tell a loading object something about where it belongs.
class IDataProvider {
public:
    virtual ~IDataProvider() = default;
};

template <class T>
class IDataProviderOf : public virtual IDataProvider {
public:
    virtual std::optional<T> ProvideData(const SaveObjectData& data) = 0;
};

}  // namespace Velmora::Pretend
