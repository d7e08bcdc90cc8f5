#pragma once
#include <optional>
#include <vector>

#include "platform/LayoutRect.h"
#include "pretend/ColliderData.h"
#include "pretend/CollisionData.h"
#include "pretend/ICollider.h"
#include "pretend/IDataProvider.h"
#include "pretend/ParentAreaData.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/RuntimeColliderData.h"

namespace Velmora::Pretend {

// Named collision areas of an object and the triggers fired when they meet another
// object's areas. Also tells a loading object stuck into one of its areas which area that is.
class PtdCollider : public PtdComponentActive,
                    public virtual ICollider,
                    public IDataProviderOf<ParentAreaData> {
public:
    std::vector<ColliderData> m_colliders;
    bool m_hasRuntimeCollider = false;
    std::vector<RuntimeColliderData> m_runtimeColliders;
    std::vector<CollisionData> m_collisionTriggers;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_colliders", m_colliders);
        v("m_hasRuntimeCollider", m_hasRuntimeCollider);
        v("m_runtimeColliders", m_runtimeColliders);
        v("m_collisionTriggers", m_collisionTriggers);
    }

    // Builds the runtime areas (once, also if initialised again) and takes RootLayoutRect.
    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;

    const std::vector<ColliderData>& Colliders() const override { return m_colliders; }
    // Fires the first trigger that matches the contact: straight to the opposite object as
    // Internal, then broadcast from this collider. False, sending nothing, when none matches.
    bool ShouldCollide(const OnCollideData& collideData) override;
    // The area named by data's "collider_area" pair when data's "parent" is this collider's
    // object; none otherwise.
    std::optional<ParentAreaData> ProvideData(const SaveObjectData& data) override;

    // The collider's own layout rectangle, taken at initialisation.
    Platform::LayoutRect* RootLayoutRect() const { return m_rootLayoutRect; }

private:
    void ReportContentFaults() const;

    Platform::LayoutRect* m_rootLayoutRect = nullptr;  // our own object's
    bool m_runtimeBuilt = false;
};

}  // namespace Velmora::Pretend
