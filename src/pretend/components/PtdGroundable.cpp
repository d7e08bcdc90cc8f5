/*
 * Tells whether a falling object has reached this ground by comparing two rectangles in root
 * space, so the two may sit under different parents. Without an area the answer is false, and
 * initialisation merely logs that.
 */
#include "pretend/components/PtdGroundable.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/IGravityable.h"
#include "util/LayoutRectExt.h"
#include "util/RectExt.h"

namespace Velmora::Pretend {

void PtdGroundable::InitComponent(Core::ISceneStarter&, IGameController&) {
    if (!m_groundArea)
        Platform::Log::Error(Object().LogPrefix() + "PtdGroundable has no m_groundArea; nothing lands on it");
}

bool PtdGroundable::IsGrounded(const IGravityable& gravityable) const {
    const Platform::LayoutRect* area = m_groundArea.Get();
    return area && RectExt::Intersects(LayoutRectExt::RectAgainstRoot(*area), gravityable.GroundBound());
}

}  // namespace Velmora::Pretend
