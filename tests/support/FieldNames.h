#pragma once
#include <string>
#include <vector>

namespace Velmora::Testing {

// A field-list visitor that writes down the names it is shown, in order.
struct FieldNames {
    std::vector<std::string> names;
    template <class T>
    void operator()(const char* name, T&) {
        names.emplace_back(name);
    }
};

}  // namespace Velmora::Testing
