#include "platform/World.h"

#include <algorithm>
#include <initializer_list>

#include "platform/AudioOutput.h"
#include "platform/CanvasScaler.h"
#include "platform/DebugCheck.h"
#include "platform/GameContext.h"
#include "platform/HttpClient.h"
#include "platform/ObjectCopier.h"
#include "platform/SceneManager.h"

namespace Velmora::Platform {

namespace {
// For the checks before a behaviour is freed: whether any of the world's lists still holds it.
[[maybe_unused]] bool Listed(const Behaviour& b,
                             std::initializer_list<const std::vector<Behaviour*>*> lists) {
    for (const std::vector<Behaviour*>* list : lists)
        if (list && std::find(list->begin(), list->end(), &b) != list->end()) return true;
    return false;
}
}  // namespace

World::World() : World(std::make_unique<GameContext>(), nullptr) {}

World::World(GameContext& context) : World(nullptr, &context) {}

World::World(std::unique_ptr<GameContext> own, GameContext* shared)
    : m_ownContext(std::move(own)),
      m_context(shared ? *shared : *m_ownContext),
      m_pointers(*this),
      m_scenes(std::make_unique<SceneManager>(*this)) {
    m_context.MakeCurrent();
    m_behaviours.reserve(1024);
    m_frameBehaviours.reserve(1024);
    m_startQueue.reserve(1024);
}

World::~World() {
    m_tasks.clear();
    for (auto& root : m_roots) root->SetLiveRecursive(false);
    m_roots.clear();
    m_scenes.reset();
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
    raw->RefreshDestroying(parent && parent->IsDestroying());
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
    // Handles: a hook of one doomed root may take others with it.
    std::vector<Handle<SceneObject>> doomed;
    for (auto& r : m_roots)
        if (!r->SurvivesSceneLoad()) doomed.emplace_back(r.get());
    for (Handle<SceneObject>& h : doomed)
        if (SceneObject* o = h.Get()) DestroyNow(*o);
}

void World::SetScreenSize(Vector2 size) {
    if (size == m_screenSize) return;
    m_screenSize = size;
    for (auto& r : m_roots) r->Rect().Invalidate();
    // Canvases follow at once rather than at their scaler's next update, so nothing in
    // between reads a layout made for the old screen.
    for (std::size_t i = 0; i < m_roots.size(); ++i) {
        CanvasScaler* scaler = m_roots[i]->GetBehaviour<CanvasScaler>();
        if (scaler && scaler->HasAwoken() && scaler->IsActiveAndEnabled()) scaler->Refresh();
    }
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
        for (std::size_t i = 0; i < o->m_behaviours.size(); ++i) SyncEnabled(*o->m_behaviours[i]);
}

void World::SyncEnabled(Behaviour& b) {
    if (b.m_destroying || !b.m_awoken) return;
    bool shouldBeEnabled = b.m_enabled && b.Object().ActiveInHierarchy();
    if (shouldBeEnabled == b.m_enabledCalled) return;
    b.m_enabledCalled = shouldBeEnabled;
    if (shouldBeEnabled) b.OnEnable();
    else b.OnDisable();
}

void World::Awaken(Behaviour& b) {
    if (b.m_awoken || b.m_destroying) return;
    b.m_awoken = true;
    // Only what has awoken can start; behaviours on objects that stay inactive never queue.
    m_startQueue.push_back(&b);
    b.Awake();
}

void World::OnBehaviourAdded(Behaviour& behaviour) {
    m_behaviours.push_back(&behaviour);
    if (behaviour.Object().ActiveInHierarchy()) {
        Awaken(behaviour);
        SyncEnabled(behaviour);
    }
}

void World::OnActiveChanged(const std::vector<SceneObject*>& changed) {
    for (SceneObject* o : changed) {
        if (o->ActiveInHierarchy()) {
            for (std::size_t i = 0; i < o->m_behaviours.size(); ++i) Awaken(*o->m_behaviours[i]);
        }
    }
    for (SceneObject* o : changed)
        for (std::size_t i = 0; i < o->m_behaviours.size(); ++i) SyncEnabled(*o->m_behaviours[i]);
    // An object that goes inactive stops its behaviours' tasks, as the framework expects.
    if (m_tasks.empty()) return;
    for (SceneObject* o : changed)
        if (!o->ActiveInHierarchy())
            for (std::size_t i = 0; i < o->m_behaviours.size(); ++i) StopTasks(*o->m_behaviours[i]);
}

void World::OnBehaviourEnabledChanged(Behaviour& b) {
    if (b.m_destroying) return;
    if (b.Object().ActiveInHierarchy()) Awaken(b);
    SyncEnabled(b);
    MarkVisualDirty();
}

void World::QueueDestroy(SceneObject& object) { m_destroyObjects.emplace_back(&object); }

void World::QueueDestroy(Behaviour& behaviour) { m_destroyBehaviours.emplace_back(&behaviour); }

void World::StartTask(Behaviour& owner, Task task) {
    if (!task.Valid()) return;
    // Its entry comes first, so that it keeps its place in the start order and can be stopped
    // while it runs up to its first wait.
    m_tasks.push_back({Handle<Behaviour>(&owner), &owner, Task{}, true, false});
    std::size_t index = m_tasks.size() - 1;
    task.Resume(m_frame);
    VELMORA_CHECK(index < m_tasks.size() && m_tasks[index].ownerKey == &owner,
                  "a task's entry keeps its place while the task runs up to its first wait");
    TaskEntry& entry = m_tasks[index];
    VELMORA_CHECK(entry.running && !entry.task.Valid(), "a running task's entry stays empty until it waits");
    entry.running = false;
    if (!task.Done() && !entry.stopped) {
        entry.task = std::move(task);
    } else if (index + 1 == m_tasks.size()) {
        m_tasks.pop_back();  // later entries would shift; those are swept by RunTasks
    }
}

void World::StopTasks(const Behaviour& owner) {
    // Indexed: destroying a coroutine frame runs its locals' destructors, which may start tasks.
    for (std::size_t i = 0; i < m_tasks.size(); ++i) {
        if (m_tasks[i].ownerKey != &owner || m_tasks[i].stopped) continue;
        m_tasks[i].stopped = true;
        Task doomed = std::move(m_tasks[i].task);
    }
}

std::size_t World::TaskCount() const {
    std::size_t n = 0;
    for (const TaskEntry& t : m_tasks)
        if (t.running || !t.task.Done()) ++n;
    return n;
}

void World::RunTasks(bool endOfFrame, float dt) {
    // A phase inside a running task would sweep entries that the running one still indexes.
    VELMORA_CHECK(std::none_of(m_tasks.begin(), m_tasks.end(), [](const TaskEntry& t) { return t.running; }),
                  "task phases do not nest: no task is running when one begins");
    std::size_t count = m_tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        TaskEntry& entry = m_tasks[i];
        VELMORA_CHECK(!entry.stopped || entry.task.Done(), "a stopped task keeps no coroutine");
        if (entry.task.Done()) continue;
        Behaviour* owner = entry.owner.Get();
        if (!owner || owner->IsDestroying()) {
            entry.stopped = true;
            Task doomed = std::move(entry.task);
            continue;
        }
        bool ready = endOfFrame ? entry.task.Waiting() == Task::WaitKind::EndOfFrame : entry.task.ReadyAfter(dt, m_frame);
        if (!ready) continue;
        // Resuming may start new tasks and grow the list; move the task out while it runs.
        Task running = std::move(entry.task);
        entry.running = true;
        running.Resume(m_frame);
        VELMORA_CHECK(i < m_tasks.size(), "the task list only grows during a task phase");
        TaskEntry& after = m_tasks[i];
        VELMORA_CHECK(after.running && !after.task.Valid(),
                      "a running task's entry stays empty until it waits");
        after.running = false;
        if (!running.Done() && !after.stopped) after.task = std::move(running);
    }
    std::erase_if(m_tasks, [](const TaskEntry& t) { return !t.running && t.task.Done(); });
}

void World::Step(float dt) {
    m_context.MakeCurrent();
    ++m_frame;
    m_dt = dt;
    m_time += dt;
    // Simulated sound plays for exactly as long as the frames say.
    m_context.Audio().AdvanceTime(dt);

    m_keys.BeginFrame();
    m_pointers.Dispatch();

    // Start for everything that has not started yet, then Update, over the behaviours that
    // exist at the start of the frame; newcomers join in the next frame. Anything destroyed at
    // once meanwhile (a scene cleared mid-frame) is nulled out of the list before it is freed.
    m_frameBehaviours.assign(m_behaviours.begin(), m_behaviours.end());
    m_updating = true;
    // Only what has not started is visited: an idle frame must not touch every behaviour twice.
    if (std::size_t pending = m_startQueue.size()) {
        for (std::size_t i = 0; i < pending; ++i) {
            Behaviour* b = m_startQueue[i];
            if (b && !b->m_started && b->m_awoken && !b->m_destroying && !b->m_object->m_destroying &&
                b->IsActiveAndEnabled()) {
                b->m_started = true;
                b->Start();
            }
        }
        // Disabled or inactive ones wait on; those registered meanwhile start next frame.
        std::erase_if(m_startQueue, [](const Behaviour* b) { return !b || b->m_started || b->m_destroying; });
    }
    for (Behaviour* b : m_frameBehaviours) {
        if (b && b->m_started && !b->m_destroying && !b->m_object->m_destroying && b->IsActiveAndEnabled())
            b->Update(dt);
    }
    m_updating = false;

    // Web requests that are over finish now, so that a task waiting on one resumes this frame.
    m_context.Http().Poll();
    RunTasks(false, dt);
    if (m_render) m_render();
    RunTasks(true, dt);
    FlushDestroyed();
    m_scenes->ProcessPendingLoad();
    FlushDestroyed();
}

void World::NotifyAppLeave(AppLeave why) {
    m_context.MakeCurrent();
    // Handles: a hook may destroy behaviours that are still to hear it. Behaviours added by a
    // hook have not started and are not told. Rare enough to allocate.
    std::vector<Handle<Behaviour>> listeners;
    listeners.reserve(m_behaviours.size());
    for (Behaviour* b : m_behaviours)
        if (b->m_started && !b->m_destroying) listeners.emplace_back(b);
    for (Handle<Behaviour>& h : listeners) {
        Behaviour* b = h.Get();
        if (b && !b->m_destroying && !b->m_object->m_destroying) b->OnAppLeave(why);
    }
}

void World::SetFocused(bool focused) {
    if (focused == m_focused) return;
    m_focused = focused;
    if (!focused) NotifyAppLeave(AppLeave::FocusLost);
}

void World::Unregister(Behaviour& behaviour) {
    behaviour.m_destroying = true;
    m_behavioursRemoved = true;
    StopTasks(behaviour);
}

void World::CompactBehaviours() {
    // Must run before the behaviours are freed: it reads their flags.
    if (!m_behavioursRemoved) return;
    auto destroying = [](const Behaviour* b) { return b && b->m_destroying; };
    std::erase_if(m_behaviours, destroying);
    // Lists being walked keep their length: entries are nulled, and swept later.
    if (m_updating) {
        std::replace_if(m_frameBehaviours.begin(), m_frameBehaviours.end(), destroying, nullptr);
        std::replace_if(m_startQueue.begin(), m_startQueue.end(), destroying, nullptr);
    } else {
        std::erase_if(m_startQueue, [](const Behaviour* b) { return !b || b->m_destroying; });
    }
    m_behavioursRemoved = false;
}

bool World::RunDestroyHooks(Behaviour& b) {
    if (b.m_destroyHooksRun) return true;
    b.m_destroyHooksRun = true;
    Handle<Behaviour> alive(&b);
    if (b.m_enabledCalled) {
        b.m_enabledCalled = false;
        b.OnDisable();
    }
    if (alive && b.m_awoken) b.OnDestroy();
    if (!alive) return false;
    Unregister(b);
    return true;
}

void World::DestroyNow(SceneObject& object) {
    // OnDisable and OnDestroy for the whole subtree (children first), then free it. Hooks may
    // add objects or behaviours to the dying subtree: passes repeat until nothing is new, so
    // that nothing freed stays registered.
    Handle<SceneObject> root(&object);
    std::vector<SceneObject*> order;
    std::vector<SceneObject*> stack;
    for (bool found = true; found;) {
        found = false;
        order.clear();
        stack.assign(1, &object);
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            order.push_back(o);
            o->m_destroying = true;
            for (auto& c : o->m_children) stack.push_back(c.get());
        }
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            SceneObject* o = *it;
            for (std::size_t i = 0; i < o->m_behaviours.size(); ++i) {
                Behaviour& b = *o->m_behaviours[i];
                if (b.m_destroyHooksRun) continue;
                found = true;
                // A hook that clears the scene at once takes this subtree with it.
                if (!RunDestroyHooks(b) || !root) return;
            }
        }
    }
    // A hook that cleared the scene at once brought us here while its own behaviour is still
    // in that hook, not unregistered yet: it is freed with the rest all the same.
    for (SceneObject* o : order)
        for (const auto& b : o->m_behaviours)
            if (!b->m_destroying || !m_behavioursRemoved) Unregister(*b);
    CompactBehaviours();
    // order is the whole subtree as the last pass found it, and no hook has run since.
    // The frame's list counts only while it is being walked; otherwise it holds last frame's.
    [[maybe_unused]] const std::initializer_list<const std::vector<Behaviour*>*> registered = {
        &m_behaviours, &m_startQueue, m_updating ? &m_frameBehaviours : nullptr};
    [[maybe_unused]] auto tornDown = [&registered](const SceneObject* o) {
        for (const auto& b : o->m_behaviours)
            if (!b->m_destroyHooksRun || b->m_enabledCalled || Listed(*b, registered)) return false;
        return true;
    };
    VELMORA_CHECK(std::all_of(order.begin(), order.end(), tornDown),
                  "OnDisable and OnDestroy have run for a subtree and it is unregistered before it is freed");
    std::unique_ptr<SceneObject> owned = object.DetachFromParent();
    if (owned) owned->SetLiveRecursive(false);
    MarkVisualDirty();
    // owned goes out of scope here: handles to anything in the subtree now read none.
}

void World::FlushDestroyed() {
    while (!m_destroyBehaviours.empty() || !m_destroyObjects.empty()) {
        auto behaviours = std::move(m_destroyBehaviours);
        m_destroyBehaviours.clear();
        for (Handle<Behaviour>& h : behaviours)
            if (Behaviour* b = h.Get()) RunDestroyHooks(*b);
        // One compaction for all of them, before any is freed.
        CompactBehaviours();
        for (Handle<Behaviour>& h : behaviours) {
            Behaviour* b = h.Get();
            if (!b) continue;
            VELMORA_CHECK(b->m_destroyHooksRun && !b->m_enabledCalled,
                          "OnDisable and OnDestroy have run before a behaviour is freed");
            VELMORA_CHECK(
                !Listed(*b, {&m_behaviours, &m_startQueue, m_updating ? &m_frameBehaviours : nullptr}),
                "a behaviour is unregistered before it is freed");
            SceneObject& o = b->Object();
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
