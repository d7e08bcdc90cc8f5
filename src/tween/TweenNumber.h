#pragma once
#include <memory>
#include "tween/CTweenNumber.h"
#include "tween/NumberData.h"
#include "tween/TweenBehaviourBase.h"

namespace Velmora::Tween {

// An authored count on a text label, from m_numData.m_from to m_numData.m_to.
class TweenNumber : public TweenBehaviourBase {
public:
    TweenNumber() { m_type = TargetType::Text; }

    NumberData m_numData;

    template <class V>
    void Fields(V& v) {
        CommonFields(v);
        v("m_numData", m_numData);
    }

    CTweenNumber* Tween() const { return static_cast<CTweenNumber*>(m_tween.get()); }

protected:
    std::unique_ptr<ITween> MakeTween() override;
};

}  // namespace Velmora::Tween
