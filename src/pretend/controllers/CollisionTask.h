#pragma once
#include <vector>

#include "platform/Handle.h"
#include "pretend/ICollider.h"
#include "pretend/OnCollideData.h"
#include "pretend/PtdObject.h"

namespace Velmora::Pretend {

// The collision work for one released object: its active colliders at release time and the
// other objects' colliders standing in its column, nearest first. Tested every frame until
// it hits or its object is reported processed.
class CollisionTask {
public:
    CollisionTask(PtdObject& owner, std::vector<Platform::Handle<ICollider>> targets,
                  std::vector<Platform::Handle<ICollider>> checkedColliders);

    PtdObject* Owner() const { return m_owner.Get(); }
    const std::vector<Platform::Handle<ICollider>>& Targets() const { return m_targets; }
    const std::vector<Platform::Handle<ICollider>>& CheckedColliders() const { return m_checkedColliders; }

    // The released object's collider that hit this frame, or none. Busy targets are skipped.
    ICollider* CheckCollision();

    // Set when the task is over (hit, or its object processed); dropped after the pass.
    bool IsFinished() const { return m_finished; }
    void Finish() { m_finished = true; }

private:
    Platform::Handle<PtdObject> m_owner;
    std::vector<Platform::Handle<ICollider>> m_targets;
    std::vector<Platform::Handle<ICollider>> m_checkedColliders;
    // Reused for every contact so that the per-frame check does not allocate.
    OnCollideData m_contact;
    bool m_finished = false;
};

}  // namespace Velmora::Pretend
