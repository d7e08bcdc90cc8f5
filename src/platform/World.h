#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AppLeave.h"
#include "platform/Handle.h"
#include "platform/KeyState.h"
#include "platform/PointerInput.h"
#include "platform/SceneObject.h"
#include "platform/Task.h"
#include "platform/Vector2.h"

namespace Velmora::Platform {

class GameContext;
class SceneManager;
class Texture2D;

// The running game world: the live scene graph, the frame loop, tasks, input and time.
// Its services (types, sprites, sound, files, links) belong to a game context: the one it
// is given, or a fresh one of its own. Making or stepping a world makes its context current.
class World {
public:
    // A world with a fresh context of its own (tests, tools).
    World();
    explicit World(GameContext& context);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameContext& Context() const { return m_context; }

    // --- scene graph ---
    // A new live object, a root when parent is null.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // A new object that is not live (loader output, template prototypes).
    std::unique_ptr<SceneObject> CreateDetached(std::string name);
    // Makes a detached subtree live under parent (a root when null): behaviours awake in
    // hierarchy order. Returns the attached root.
    SceneObject* Attach(std::unique_ptr<SceneObject> subtree, SceneObject* parent = nullptr);
    // Deep copy of a subtree (live or not) with its behaviours' fields; references inside the
    // copied subtree point at the copies. Live under parent unless detached is asked for.
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    std::unique_ptr<SceneObject> CopyDetached(const SceneObject& original);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return m_roots; }
    SceneObject* FindRoot(std::string_view name) const;
    // "Canvas/Main/Cup": a root by name, then descendants by name.
    SceneObject* FindByPath(std::string_view path) const;
    // Every live root that does not survive scene loads is destroyed at once (OnDisable and
    // OnDestroy run now); safe in the middle of a frame.
    void DestroySceneObjects();
    std::size_t LiveObjectCount() const;

    // --- frame loop ---
    // One frame: input, behaviour updates, resumed tasks, render, end-of-frame tasks,
    // deferred destruction, then a pending scene load.
    void Step(float dt);
    long long FrameCount() const { return m_frame; }
    float DeltaTime() const { return m_dt; }
    double Time() const { return m_time; }
    void SetRenderCallback(std::function<void()> render) { m_render = std::move(render); }
    // Ends the run after the current frame (window close, script "quit").
    void RequestQuit() { m_quit = true; }
    bool QuitRequested() const { return m_quit; }

    // --- app lifecycle ---
    // Tells every started behaviour that is not being destroyed, in the order they came, that
    // the player may be leaving the app (Behaviour::OnAppLeave). Not from inside a frame.
    void NotifyAppLeave(AppLeave why);
    // The window's focus; a loss is told as AppLeave::FocusLost, once until it comes back.
    void SetFocused(bool focused);
    bool Focused() const { return m_focused; }

    // --- tasks ---
    // Tasks resume in the order they were started. A task started while tasks are being
    // resumed waits for the next task phase (or this frame's end-of-frame phase).
    void StartTask(Behaviour& owner, Task task);
    // Stops at once; a task may stop its own owner's tasks, itself included.
    void StopTasks(const Behaviour& owner);
    // Tasks still to be resumed.
    std::size_t TaskCount() const;

    // --- input and screen ---
    PointerInput& Pointers() { return m_pointers; }
    KeyState& Keys() { return m_keys; }
    Vector2 ScreenSize() const { return m_screenSize; }
    // Re-lays every root against the new size at once, canvas roots through their scaler.
    void SetScreenSize(Vector2 size);

    SceneManager& Scenes() { return *m_scenes; }

    // Reads the whole screen as last drawn into a picture (for photos of what a child made);
    // valid from the end-of-frame phase on. False when nothing draws this world.
    bool ReadScreen(Texture2D& out) const { return m_screenReader && m_screenReader(out); }
    void SetScreenReader(std::function<bool(Texture2D&)> reader) { m_screenReader = std::move(reader); }

    // Counts changes that may alter what is drawn; the renderer skips unchanged frames.
    void MarkVisualDirty() { ++m_visualVersion; }
    unsigned long long VisualVersion() const { return m_visualVersion; }

    // Hooks from scene objects and behaviours.
    void OnBehaviourAdded(Behaviour& behaviour);
    void OnActiveChanged(const std::vector<SceneObject*>& changed);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Behaviour& behaviour);

private:
    friend class SceneObject;

    struct TaskEntry {
        Handle<Behaviour> owner;
        const Behaviour* ownerKey;
        Task task;
        bool running = false;  // its coroutine is executing; task is moved out meanwhile
        bool stopped = false;  // stopped while running: dropped when it suspends
    };

    // Either a context of its own or a shared one.
    World(std::unique_ptr<GameContext> own, GameContext* shared);

    void AwakeSubtree(SceneObject& root);
    void Awaken(Behaviour& behaviour);
    // Calls OnEnable or OnDisable when the behaviour's enabled-and-active state changed.
    void SyncEnabled(Behaviour& behaviour);
    void RunTasks(bool endOfFrame, float dt);
    void FlushDestroyed();
    void DestroyNow(SceneObject& object);
    // OnDisable and OnDestroy (once), then unregistered. False when a hook freed the behaviour.
    bool RunDestroyHooks(Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);
    void CompactBehaviours();

    // Declared first, so that a context of the world's own outlives everything in it.
    std::unique_ptr<GameContext> m_ownContext;
    GameContext& m_context;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
    std::vector<Behaviour*> m_behaviours;  // live behaviours in the order they came
    std::vector<Behaviour*> m_frameBehaviours;
    std::vector<Behaviour*> m_startQueue;  // awoken, not started yet, in the order they awoke
    std::vector<Handle<SceneObject>> m_destroyObjects;
    std::vector<Handle<Behaviour>> m_destroyBehaviours;
    std::vector<TaskEntry> m_tasks;
    bool m_behavioursRemoved = false;
    bool m_updating = false;  // m_frameBehaviours is being walked
    PointerInput m_pointers;
    KeyState m_keys;
    std::unique_ptr<SceneManager> m_scenes;
    std::function<void()> m_render;
    std::function<bool(Texture2D&)> m_screenReader;
    Vector2 m_screenSize{1080, 1920};
    long long m_frame = 0;
    float m_dt = 0.0f;
    double m_time = 0.0;
    bool m_quit = false;
    bool m_focused = true;
    unsigned long long m_visualVersion = 1;
};

}  // namespace Velmora::Platform
