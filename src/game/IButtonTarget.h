#pragma once
#include <string_view>

namespace Oakhaven::Treatworks {

// A scene controller whose operations buttons call by name (the names are authored on the
// buttons, so they are checked once when a button starts).
class IButtonTarget {
public:
    virtual ~IButtonTarget() = default;
    virtual bool HasHandler(std::string_view handler) const = 0;
    // False, doing nothing, for a name the target does not know.
    virtual bool InvokeHandler(std::string_view handler) = 0;
};

}  // namespace Oakhaven::Treatworks
