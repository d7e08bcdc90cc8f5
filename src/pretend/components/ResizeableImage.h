#pragma once
#include "platform/Handle.h"
#include "platform/Image.h"

namespace Velmora::Pretend {

// A touch area that is made at least as large as the picture it stands for, so that small
// pieces stay easy to grab.
class ResizeableImage {
public:
    Platform::Handle<Platform::Image> m_reference;
    Platform::Handle<Platform::Image> m_target;

    template <class V>
    void Fields(V& v) {
        v("m_reference", m_reference);
        v("m_target", m_target);
    }

    // The target takes the reference's size, each side at least Constants::TapAreaThreshold.
    // Does nothing unless both images are set.
    void Resize();
};

}  // namespace Velmora::Pretend
