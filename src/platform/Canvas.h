#pragma once
#include "platform/Behaviour.h"

namespace Velmora::Platform {

// Marks the root of a UI tree that is drawn and takes pointer input.
class Canvas : public Behaviour {
public:
    int sortingOrder = 0;

    template <class V>
    void Fields(V& v) {
        v("sortingOrder", sortingOrder);
    }
};

}  // namespace Velmora::Platform
