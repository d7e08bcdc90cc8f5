#pragma once
#include "platform/Handle.h"
#include "platform/LayoutRectRef.h"
#include "pretend/PtdObject.h"
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Attaches the owner to another object, placed under that object's area.
class AttachEv : public BaseReceiverEv {
public:
    Platform::Handle<PtdObject> m_parent;
    Platform::LayoutRectRef m_parentArea;
    BaseSenderEv m_onAttachedEv;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_parent", m_parent);
        v("m_parentArea", m_parentArea);
        v("m_onAttachedEv", m_onAttachedEv);
    }
};

}  // namespace Velmora::Pretend
