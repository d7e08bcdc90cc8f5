#pragma once
#include <string_view>
#include <vector>

#include "platform/AppLeave.h"
#include "platform/Handle.h"
#include "platform/HitRole.h"
#include "platform/Task.h"

namespace Velmora::Platform {

class SceneObject;
class World;
struct TypeInfo;

// A component attached to a scene object. The world calls its hooks: Awake once, when the
// object is first live and active in the hierarchy; OnEnable and OnDisable as it becomes
// active and enabled or stops being so; Start before its first Update; Update every frame
// while active and enabled; OnAppLeave when the player may be leaving the app (once started,
// whether active or not); OnDestroy once, at the end.
class Behaviour : public Tracked {
public:
    Behaviour() = default;
    ~Behaviour() override;

    SceneObject& Object() const { return *m_object; }
    SceneObject* ObjectPtr() const { return m_object; }
    World* GetWorld() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // The name under which the type is registered for scene files ("" when unregistered).
    std::string_view TypeName() const;
    const TypeInfo* Info() const { return m_typeInfo; }

    // Runs a resumable task owned by this behaviour, at once up to its first wait. Its tasks
    // stop when the behaviour goes away or its object becomes inactive in the hierarchy
    // (disabling the behaviour alone does not stop them). Refused on an inactive object.
    void StartTask(Task task);
    void StopAllTasks();

    void Destroy();
    bool IsDestroying() const { return m_destroying; }
    // Tells the renderer that what this behaviour draws changed.
    void MarkVisualDirty() const;
    bool HasAwoken() const { return m_awoken; }
    bool HasStarted() const { return m_started; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    // Outside the frame's updates; may come more than once in a row.
    virtual void OnAppLeave(AppLeave /*why*/) {}
    virtual void OnDestroy() {}

    // What it means to pointer hit testing; asked for every behaviour a hit test passes.
    virtual HitRole HitTestRole() const { return HitRole::None; }

private:
    friend class SceneObject;
    friend class World;
    friend class TypeRegistry;

    SceneObject* m_object = nullptr;
    mutable const TypeInfo* m_typeInfo = nullptr;  // looked up on first use
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;
    bool m_destroying = false;
    bool m_destroyHooksRun = false;  // OnDisable/OnDestroy handled, whichever path came first
};

}  // namespace Velmora::Platform
