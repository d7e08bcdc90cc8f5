#include "platform/World.h"

#include <algorithm>

#include "platform/ObjectCopier.h"
#include "platform/SceneManager.h"

namespace Velmora::Platform {

World::World() : m_pointers(*this), m_scenes(std::make_unique<SceneManager>(*this)) {
    s_current = this;
    m_behaviours.reserve(1024);
    m_frameBehaviours.reserve(1024);
}

World::~World() {
    m_tasks.clear();
    for (auto& root : m_roots) root->SetLiveRecursive(false);
    m_roots.clear();
    m_scenes.reset();
    if (s_current == this) s_current = nullptr;
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    return Attach(CreateDetached(std::move(name)), parent);
}

std::unique_ptr<SceneObject> World::CreateDetached(std::string name) {
    return std::make_unique<SceneObject>(this, std::move(name));
}

SceneObject* World::Attach(std::unique_ptr<SceneObject> subtree, SceneObject* parent) {
    if (!subtree) return nullptr;
    if (parent && !parent->IsLive()) parent = nullptr;
    SceneObject* raw = subtree.get();
    raw->m_parent = parent;
    if (parent) parent->m_children.push_back(std::move(subtree));
    else m_roots.push_back(std::move(subtree));
    std::vector<SceneObject*> ignored;
    raw->RefreshActiveInHierarchy(parent ? parent->ActiveInHierarchy() : true, ignored);
    raw->Rect().Invalidate();
    raw->SetLiveRecursive(true);
    // Register everything first, so that an Awake can find its peers, then awaken in order.
    std::vector<SceneObject*> stack{raw};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (auto& b : o->m_behaviours) m_behaviours.push_back(b.get());
        for (auto it = o->m_children.rbegin(); it != o->m_children.rend(); ++it) stack.push_back(it->get());
    }
    AwakeSubtree(*raw);
    MarkVisualDirty();
    return raw;
}

SceneObject* World::Instantiate(const SceneObject& original, SceneObject* parent) {
    return Attach(CopyDetached(original), parent);
}

std::unique_ptr<SceneObject> World::CopyDetached(const SceneObject& original) {
    return ObjectCopier::Copy(*this, original);
}

SceneObject* World::FindRoot(std::string_view name) const {
    for (const auto& r : m_roots)
        if (r->Name() == name && !r->IsDestroying()) return r.get();
    return nullptr;
}

SceneObject* World::FindByPath(std::string_view path) const {
    std::size_t slash = path.find('/');
    SceneObject* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->Find(path.substr(slash + 1));
}

std::size_t World::LiveObjectCount() const {
    std::size_t n = 0;
    std::vector<const SceneObject*> stack;
    for (const auto& r : m_roots) stack.push_back(r.get());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        ++n;
        for (const auto& c : o->Children()) stack.push_back(c.get());
    }
    return n;
}

void World::DestroySceneObjects() {
    std::vector<SceneObject*> doomed;
    for (auto& r : m_roots)
        if (!r->SurvivesSceneLoad()) doomed.push_back(r.get());
    for (SceneObject* o : doomed) DestroyNow(*o);
}

void World::SetScreenSize(Vector2 size) {
    if (size == m_screenSize) return;
    m_screenSize = size;
    for (auto& r : m_roots) r->Rect().Invalidate();
    MarkVisualDirty();
}

void World::AwakeSubtree(SceneObject& root) {
    if (!root.ActiveInHierarchy()) return;
    // Awake for the whole subtree first, then OnEnable, both in hierarchy order.
    std::vector<SceneObject*> order;
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveInHierarchy()) continue;
        order.push_back(o);
        for (auto it = o->m_children.rbegin(); it != o->m_children.rend(); ++it) stack.push_back(it->get());
    }
    for (SceneObject* o : order)
        for (std::size_t i = 0; i < o->m_behaviours.size(); ++i) Awaken(*o->m_behaviours[i]);
    for (SceneObject* o : order)
        for (std::size_t i = 0; i < o->m_behaviours.size(); ++i) {
            Behaviour& b = *o->m_behaviours[i];
            if (b.m_awoken && b.m_enabled && !b.m_enabledCalled && o->ActiveInHierarchy() && !b.m_destroying) {
                b.m_enabledCalled = true;
                b.OnEnable();
            }
        }
}

void World::Awaken(Behaviour& b) {
    if (b.m_awoken || b.m_destroying) return;
    b.m_awoken = true;
    b.Awake();
}

void World::OnBehaviourAdded(Behaviour& behaviour) {
    m_behaviours.push_back(&behaviour);
    if (behaviour.Object().ActiveInHierarchy()) {
        Awaken(behaviour);
        if (behaviour.m_enabled && !behaviour.m_enabledCalled && !behaviour.m_destroying) {
            behaviour.m_enabledCalled = true;
            behaviour.OnEnable();
        }
    }
}

void World::OnActiveChanged(const std::vector<SceneObject*>& changed) {
    for (SceneObject* o : changed) {
        if (o->ActiveInHierarchy()) {
            for (std::size_t i = 0; i < o->m_behaviours.size(); ++i) Awaken(*o->m_behaviours[i]);
        }
    }
    for (SceneObject* o : changed) {
        for (std::size_t i = 0; i < o->m_behaviours.size(); ++i) {
            Behaviour& b = *o->m_behaviours[i];
            if (b.m_destroying || !b.m_awoken) continue;
            bool shouldBeEnabled = o->ActiveInHierarchy() && b.m_enabled;
            if (shouldBeEnabled && !b.m_enabledCalled) {
                b.m_enabledCalled = true;
                b.OnEnable();
            } else if (!shouldBeEnabled && b.m_enabledCalled) {
                b.m_enabledCalled = false;
                b.OnDisable();
            }
        }
    }
}

void World::OnBehaviourEnabledChanged(Behaviour& b) {
    if (b.m_destroying) return;
    if (b.Object().ActiveInHierarchy()) Awaken(b);
    if (!b.m_awoken) return;
    bool shouldBeEnabled = b.Object().ActiveInHierarchy() && b.m_enabled;
    if (shouldBeEnabled && !b.m_enabledCalled) {
        b.m_enabledCalled = true;
        b.OnEnable();
    } else if (!shouldBeEnabled && b.m_enabledCalled) {
        b.m_enabledCalled = false;
        b.OnDisable();
    }
    MarkVisualDirty();
}

void World::QueueDestroy(SceneObject& object) { m_destroyObjects.emplace_back(&object); }

void World::QueueDestroy(Behaviour& behaviour) { m_destroyBehaviours.emplace_back(&behaviour); }

void World::StartTask(Behaviour& owner, Task task) {
    if (!task.Valid()) return;
    task.Resume();  // runs at once up to its first wait
    if (task.Done()) return;
    m_tasks.push_back({Handle<Behaviour>(&owner), &owner, std::move(task)});
}

void World::StopTasks(const Behaviour& owner) {
    for (TaskEntry& t : m_tasks)
        if (t.ownerKey == &owner) t.task.Reset();
}

void World::RunTasks(bool endOfFrame, float dt) {
    std::size_t count = m_tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        TaskEntry& entry = m_tasks[i];
        if (entry.task.Done()) continue;
        Behaviour* owner = entry.owner.Get();
        if (!owner || owner->IsDestroying()) {
            entry.task.Reset();
            continue;
        }
        bool ready = endOfFrame ? entry.task.Waiting() == Task::WaitKind::EndOfFrame : entry.task.ReadyAfter(dt);
        if (!ready) continue;
        // Resuming may start new tasks and grow the list; move the task out while it runs.
        Task running = std::move(entry.task);
        running.Resume();
        if (!running.Done()) m_tasks[i].task = std::move(running);
    }
    std::erase_if(m_tasks, [](const TaskEntry& t) { return t.task.Done(); });
}

void World::Step(float dt) {
    s_current = this;
    ++m_frame;
    Task::s_currentFrame = m_frame;
    m_dt = dt;
    m_time += dt;

    m_keys.BeginFrame();
    m_pointers.Dispatch();

    // Start for everything that has not started yet, then Update, over the behaviours that
    // exist at the start of the frame; newcomers join in the next frame.
    m_frameBehaviours.assign(m_behaviours.begin(), m_behaviours.end());
    for (Behaviour* b : m_frameBehaviours) {
        if (!b->m_started && !b->m_destroying && b->IsActiveAndEnabled() && b->m_awoken) {
            b->m_started = true;
            b->Start();
        }
    }
    for (Behaviour* b : m_frameBehaviours) {
        if (b->m_started && !b->m_destroying && b->IsActiveAndEnabled()) b->Update(dt);
    }

    RunTasks(false, dt);
    if (m_render) m_render();
    RunTasks(true, dt);
    FlushDestroyed();
    m_scenes->ProcessPendingLoad();
    FlushDestroyed();
}

void World::Unregister(Behaviour& behaviour) {
    behaviour.m_destroying = true;
    m_behavioursRemoved = true;
    StopTasks(behaviour);
}

void World::CompactBehaviours() {
    // Must run before the behaviours are freed: it reads their flags.
    if (!m_behavioursRemoved) return;
    std::erase_if(m_behaviours, [](const Behaviour* b) { return b->m_destroying; });
    m_behavioursRemoved = false;
}

void World::DestroyNow(SceneObject& object) {
    // OnDestroy for the whole subtree (children first), then free it.
    std::vector<SceneObject*> order;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        o->m_destroying = true;
        for (auto& c : o->m_children) stack.push_back(c.get());
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        for (auto& b : (*it)->m_behaviours) {
            if (b->m_enabledCalled) {
                b->m_enabledCalled = false;
                b->OnDisable();
            }
            if (b->m_awoken) b->OnDestroy();
            Unregister(*b);
        }
    }
    CompactBehaviours();
    std::unique_ptr<SceneObject> owned = object.DetachFromParent();
    if (owned) owned->SetLiveRecursive(false);
    MarkVisualDirty();
    // owned goes out of scope here: handles to anything in the subtree now read none.
}

void World::FlushDestroyed() {
    while (!m_destroyBehaviours.empty() || !m_destroyObjects.empty()) {
        auto behaviours = std::move(m_destroyBehaviours);
        m_destroyBehaviours.clear();
        for (Handle<Behaviour>& h : behaviours) {
            Behaviour* b = h.Get();
            if (!b) continue;
            SceneObject& o = b->Object();
            if (b->m_enabledCalled) {
                b->m_enabledCalled = false;
                b->OnDisable();
            }
            if (b->m_awoken) b->OnDestroy();
            Unregister(*b);
            CompactBehaviours();
            std::erase_if(o.m_behaviours, [b](const std::unique_ptr<Behaviour>& p) { return p.get() == b; });
            MarkVisualDirty();
        }
        auto objects = std::move(m_destroyObjects);
        m_destroyObjects.clear();
        for (Handle<SceneObject>& h : objects)
            if (SceneObject* o = h.Get()) DestroyNow(*o);
    }
    CompactBehaviours();
}

}  // namespace Velmora::Platform
