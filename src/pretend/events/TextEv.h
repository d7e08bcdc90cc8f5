#pragma once
#include <string>

#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Shows m_text on a text label.
class TextEv : public BaseReceiverEv {
public:
    std::string m_text;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_text", m_text);
    }
};

}  // namespace Velmora::Pretend
