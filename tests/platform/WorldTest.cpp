/*
 * Checks the order and timing of the hooks a World calls on its behaviours, and when destroyed
 * objects and the handles to them disappear. Recorder appends a line for each hook to the
 * fixture's list, and its callbacks create, destroy or clear things from inside a hook; the tests
 * step a frame and compare the list. Awake and OnEnable run as soon as an object is live and
 * active, Start and Update follow in the next Step, and Destroy takes effect when the frame ends.
 * DestroySceneObjects is the exception and works at once.
 */
#include "platform/GameContext.h"
#include "platform/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Velmora::Platform {
namespace {

using Lines = std::vector<std::string>;

// Writes "tag:Hook" for every hook into a shared list; the callbacks script what it does.
class Recorder : public Behaviour {
public:
    using Action = std::function<void(Recorder&)>;

    Recorder(Lines* log, std::string tag) : m_log(log), m_tag(std::move(tag)) {}

    Action onAwake, onStart, onUpdate, onDestroy;

    void Awake() override { Hook("Awake", onAwake); }
    void OnEnable() override { Hook("OnEnable", {}); }
    void OnDisable() override { Hook("OnDisable", {}); }
    void Start() override { Hook("Start", onStart); }
    void Update(float) override { Hook("Update", onUpdate); }
    void OnDestroy() override { Hook("OnDestroy", onDestroy); }

private:
    // Logs before it runs the action, so whatever the action sets off appears after the hook
    // itself, as in "spawner:Update" followed by "late:Awake".
    void Hook(const char* name, const Action& action) {
        m_log->push_back(m_tag + ":" + name);
        // A copy, so that an action may replace itself.
        if (Action run = action) run(*this);
    }

    Lines* m_log;
    std::string m_tag;
};

class WorldTest : public ::testing::Test {
protected:
    // Steps one frame and returns what was logged during it.
    Lines Frame() {
        // Drops lines logged between frames, so call Take first when they matter.
        m_log.clear();
        m_world.Step(0.1f);
        return Take();
    }
    Lines Take() {
        Lines out = std::move(m_log);
        // A moved-from vector holds an unspecified value, so it is cleared before the next hook
        // appends to it.
        m_log.clear();
        return out;
    }
    // On a live, active object this already logs Awake and OnEnable; the object owns the recorder,
    // and the pointer is good until the recorder is destroyed.
    Recorder* Add(SceneObject* o, const std::string& tag) { return o->AddBehaviour<Recorder>(&m_log, tag); }

    World m_world;
    Lines m_log;
};

TEST_F(WorldTest, HooksRunInOrder) {
    SceneObject* o = m_world.CreateObject("O");
    Recorder* r = Add(o, "r");
    EXPECT_EQ(Take(), (Lines{"r:Awake", "r:OnEnable"}));
    EXPECT_TRUE(r->HasAwoken());
    EXPECT_FALSE(r->HasStarted());
    EXPECT_EQ(Frame(), (Lines{"r:Start", "r:Update"}));
    EXPECT_TRUE(r->HasStarted());
    EXPECT_EQ(Frame(), (Lines{"r:Update"}));
    o->Destroy();
    // Destroy only marks the object; its hooks wait for the end of the next frame.
    EXPECT_EQ(Take(), Lines{});
    // Something on its way out gets no more updates.
    EXPECT_EQ(Frame(), (Lines{"r:OnDisable", "r:OnDestroy"}));
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(WorldTest, AttachAwakesTheWholeSubtreeThenEnablesIt) {
    auto p = m_world.CreateDetached("P");
    Recorder* rp = Add(p.get(), "p");
    SceneObject* c = p->AddChild(m_world.CreateDetached("C"));
    Add(c, "c");
    EXPECT_EQ(Take(), Lines{});  // not live: no hooks
    EXPECT_FALSE(rp->HasAwoken());
    // The awakes go through the whole subtree before the first OnEnable, so an OnEnable can count
    // on every behaviour in the subtree having awoken.
    m_world.Attach(std::move(p));
    EXPECT_EQ(Take(), (Lines{"p:Awake", "c:Awake", "p:OnEnable", "c:OnEnable"}));
    EXPECT_EQ(Frame(), (Lines{"p:Start", "c:Start", "p:Update", "c:Update"}));
}

TEST_F(WorldTest, ObjectsCreatedInactiveAwakeWhenActivated) {
    auto o = m_world.CreateDetached("O");
    // Inactive before it is attached; attaching it active would run the hooks at once.
    o->SetActive(false);
    Add(o.get(), "o");
    SceneObject* k = o->AddChild(m_world.CreateDetached("K"));
    Add(k, "k");
    SceneObject* live = m_world.Attach(std::move(o));
    // A child created live under the inactive object waits as well.
    Add(m_world.CreateObject("Late", live), "late");
    EXPECT_EQ(Take(), Lines{});
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_EQ(Frame(), Lines{});

    // Activation catches up on what attaching skipped, for the child that came in with the object
    // and the one added later alike.
    live->SetActive(true);
    EXPECT_EQ(Take(),
              (Lines{"o:Awake", "k:Awake", "late:Awake", "o:OnEnable", "k:OnEnable", "late:OnEnable"}));
    EXPECT_EQ(Frame(), (Lines{"o:Start", "k:Start", "late:Start", "o:Update", "k:Update", "late:Update"}));
}

TEST_F(WorldTest, SetActiveDisablesAndEnables) {
    SceneObject* parent = m_world.CreateObject("P");
    SceneObject* child = m_world.CreateObject("C", parent);
    Add(parent, "p");
    Add(child, "c");
    Take();
    // Uses up Start, so that the frames below show updates alone.
    Frame();

    child->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"c:OnDisable"}));
    EXPECT_EQ(Frame(), (Lines{"p:Update"}));
    child->SetActive(false);  // no change, no hook
    EXPECT_EQ(Take(), Lines{});
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"p:OnDisable"}));  // the child was off already
    // The child's own flag is on again, but hooks follow the state of the whole parent chain, so
    // OnEnable waits for the parent.
    child->SetActive(true);
    EXPECT_EQ(Take(), Lines{});  // still inactive in the hierarchy
    EXPECT_EQ(Frame(), Lines{});
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"p:OnEnable", "c:OnEnable"}));  // no second Awake
    EXPECT_EQ(Frame(), (Lines{"p:Update", "c:Update"}));     // no second Start
}

TEST_F(WorldTest, EnabledFlagControlsStartAndUpdate) {
    SceneObject* o = m_world.CreateObject("O");
    Recorder* r = Add(o, "r");
    // The recorder was enabled on creation, so OnEnable has already run and is paired with
    // OnDisable before Start ever happens.
    r->SetEnabled(false);
    EXPECT_EQ(Take(), (Lines{"r:Awake", "r:OnEnable", "r:OnDisable"}));
    EXPECT_EQ(Frame(), Lines{});  // Start waits until it is enabled
    EXPECT_FALSE(r->IsActiveAndEnabled());
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Lines{"r:OnEnable"}));
    EXPECT_EQ(Frame(), (Lines{"r:Start", "r:Update"}));

    // Disabled on an inactive object: Awake still runs on activation, OnEnable does not.
    auto d = m_world.CreateDetached("D");
    d->SetActive(false);
    Recorder* rd = Add(d.get(), "d");
    rd->SetEnabled(false);
    SceneObject* dl = m_world.Attach(std::move(d));
    dl->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"d:Awake"}));
}

TEST_F(WorldTest, HandlesReadNoneOnlyAfterTheFrameEnds) {
    SceneObject* victim = m_world.CreateObject("Victim");
    SceneObject* child = m_world.CreateObject("Child", victim);
    Recorder* rv = Add(victim, "v");
    Add(child, "c");
    SceneObject* killerObject = m_world.CreateObject("Killer");
    Recorder* killer = Add(killerObject, "killer");
    Recorder* watcher = Add(m_world.CreateObject("Watcher"), "watcher");
    Handle<SceneObject> hVictim(victim), hChild(child);
    Handle<Behaviour> hBehaviour(rv);
    Handle<Recorder> hKiller(killer);
    Frame();

    int watched = 0;
    // killer is updated before watcher, since it was created first, so the watcher looks at the
    // handles later in the same frame.
    killer->onUpdate = [&](Recorder&) {
        victim->Destroy();
        killer->Destroy();
        EXPECT_TRUE(hVictim && hChild && hBehaviour && hKiller);
    };
    watcher->onUpdate = [&](Recorder& self) {
        // Clears its own script so the checks run once; Hook holds a copy, which keeps this
        // closure alive until it returns.
        self.onUpdate = {};
        ++watched;
        EXPECT_EQ(hVictim.Get(), victim);
        EXPECT_EQ(hChild.Get(), child);
        EXPECT_EQ(hBehaviour.Get(), rv);
        EXPECT_TRUE(hVictim->IsDestroying());
        EXPECT_TRUE(hKiller->IsDestroying());
    };
    Lines frame = Frame();
    EXPECT_EQ(watched, 1);
    EXPECT_FALSE(hVictim);
    EXPECT_FALSE(hChild);
    EXPECT_FALSE(hBehaviour);
    EXPECT_FALSE(hKiller);
    EXPECT_EQ(hVictim.Get(), nullptr);
    EXPECT_EQ(hVictim, Handle<SceneObject>());  // dead handles equal none
    // Only the killer behaviour was destroyed, so its object stays, along with the watcher's: two
    // roots.
    EXPECT_TRUE(killerObject->Behaviours().empty());
    EXPECT_EQ(m_world.Roots().size(), 2u);
    EXPECT_EQ(m_world.LiveObjectCount(), 2u);
    // Children go first; each behaviour is disabled before it is destroyed.
    ASSERT_GE(frame.size(), 6u);
    // The killer's hooks come first although the victim was destroyed before it: behaviours
    // destroyed on their own go ahead of whole objects.
    EXPECT_EQ(Lines(frame.end() - 6, frame.end()),
              (Lines{"killer:OnDisable", "killer:OnDestroy", "c:OnDisable", "c:OnDestroy", "v:OnDisable",
                     "v:OnDestroy"}));
    EXPECT_EQ(Frame(), (Lines{"watcher:Update"}));
}

TEST_F(WorldTest, ObjectThatNeverAwokeGetsNoOnDestroy) {
    auto o = m_world.CreateDetached("O");
    o->SetActive(false);
    Add(o.get(), "o");
    SceneObject* live = m_world.Attach(std::move(o));
    Handle<SceneObject> h(live);
    // The handle stays valid until the frame ends, as for an awake object; without an Awake there
    // is no OnDisable or OnDestroy to match.
    live->Destroy();
    EXPECT_TRUE(h);
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_FALSE(h);
}

TEST_F(WorldTest, BehavioursCreatedDuringAnUpdateStartNextFrame) {
    SceneObject* host = m_world.CreateObject("Host");
    Recorder* spawner = Add(host, "spawner");
    Take();
    Frame();
    spawner->onUpdate = [&](Recorder& self) {
        // Without this the spawner would add two more behaviours in the next frame.
        self.onUpdate = {};
        Add(host, "late");
        Add(m_world.CreateObject("New"), "new");
    };
    EXPECT_EQ(Frame(), (Lines{"spawner:Update", "late:Awake", "late:OnEnable", "new:Awake", "new:OnEnable"}));
    // All pending starts run before the first update, so the new behaviours start ahead of the
    // spawner's update.
    EXPECT_EQ(Frame(), (Lines{"late:Start", "new:Start", "spawner:Update", "late:Update", "new:Update"}));
}

TEST_F(WorldTest, BehaviourCreatedDuringStartStartsNextFrame) {
    SceneObject* host = m_world.CreateObject("Host");
    Recorder* r = Add(host, "r");
    // Added in the middle of the start phase: the newcomer awakes at once but must not join the
    // phase in progress, nor be updated in that frame.
    r->onStart = [&](Recorder&) { Add(host, "late"); };
    Take();
    EXPECT_EQ(Frame(), (Lines{"r:Start", "late:Awake", "late:OnEnable", "r:Update"}));
    EXPECT_EQ(Frame(), (Lines{"late:Start", "r:Update", "late:Update"}));
}

TEST_F(WorldTest, DestroySceneObjectsSparesSurvivors) {
    SceneObject* keep = m_world.CreateObject("Keep");
    SceneObject* keepChild = m_world.CreateObject("KeepChild", keep);
    // The mark is set on the child, yet its root is spared with it, since destroying the root
    // would take the child along.
    keepChild->MarkSurviveSceneLoad();
    Add(keepChild, "keep");
    SceneObject* gone = m_world.CreateObject("Gone");
    SceneObject* goneChild = m_world.CreateObject("GoneChild", gone);
    Add(goneChild, "gone");
    SceneObject* gone2 = m_world.CreateObject("Gone2");
    Handle<SceneObject> hKeep(keep), hKeepChild(keepChild), hGone(gone), hGoneChild(goneChild), hGone2(gone2);
    Frame();

    m_world.DestroySceneObjects();
    EXPECT_EQ(Take(), (Lines{"gone:OnDisable", "gone:OnDestroy"}));
    // At once, not at the end of the frame.
    EXPECT_FALSE(hGone);
    EXPECT_FALSE(hGoneChild);
    EXPECT_FALSE(hGone2);
    EXPECT_TRUE(hKeep);
    EXPECT_TRUE(hKeepChild);
    ASSERT_EQ(m_world.Roots().size(), 1u);
    EXPECT_EQ(m_world.Roots()[0].get(), keep);
    EXPECT_EQ(Frame(), (Lines{"keep:Update"}));
}

TEST_F(WorldTest, DestroySceneObjectsDuringAnUpdateSkipsTheDestroyed) {
    SceneObject* loader = m_world.CreateObject("Loader");
    loader->MarkSurviveSceneLoad();
    Recorder* rl = Add(loader, "loader");
    SceneObject* a = m_world.CreateObject("A");
    Add(a, "a");
    Add(m_world.CreateObject("B", a), "b");
    // loader2 is added after a and b, so its turn comes after the clear-out; the update pass must
    // skip the freed entries and still reach it.
    Recorder* survivorLater = Add(loader, "loader2");
    Take();
    Frame();
    // A scene change in the middle of the update phase frees objects whose turn has not come.
    rl->onUpdate = [&](Recorder& self) {
        self.onUpdate = {};
        m_world.DestroySceneObjects();
    };
    EXPECT_EQ(Frame(), (Lines{"loader:Update", "b:OnDisable", "b:OnDestroy", "a:OnDisable", "a:OnDestroy",
                              "loader2:Update"}));
    EXPECT_EQ(survivorLater->ObjectPtr(), loader);
    EXPECT_EQ(Frame(), (Lines{"loader:Update", "loader2:Update"}));
}

TEST_F(WorldTest, ObjectsCreatedByOnDestroyUnderTheDyingObjectGoWithIt) {
    SceneObject* parent = m_world.CreateObject("Parent");
    SceneObject* child = m_world.CreateObject("Child", parent);
    Recorder* rc = Add(child, "c");
    // Spawns a leftover under its own parent, which is going away too.
    rc->onDestroy = [&](Recorder& self) {
        // Created under a live parent, Puff awakes and is enabled at once; being below the dying
        // parent, it is then disabled and destroyed in the same frame.
        Recorder* puff = Add(m_world.CreateObject("Puff", self.Object().Parent()), "puff");
        puff->onDestroy = {};
    };
    Take();
    Frame();
    parent->Destroy();
    Lines frame = Frame();
    EXPECT_EQ(frame, (Lines{"c:OnDisable", "c:OnDestroy", "puff:Awake", "puff:OnEnable", "puff:OnDisable",
                            "puff:OnDestroy"}));
    EXPECT_TRUE(m_world.Roots().empty());
    EXPECT_EQ(Frame(), Lines{});
}

struct ClearFromOnDestroyCase {
    const char* what;
    bool destroyObject;  // else only the behaviour that clears is destroyed
    bool withSibling;    // a second behaviour on the object, after the one that clears
    // Lines expected from the frame that destroys the behaviour, each hook once.
    Lines hooks;
};

TEST_F(WorldTest, OnDestroyThatClearsTheSceneFreesItsOwnBehaviourCleanly) {
    // The clearing behaviour is still inside its OnDestroy when the scene goes: it must leave
    // the world's lists with its object, or the next frame would run a freed behaviour.
    const ClearFromOnDestroyCase cases[] = {
        {"the behaviour alone is destroyed", false, false, {"r:OnDisable", "r:OnDestroy"}},
        {"its object is destroyed", true, false, {"r:OnDisable", "r:OnDestroy"}},
        {"its object is destroyed, with another behaviour after it",
         true,
         true,
         {"r:OnDisable", "r:OnDestroy", "s:OnDisable", "s:OnDestroy"}},
    };
    for (const ClearFromOnDestroyCase& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* o = m_world.CreateObject("O");
        Recorder* r = Add(o, "r");
        // Runs inside the world's own end-of-frame destruction, so the clear-out reaches an object
        // or behaviour whose teardown is already under way.
        r->onDestroy = [this](Recorder&) { m_world.DestroySceneObjects(); };
        if (c.withSibling) Add(o, "s");
        Handle<SceneObject> object(o);
        Frame();
        if (c.destroyObject)
            o->Destroy();
        else
            r->Destroy();
        EXPECT_EQ(Frame(), c.hooks);
        // Gone in the first case as well, where only the behaviour was destroyed: the clear-out
        // took the object.
        EXPECT_FALSE(object);
        EXPECT_TRUE(m_world.Roots().empty());
        EXPECT_EQ(Frame(), Lines{});
    }
}

TEST_F(WorldTest, DestroyedBehaviourStopsGettingHooksButItsObjectStays) {
    SceneObject* o = m_world.CreateObject("O");
    Recorder* r1 = Add(o, "r1");
    Recorder* r2 = Add(o, "r2");
    Handle<Recorder> h1(r1);
    Take();
    Frame();
    r1->Destroy();
    r1->Destroy();  // twice is harmless
    EXPECT_TRUE(h1);
    // The search passes over r1 as soon as it is marked, although the handle to it still reads as
    // alive.
    EXPECT_EQ(o->GetBehaviour<Recorder>(), r2);
    EXPECT_EQ(Frame(), (Lines{"r2:Update", "r1:OnDisable", "r1:OnDestroy"}));
    EXPECT_FALSE(h1);
    ASSERT_EQ(o->Behaviours().size(), 1u);
    EXPECT_EQ(o->Behaviours()[0].get(), r2);
    EXPECT_EQ(Frame(), (Lines{"r2:Update"}));
}

TEST_F(WorldTest, ChildrenOfADestroyedObjectGetNoMoreUpdates) {
    SceneObject* parent = m_world.CreateObject("Parent");
    SceneObject* child = m_world.CreateObject("Child", parent);
    SceneObject* grandchild = m_world.CreateObject("Grandchild", child);
    Add(grandchild, "g");
    Take();
    Frame();
    parent->Destroy();
    EXPECT_TRUE(grandchild->IsDestroying());
    // Lookups by name pass over a child that is on its way out through its parent.
    EXPECT_EQ(parent->Find("Child"), nullptr);
    EXPECT_EQ(Frame(), (Lines{"g:OnDisable", "g:OnDestroy"}));
}

TEST_F(WorldTest, ChildMovedOutOfADestroyedObjectIsSpared) {
    SceneObject* parent = m_world.CreateObject("Parent");
    SceneObject* child = m_world.CreateObject("Child", parent);
    SceneObject* grandchild = m_world.CreateObject("Grandchild", child);
    SceneObject* safe = m_world.CreateObject("Safe");
    Add(child, "c");
    Add(grandchild, "g");
    Handle<SceneObject> hChild(child), hParent(parent);
    Take();
    Frame();
    parent->Destroy();
    ASSERT_TRUE(child->SetParent(safe));
    // The mark came from the parent alone, so leaving the parent lifts it from the child and from
    // the grandchild below it.
    EXPECT_FALSE(child->IsDestroying());
    EXPECT_FALSE(grandchild->IsDestroying());
    EXPECT_EQ(Frame(), (Lines{"c:Update", "g:Update"}));
    EXPECT_FALSE(hParent);
    EXPECT_TRUE(hChild);
    EXPECT_EQ(m_world.FindByPath("Safe/Child/Grandchild"), grandchild);

    // One that was destroyed itself stays on its way out wherever it goes.
    grandchild->Destroy();
    ASSERT_TRUE(grandchild->SetParent(safe));
    EXPECT_TRUE(grandchild->IsDestroying());
    EXPECT_EQ(Frame(), (Lines{"c:Update", "g:OnDisable", "g:OnDestroy"}));
    // Just Child is left: the grandchild had been moved directly under Safe and was destroyed
    // there.
    EXPECT_EQ(safe->ChildCount(), 1u);
}

// Records, from its destructor, whether handles to its object and the object's parent
// already read none.
class TeardownWatcher : public Behaviour {
public:
    TeardownWatcher(std::vector<bool>* seen) : m_seen(seen) {}
    // Runs when the behaviour is freed, later than OnDestroy. An empty handle pushes true, for its
    // own object first and then for the parent.
    ~TeardownWatcher() override {
        m_seen->push_back(!m_self);
        m_seen->push_back(!m_parent);
    }
    void Awake() override {
        m_self = ObjectPtr();
        m_parent = Object().Parent();
    }

private:
    std::vector<bool>* m_seen;
    Handle<SceneObject> m_self, m_parent;
};

TEST_F(WorldTest, HandlesIntoASubtreeReadNoneWhileItIsTornDown) {
    std::vector<bool> seen;
    SceneObject* parent = m_world.CreateObject("Parent");
    m_world.CreateObject("Child", parent)->AddBehaviour<TeardownWatcher>(&seen);
    parent->Destroy();
    m_world.Step(0.1f);
    // The parent's handle is dead although children are torn down first: handles into the subtree
    // stop reading before this destructor runs.
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(WorldTest, FrameCountTimeAndDeltaTime) {
    EXPECT_EQ(m_world.FrameCount(), 0);
    m_world.Step(0.25f);
    m_world.Step(0.5f);
    EXPECT_EQ(m_world.FrameCount(), 2);
    EXPECT_FLOAT_EQ(m_world.DeltaTime(), 0.5f);
    // Steps of 0.25 and 0.5 are exact in binary, so the sum compares without rounding error.
    // DeltaTime is that of the last step alone.
    EXPECT_DOUBLE_EQ(m_world.Time(), 0.75);
    EXPECT_EQ(GameContext::Current(), &m_world.Context()) << "stepping a world makes its context current";
}

TEST_F(WorldTest, RenderRunsAfterTheUpdates) {
    Recorder* r = Add(m_world.CreateObject("O"), "r");
    (void)r;
    // The callback writes to the same list, which puts rendering in order with the hooks.
    m_world.SetRenderCallback([&] { m_log.push_back("render"); });
    Take();
    EXPECT_EQ(Frame(), (Lines{"r:Start", "r:Update", "render"}));
}

}  // namespace
}  // namespace Velmora::Platform
