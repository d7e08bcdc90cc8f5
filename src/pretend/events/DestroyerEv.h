/*
 * Extends the receiver filter with an anchor, a tween id and an event to send.
 */
#pragma once
#include <string>

#include "platform/Vector2.h"
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Destroys the released object of a collision.
class DestroyerEv : public BaseReceiverEv {
public:
    Platform::Vector2 m_anchorFromCenter{0, 0};
    std::string m_destroyTweenId;
    // A sender record with its own ids, separate from the inherited ones that the filter matches
    // against.
    BaseSenderEv m_onDestroyedEv;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_anchorFromCenter", m_anchorFromCenter);
        v("m_destroyTweenId", m_destroyTweenId);
        v("m_onDestroyedEv", m_onDestroyedEv);
    }
};

}  // namespace Velmora::Pretend
