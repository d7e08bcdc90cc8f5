#pragma once
#include "platform/CanvasGroup.h"
#include "platform/Handle.h"
#include "tween/ITweenTarget.h"
#include "tween/TweenFadeData.h"
#include "tween/TweenTargetBase.h"

namespace Velmora::Platform {
class SceneObject;
}

namespace Velmora::Tween {

// Fades a group alpha, and with it everything below the object. The group is added to the
// object when it has none, so any object can be faded as a whole.
class TargetGroupAlpha final : public TweenTargetBase, public ITweenTarget<TweenFadeData> {
public:
    explicit TargetGroupAlpha(Platform::SceneObject& go);

    bool IsTargetAlive() const override { return static_cast<bool>(m_groupAlpha); }

    TweenFadeData& GetTargetData(TweenFadeData& data) override;
    // While the alpha is below 1 the group ignores pointer input, so nothing half-faded can
    // be tapped; it becomes interactive again on the write of an alpha of 1 or more.
    void SetTargetData(const TweenFadeData& data) override;

private:
    Platform::Handle<Platform::CanvasGroup> m_groupAlpha;
};

}  // namespace Velmora::Tween
