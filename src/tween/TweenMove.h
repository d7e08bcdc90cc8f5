#pragma once
#include <memory>
#include <vector>

#include "tween/CTweenMove.h"
#include "tween/MoveData.h"
#include "tween/TweenBehaviourBase.h"

namespace Velmora::Tween {

// An authored tween that moves an anchored position through its steps.
class TweenMove : public TweenBehaviourBase {
public:
    std::vector<MoveData> m_moveData;

    template <class V>
    void Fields(V& v) {
        CommonFields(v);
        v("m_moveData", m_moveData);
    }

    CTweenMove* Tween() const { return static_cast<CTweenMove*>(m_tween.get()); }

protected:
    std::unique_ptr<ITween> MakeTween() override;
};

}  // namespace Velmora::Tween
