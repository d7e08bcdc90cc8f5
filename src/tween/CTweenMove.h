/*
 * Declares a tween over x and y whose constructors all reduce to one list of steps. That list is
 * the lasting description; Play derives the segments from it and from the position read at that
 * moment.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/Vector2.h"
#include "tween/CTweenBase.h"
#include "tween/MoveData.h"
#include "tween/TweenMoveData.h"
#include "util/RangeData.h"

namespace Velmora::Tween {

// Moves an anchored position through its steps, each from where the previous one ended.
class CTweenMove : public CTweenBase<TweenMoveData> {
public:
    CTweenMove(std::string id, Platform::SceneObject* go, Platform::Vector2 pos, float duration, Easing ease,
               TargetType type);
    CTweenMove(Platform::SceneObject* go, Platform::Vector2 pos, const RangeData& duration, Easing ease,
               TargetType type);
    CTweenMove(Platform::SceneObject* go, Platform::Vector2 pos, float duration, Easing ease,
               TargetType type);
    CTweenMove(Platform::SceneObject* go, std::vector<MoveData> moves, TargetType type);
    CTweenMove(TargetType type, Platform::SceneObject* go, const MoveData& move);
    CTweenMove(std::string id, TargetType type, Platform::SceneObject* go, std::vector<MoveData> moves);
    CTweenMove(std::string id, TargetType type, Platform::SceneObject* go, std::vector<MoveData> moves,
               const LoopData& loop);

    // Does nothing when CanPlay() refuses; otherwise it overwrites the segments of the previous
    // play.
    void Play() override;

    // Read in full by each Play, so a change made between plays takes effect at the next one.
    std::vector<MoveData> m_data;

private:
    std::vector<TweenLerpData> m_nodes;  // kept between plays, so replaying allocates nothing
};

}  // namespace Velmora::Tween
