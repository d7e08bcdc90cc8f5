#pragma once
#include <string>
#include <utility>

namespace Velmora {

// Editor tooling only: shows a field only while another field of the same object is set.
// Nothing reads it at run time.
struct ConditionalHideAttribute {
    ConditionalHideAttribute() = default;
    explicit ConditionalHideAttribute(std::string conditionalSourceField, bool hideInInspector = false)
        : ConditionalSourceField(std::move(conditionalSourceField)), HideInInspector(hideInInspector) {}

    std::string ConditionalSourceField;  // name of the controlling field
    bool HideInInspector = false;        // hide rather than grey out
};

}  // namespace Velmora
