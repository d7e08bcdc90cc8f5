#pragma once
#include "platform/LayoutRect.h"

namespace Velmora::Pretend {

// The area under which a loading object's layout rectangle is placed when its saved parent
// is restored.
struct ParentAreaData {
    Platform::LayoutRect* m_area = nullptr;
};

}  // namespace Velmora::Pretend
