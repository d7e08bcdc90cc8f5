#pragma once
#include <string>

#include "tween/CTweenBase.h"
#include "tween/NumberData.h"
#include "tween/TweenNumberData.h"

namespace Velmora::Tween {

// Counts a label from m_from to m_to; what the label showed before is not read.
class CTweenNumber : public CTweenBase<TweenNumberData> {
public:
    CTweenNumber(std::string id, TargetType type, Platform::SceneObject* go, const NumberData& data);
    CTweenNumber(std::string id, TargetType type, Platform::SceneObject* go, const NumberData& data,
                 const LoopData& loop);

    void Play() override;

    NumberData m_data;

private:
    TweenLerpData m_node;
};

}  // namespace Velmora::Tween
