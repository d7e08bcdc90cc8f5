// Events travelling through a small scene built in code: every object and every active-capable
// component sees every sendable event, in registration and component order, with the scope of
// the receiving object relative to the sender's; reactions that send run nested deliveries.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/ISceneStarter.h"
#include "platform/Log.h"
#include "platform/RectMask.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/PtdActivator.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/PtdToggleActive.h"
#include "pretend/events/BaseReceiverEv.h"
#include "support/NoEngineStarter.h"

namespace Velmora::Pretend {
namespace {

using BareStarter = Velmora::Testing::NoEngineStarter;

// One line of the shared delivery log. A Listener appends it when an event arrives and sets
// reacted later, if one of its filters matches. Tests compare whole vectors of these, so the order
// of delivery, the scope and both flags are checked together.
struct Heard {
    std::string who;
    std::string eventId;
    EventScope scope;
    bool wasActive;
    bool reacted;
    // Compares all five fields, so a listener heard in the right order but with the wrong scope or
    // state still fails the test.
    bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Heard& h) {
    // Indexed by the numeric value of the scope, so the names must stand in the order of the
    // enumerators. A scope with a value of 3 or more would read past the end of the array.
    static const char* const kScopes[] = {"Internal", "Global", "Sibling"};
    return os << "{" << h.who << " " << h.eventId << " " << kScopes[static_cast<int>(h.scope)]
              << (h.wasActive ? " active" : " inactive") << (h.reacted ? " reacted" : "") << "}";
}

// Builds a filter on the event id alone. Match folds ASCII case, so a filter for "ev_go" also
// hears "EV_GO".
BaseReceiverEv Filter(EventScope scope, const char* eventId) {
    BaseReceiverEv f;
    f.m_type = scope;
    f.m_eventId = eventId;
    f.m_compareEvType = ComparisonType::Match;
    // Any sender.
    f.m_senderId = "";
    // Every id contains the empty pattern, even an empty id. With Match in its place the filter
    // would accept only events whose sender id is empty.
    f.m_compareSenderType = ComparisonType::Contain;
    return f;
}

ActivatorEv Activation(EventScope scope, const char* eventId, bool flag) {
    ActivatorEv a;
    // Assigns through the base reference, so only the filter part is overwritten. The flag is a
    // field of the derived record and is set separately below.
    static_cast<BaseReceiverEv&>(a) = Filter(scope, eventId);
    a.m_flag = flag;
    return a;
}

// Writes down every event it is given, then follows the component contract; on a match of
// its own filters it may send an event of its own.
class Listener : public PtdComponentActive {
public:
    std::string m_label;
    // Not owned. It must be set before the first event arrives, because OnReceiveEvent uses it
    // without a null check; AddListener does that.
    std::vector<Heard>* m_log = nullptr;
    std::vector<BaseReceiverEv> m_filters;
    // Left at its default, both ids are empty and the event is not sendable: the listener then
    // counts as reacted but nothing new is delivered.
    BaseSenderEv m_onMatchEv;

    // Logs first, lets the base class handle activation, then tries its own filters. The first
    // filter that matches ends the loop, so one received event causes at most one send.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override {
        // Read before the base call, which may switch the component on or off. The log thus shows
        // the state in which the event found the listener.
        const bool wasActive = IsActive();
        // Kept as an index because the log can grow before the entry is used again. A reference
        // could dangle after a reallocation, and back() could name another listener's entry.
        const std::size_t entry = m_log->size();
        m_log->push_back({m_label, ev.m_eventId, scope, wasActive, false});
        PtdComponentActive::OnReceiveEvent(ev, scope);
        // Asks again after the base call. An event that has just switched the listener on goes on
        // to its filters, and one that has just switched it off stops here.
        if (!IsActive()) return false;
        for (const BaseReceiverEv& f : m_filters) {
            // The false keeps the scope test in force, so a filter for Sibling ignores the same
            // ids heard as Global.
            if (!f.Matches(ev, scope, false)) continue;
            (*m_log)[entry].reacted = true;
            // Runs a complete nested delivery before it returns, and this same listener hears the
            // nested event too. A filter that matches its own m_onMatchEv in the Internal scope
            // would therefore recurse without end.
            BroadcastEvent(m_onMatchEv);
            return true;
        }
        return false;
    }
};

// Canvas
//   A            object, no parent
//     A_part     plain child: its listener belongs to A
//     A1         object, parent A
//       A1x      object, parent A1
//     A2         object, parent A
//   B            object, unrelated
//   T            object with a toggle
//     T_part     plain child
//   V            object with an activator
//   Target       plain scene object, with a clipping mask
class EventDeliveryTest : public ::testing::Test {
protected:
    // Builds the scene but does not start it, so a test can still add components and set filters
    // before it calls Start. Objects are created parent first, in the order the tests expect for
    // delivery.
    EventDeliveryTest() {
        m_canvas = m_world.CreateObject("Canvas");
        Platform::SceneObject* a = Object("A", m_canvas);
        m_part = m_world.CreateObject("A_part", a);
        // Entered by hand because Object() would also attach a PtdObject, and this child must have
        // none if its listener is to belong to A.
        m_byName["A_part"] = m_part;
        Platform::SceneObject* a1 = Object("A1", a);
        Object("A1x", a1);
        Object("A2", a);
        Object("B", m_canvas);
        m_t = Object("T", m_canvas);
        m_tPart = m_world.CreateObject("T_part", m_t);
        m_v = Object("V", m_canvas);
        m_target = m_world.CreateObject("Target", m_canvas);
        m_targetMask = m_target->AddBehaviour<Platform::RectMask>();

        // These six listeners are why a fully delivered event leaves six log entries. T and V are
        // objects as well but carry no Listener, so they never show up in the log.
        for (const char* name : {"A", "A_part", "A1", "A1x", "A2", "B"}) AddListener(m_byName.at(name), name);

        m_controller = m_world.CreateObject("Controller")->AddBehaviour<PtdGameController>();
        m_controller->m_screenId = "test";
        // The controller's own object stands outside the canvas; this reference is what ties it to
        // the tree whose objects it registers.
        m_controller->m_mainScreen.Reset(m_canvas);
    }

    Platform::SceneObject* Object(const char* name, Platform::SceneObject* parent) {
        Platform::SceneObject* o = m_world.CreateObject(name, parent);
        o->AddBehaviour<PtdObject>();
        m_byName[name] = o;
        return o;
    }

    // Sets the label and the log together with the behaviour, so no listener can be reached by an
    // event while its log pointer is still null.
    Listener* AddListener(Platform::SceneObject* o, const char* label) {
        auto* l = o->AddBehaviour<Listener>();
        l->m_label = label;
        l->m_log = &m_log;
        return l;
    }

    // The lookup throws std::out_of_range for a name that was not entered, such as "Target" or
    // "T_part"; those two are reached through their own members instead.
    Listener* ListenerOf(const char* label) const { return m_byName.at(label)->GetBehaviour<Listener>(); }
    PtdObject* Ptd(const char* name) const { return m_byName.at(name)->GetBehaviour<PtdObject>(); }
    Platform::SceneObject* Named(const char* name) const { return m_byName.at(name); }

    // The start a scene starter runs. Without an engine there is no persister: objects start
    // from empty records, without a word.
    void Start() {
        Platform::LogCapture log;
        m_controller->StartSceneController(m_starter);
        // The capture lives only as long as this function, so it counts errors of the start itself
        // and not those a test provoked earlier.
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
        // Drops whatever was heard while starting, so the counts and sequences in the tests cover
        // only the events they send themselves.
        m_log.clear();
    }

    // Sent the way components send: through a component of the sending object.
    void Send(const char* from, const char* senderId, const char* eventId) {
        // The sending object is the owner of the listener, not the scene object it sits on:
        // "A_part" sends as A. The name must be one of the six that have a Listener.
        ListenerOf(from)->BroadcastEvent(BaseSenderEv(senderId, eventId));
    }

    // Declared first, so it is destroyed last of the members. The raw pointers below refer to
    // objects inside it and are not owning.
    Platform::World m_world;
    BareStarter m_starter;
    Platform::SceneObject* m_canvas = nullptr;
    Platform::SceneObject* m_part = nullptr;
    Platform::SceneObject* m_t = nullptr;
    Platform::SceneObject* m_tPart = nullptr;
    Platform::SceneObject* m_v = nullptr;
    Platform::SceneObject* m_target = nullptr;
    Platform::RectMask* m_targetMask = nullptr;
    PtdGameController* m_controller = nullptr;
    std::map<std::string, Platform::SceneObject*> m_byName;
    std::vector<Heard> m_log;
};

constexpr auto kInternal = EventScope::Internal;
constexpr auto kGlobal = EventScope::Global;
constexpr auto kSibling = EventScope::Sibling;

TEST_F(EventDeliveryTest, MissingEngineIsReportedOnceAndEventsStillFlow) {
    Platform::LogCapture log;
    m_controller->InitSceneController(m_starter);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
    // The message carries the screen id given in the fixture, "test". Start then expects no error
    // in its own capture, so the report must come from this first call and not be repeated.
    EXPECT_TRUE(log.Contains("ptd game controller of test found no engine"));
    Start();
    Send("B", "b", "ev_go");
    EXPECT_EQ(m_log.size(), 6u);
}

TEST_F(EventDeliveryTest, ObjectsRegisterInHierarchyOrderWithTheirParents) {
    Start();
    std::vector<std::string> ids;
    for (const auto& o : m_controller->Objects()) ids.push_back(o->ObjectId());
    // Parents come before their children and a whole branch before the next one. A_part, T_part
    // and Target do not appear because they have no PtdObject.
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "A1", "A1x", "A2", "B", "T", "V"}));
    // A hangs below the canvas in the scene, but the canvas has no PtdObject, so A counts as
    // parentless.
    EXPECT_EQ(Ptd("A")->Parent(), nullptr);
    EXPECT_EQ(Ptd("A1")->Parent(), Ptd("A"));
    EXPECT_EQ(Ptd("A1x")->Parent(), Ptd("A1"));
    EXPECT_EQ(Ptd("A2")->Parent(), Ptd("A"));
    // The plain child's listener is A's second component.
    EXPECT_EQ(ListenerOf("A_part")->Owner(), Ptd("A"));
    // Component ids count from zero within the owner: A's own listener comes first, then the one
    // on its plain child.
    EXPECT_EQ(ListenerOf("A_part")->ComponentId(), "1");
}

TEST_F(EventDeliveryTest, SenderWithParentReachesParentAndCoChildrenAsSiblings) {
    Start();
    // A1 has parent A, so A and the co-child A2 hear a sibling. A1x is A1's own child and still
    // hears Global, because a sender with a parent does not reach downwards.
    Send("A1", "a1", "ev_go");
    EXPECT_EQ(m_log, (std::vector<Heard>{{"A", "ev_go", kSibling, true, false},
                                         {"A_part", "ev_go", kSibling, true, false},
                                         {"A1", "ev_go", kInternal, true, false},
                                         {"A1x", "ev_go", kGlobal, true, false},
                                         {"A2", "ev_go", kSibling, true, false},
                                         {"B", "ev_go", kGlobal, true, false}}));
}

TEST_F(EventDeliveryTest, ParentlessSenderReachesItsChildrenAsSiblings) {
    Start();
    // The send goes through the plain child, yet both listeners of A hear it as Internal because
    // they share one owner. A has no parent, so its direct children A1 and A2 become the siblings.
    Send("A_part", "a", "ev_go");
    EXPECT_EQ(m_log, (std::vector<Heard>{{"A", "ev_go", kInternal, true, false},
                                         {"A_part", "ev_go", kInternal, true, false},
                                         {"A1", "ev_go", kSibling, true, false},
                                         {"A1x", "ev_go", kGlobal, true, false},
                                         {"A2", "ev_go", kSibling, true, false},
                                         {"B", "ev_go", kGlobal, true, false}}));
}

TEST_F(EventDeliveryTest, GrandchildReachesOnlyItsParentAsSibling) {
    Start();
    // A1 has no other child, so the parent is the only sibling here. A is two levels up and hears
    // Global, like the unrelated B.
    Send("A1x", "a1x", "ev_go");
    EXPECT_EQ(m_log, (std::vector<Heard>{{"A", "ev_go", kGlobal, true, false},
                                         {"A_part", "ev_go", kGlobal, true, false},
                                         {"A1", "ev_go", kSibling, true, false},
                                         {"A1x", "ev_go", kInternal, true, false},
                                         {"A2", "ev_go", kGlobal, true, false},
                                         {"B", "ev_go", kGlobal, true, false}}));
}

TEST_F(EventDeliveryTest, InactiveObjectsAndComponentsStillHearEverything) {
    ListenerOf("A1")->m_isInactive = true;
    // This filter would match the event sent below, so an unset reacted flag proves that the
    // inactive state held it back and not a lack of filters.
    ListenerOf("A1")->m_filters = {Filter(kInternal, "ev_go")};
    Start();
    Named("A1")->SetActive(false);
    // Hides the object, not the component. B's listener therefore still logs itself as active,
    // while A1's logs inactive because of its own setting.
    Named("B")->SetActive(false);
    Send("A1", "a1", "ev_go");
    // The sender's own object hears it as Internal even though it is hidden; its inactive
    // listener hears it but does not react.
    EXPECT_EQ(m_log, (std::vector<Heard>{{"A", "ev_go", kSibling, true, false},
                                         {"A_part", "ev_go", kSibling, true, false},
                                         {"A1", "ev_go", kInternal, false, false},
                                         {"A1x", "ev_go", kGlobal, true, false},
                                         {"A2", "ev_go", kSibling, true, false},
                                         {"B", "ev_go", kGlobal, true, false}}));
}

TEST_F(EventDeliveryTest, FiltersReactOnlyInTheirScope) {
    // A1 will hear the event as Internal, A1x and B as Global, so their filters stay silent
    // although the id matches. The capitals in the event sent below show that case is folded.
    for (const char* name : {"A", "A1", "A1x", "A2", "B"})
        ListenerOf(name)->m_filters = {Filter(kSibling, "ev_go")};
    Start();
    Send("A1", "a1", "EV_GO");
    std::vector<std::string> reacted;
    for (const Heard& h : m_log)
        if (h.reacted) reacted.push_back(h.who);
    EXPECT_EQ(reacted, (std::vector<std::string>{"A", "A2"}));
}

struct SendCase {
    const char* name;
    const char* senderId;
    const char* eventId;
    // Either 0, when the event is dropped before delivery, or 6, one entry for each listener of
    // the fixture.
    std::size_t expectedHeard;
};

std::ostream& operator<<(std::ostream& os, const SendCase& c) {
    return os << c.name;
}

// Adds a parameter to the scene fixture. Each case gets a newly built scene, so nothing carries
// over from one case to the next.
class SendableDeliveryTest : public EventDeliveryTest, public ::testing::WithParamInterface<SendCase> {};

TEST_P(SendableDeliveryTest, OnlySendableEventsAreDelivered) {
    const SendCase& c = GetParam();
    Start();
    // Through a component and straight through the controller: both drop an empty event.
    Send("B", c.senderId, c.eventId);
    EXPECT_EQ(m_log.size(), c.expectedHeard);
    for (const Heard& h : m_log) EXPECT_EQ(h.eventId, c.eventId);
    // Without this the second count would include the first delivery and read 12 instead of 6.
    m_log.clear();
    // Names the sending object directly, so the empty event has to be stopped by the controller
    // too and not only on the way through a component.
    m_controller->BroadcastEvent(*Ptd("B"), BaseSenderEv(c.senderId, c.eventId));
    EXPECT_EQ(m_log.size(), c.expectedHeard);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, SendableDeliveryTest,
    ::testing::Values(SendCase{"BothEmpty", "", "", 0}, SendCase{"EventIdOnly", "", "ev_go", 6},
                      SendCase{"SenderIdOnly", "b", "", 6}, SendCase{"BothSet", "b", "ev_go", 6}),
    [](const ::testing::TestParamInfo<SendCase>& info) { return std::string(info.param.name); });

TEST_F(EventDeliveryTest, NestedDeliveryCompletesBeforeTheOuterOneGoesOn) {
    Listener* a = ListenerOf("A");
    // The reply "pong" returns to A as Internal and with another id, so it cannot match this
    // filter and the nesting ends after one level.
    a->m_filters = {Filter(kGlobal, "ping")};
    a->m_onMatchEv = BaseSenderEv("a", "pong");
    Start();
    Send("B", "b", "ping");
    // A reacts to "ping" at once, so six "pong" entries come before A_part hears "ping". That
    // makes 12 entries, and the reacted flag of the first is set although others follow it.
    EXPECT_EQ(m_log, (std::vector<Heard>{{"A", "ping", kGlobal, true, true},
                                         {"A", "pong", kInternal, true, false},
                                         {"A_part", "pong", kInternal, true, false},
                                         {"A1", "pong", kSibling, true, false},
                                         {"A1x", "pong", kGlobal, true, false},
                                         {"A2", "pong", kSibling, true, false},
                                         {"B", "pong", kGlobal, true, false},
                                         {"A_part", "ping", kGlobal, true, false},
                                         {"A1", "ping", kGlobal, true, false},
                                         {"A1x", "ping", kGlobal, true, false},
                                         {"A2", "ping", kGlobal, true, false},
                                         {"B", "ping", kInternal, true, false}}));
}

TEST_F(EventDeliveryTest, ReactionWithEmptySenderSettingSendsNothing) {
    Listener* a = ListenerOf("A");
    a->m_filters = {Filter(kGlobal, "ping")};
    Start();
    Send("B", "b", "ping");
    // The reply keeps its default empty ids and is dropped, so only the six entries of "ping"
    // remain, the first of them marked as reacted.
    EXPECT_EQ(m_log.size(), 6u);
    EXPECT_TRUE(m_log[0].reacted);
}

TEST_F(EventDeliveryTest, ActivationSwitchesOnAndTheSameEventMeetsTheOwnFilters) {
    Listener* b = ListenerOf("B");
    b->m_isInactive = true;
    b->m_activateEvs = {Activation(kGlobal, "wake", true), Activation(kGlobal, "sleep", false)};
    // Each of the three events has a matching filter, so the reacted flag depends on the
    // activation state alone.
    b->m_filters = {Filter(kGlobal, "wake"), Filter(kGlobal, "sleep"), Filter(kGlobal, "poke")};
    Start();
    ASSERT_FALSE(b->IsActive());

    Send("A", "a", "poke");
    // B is the last listener in delivery order, so the last entry is B's as long as no reaction
    // sends anything.
    EXPECT_EQ(m_log.back(), (Heard{"B", "poke", kGlobal, false, false}));

    Send("A", "a", "wake");
    // Inactive on arrival and still reacted: the base call switched the listener on before its
    // filters were tried.
    EXPECT_EQ(m_log.back(), (Heard{"B", "wake", kGlobal, false, true}));
    EXPECT_TRUE(b->IsActive());
    std::string saved;
    // The new state is in the owner's record as soon as the send returns, as "1" for on and "0"
    // for off.
    EXPECT_TRUE(Ptd("B")->ObjectData().TryGetString("active0", saved));
    EXPECT_EQ(saved, "1");

    Send("A", "a", "poke");
    EXPECT_EQ(m_log.back(), (Heard{"B", "poke", kGlobal, true, true}));

    // Switched off first, so its own "sleep" filter is never reached.
    Send("A", "a", "sleep");
    EXPECT_EQ(m_log.back(), (Heard{"B", "sleep", kGlobal, true, false}));
    EXPECT_FALSE(b->IsActive());
    EXPECT_TRUE(Ptd("B")->ObjectData().TryGetString("active0", saved));
    EXPECT_EQ(saved, "0");
}

TEST_F(EventDeliveryTest, ActivationFiltersListenInTheirOwnScope) {
    Listener* b = ListenerOf("B");
    b->m_isInactive = true;
    b->m_activateEvs = {Activation(kInternal, "wake", true)};
    Start();
    // B hears this as Global, so its Internal activation filter rejects it. Its own event further
    // down is heard as Internal and gets through, even though the listener is still inactive then.
    Send("A", "a", "wake");
    EXPECT_FALSE(b->IsActive());
    Send("B", "b", "wake");
    EXPECT_TRUE(b->IsActive());
}

struct ToggleCase {
    const char* name;
    bool startActive;
};

std::ostream& operator<<(std::ostream& os, const ToggleCase& c) {
    return os << c.name;
}

class ToggleDeliveryTest : public EventDeliveryTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleDeliveryTest, TwoMatchingEventsLeaveTheObjectAsItStarted) {
    const ToggleCase& c = GetParam();
    auto* toggle = m_t->AddBehaviour<PtdToggleActive>();
    // The matching filter stands second, so the toggle has to look past one that does not match.
    toggle->m_toggleEvs = {Filter(kGlobal, "other"), Filter(kGlobal, "toggle")};
    // Set before the start. In the hidden case the toggle must hear the event while its own object
    // is hidden, or it could never show it again.
    m_t->SetActive(c.startActive);
    Start();
    Send("B", "b", "nothing");
    EXPECT_EQ(m_t->ActiveSelf(), c.startActive);
    Send("B", "b", "toggle");
    EXPECT_EQ(m_t->ActiveSelf(), !c.startActive);
    Send("B", "b", "TOGGLE");
    EXPECT_EQ(m_t->ActiveSelf(), c.startActive);
    // Heard from its own object the Global filter stays silent.
    toggle->BroadcastEvent(BaseSenderEv("t", "toggle"));
    // The toggle's owner is T, so T hears this as Internal. Had the filter matched, the state
    // would have flipped a third time.
    EXPECT_EQ(m_t->ActiveSelf(), c.startActive);
}

INSTANTIATE_TEST_SUITE_P(Start, ToggleDeliveryTest,
                         ::testing::Values(ToggleCase{"FromShown", true}, ToggleCase{"FromHidden", false}),
                         [](const ::testing::TestParamInfo<ToggleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EventDeliveryTest, InactiveToggleDoesNothingUntilSwitchedOn) {
    auto* toggle = m_t->AddBehaviour<PtdToggleActive>();
    toggle->m_isInactive = true;
    toggle->m_activateEvs = {Activation(kGlobal, "wake", true)};
    // The event "toggle" meets an inactive component and changes nothing. "wake" first activates
    // it and then matches the second filter here, which hides T within the same delivery.
    toggle->m_toggleEvs = {Filter(kGlobal, "toggle"), Filter(kGlobal, "wake")};
    Start();
    Send("B", "b", "toggle");
    EXPECT_TRUE(m_t->ActiveSelf());
    // Switched on by "wake", which then also matches its toggle filter.
    Send("B", "b", "wake");
    EXPECT_TRUE(toggle->IsActive());
    EXPECT_FALSE(m_t->ActiveSelf());
}

TEST_F(EventDeliveryTest, ToggleOnAPlainChildFlipsTheOwnersObject) {
    auto* toggle = m_tPart->AddBehaviour<PtdToggleActive>();
    toggle->m_toggleEvs = {Filter(kGlobal, "toggle")};
    Start();
    ASSERT_EQ(toggle->Owner(), Ptd("T"));
    Send("B", "b", "toggle");
    EXPECT_FALSE(m_t->ActiveSelf());
    // ActiveSelf is the object's own flag, so the child still reads true under a hidden parent. It
    // would read false if the toggle had flipped the object it sits on.
    EXPECT_TRUE(m_tPart->ActiveSelf());
}

TEST_F(EventDeliveryTest, ActivatorOnAPlainChildSwitchesTheOwnersObject) {
    auto* activator = m_tPart->AddBehaviour<PtdActivator>();
    VisibilityEv hide;
    // Fills only the activator part and leaves m_otherObject unset, which makes the activator
    // switch its owner's object.
    static_cast<ActivatorEv&>(hide) = Activation(kGlobal, "hide", false);
    activator->m_visibilityEv = {hide};
    Start();
    ASSERT_EQ(activator->Owner(), Ptd("T"));
    Send("B", "b", "hide");
    EXPECT_FALSE(m_t->ActiveSelf());
    EXPECT_TRUE(m_tPart->ActiveSelf());
}

// Builds a Global visibility entry. With a null other object the entry acts on the activator's
// owner instead.
VisibilityEv Visibility(const char* eventId, bool flag, Platform::SceneObject* other) {
    VisibilityEv v;
    static_cast<ActivatorEv&>(v) = Activation(kGlobal, eventId, flag);
    v.m_otherObject.Reset(other);
    return v;
}

TEST_F(EventDeliveryTest, ActivatorShowsAndHidesTheOtherObject) {
    auto* activator = m_v->AddBehaviour<PtdActivator>();
    activator->m_visibilityEv = {Visibility("hide", false, m_target), Visibility("show", true, m_target)};
    Start();
    Send("B", "b", "hide");
    EXPECT_FALSE(m_target->ActiveSelf());
    EXPECT_TRUE(m_v->ActiveSelf());
    Send("B", "b", "show");
    EXPECT_TRUE(m_target->ActiveSelf());
    EXPECT_TRUE(m_v->ActiveSelf());
}

TEST_F(EventDeliveryTest, ActivatorWithoutOtherObjectSwitchesItsOwner) {
    auto* activator = m_v->AddBehaviour<PtdActivator>();
    // Both match "hide": the first decides.
    activator->m_visibilityEv = {Visibility("hide", false, nullptr), Visibility("hide", true, nullptr),
                                 Visibility("show", true, nullptr)};
    Start();
    // If the second "hide" entry were applied as well, its true flag would show V again and the
    // check below would fail.
    Send("B", "b", "hide");
    EXPECT_FALSE(m_v->ActiveSelf());
    // Hidden, it still hears events and can show itself again.
    Send("B", "b", "show");
    EXPECT_TRUE(m_v->ActiveSelf());
    EXPECT_TRUE(m_target->ActiveSelf());
}

TEST_F(EventDeliveryTest, ActivatorInMaskModeSwitchesTheMaskOffWhateverTheFlag) {
    auto* activator = m_v->AddBehaviour<PtdActivator>();
    activator->m_objectType = PtdActivator::ObjectType::Mask;
    // In object mode a true flag shows the target. Here it must still switch the mask off, since
    // mask mode does not look at the flag.
    activator->m_visibilityEv = {Visibility("unclip", true, m_target)};
    // A control: with another object given, the owner's mask must stay on.
    auto* ownMask = m_v->AddBehaviour<Platform::RectMask>();
    Start();
    ASSERT_TRUE(m_targetMask->Enabled());
    Send("B", "b", "unclip");
    EXPECT_FALSE(m_targetMask->Enabled());
    // The object itself stays shown, and so does the target.
    EXPECT_TRUE(m_target->ActiveSelf());
    EXPECT_TRUE(ownMask->Enabled());
    // Sent twice to show that the mask is switched off and not toggled; a toggle would turn it
    // back on here.
    Send("B", "b", "unclip");
    EXPECT_FALSE(m_targetMask->Enabled());
}

TEST_F(EventDeliveryTest, ActivatorInMaskModeWithoutOtherObjectUsesItsOwnersMask) {
    auto* activator = m_v->AddBehaviour<PtdActivator>();
    activator->m_objectType = PtdActivator::ObjectType::Mask;
    activator->m_visibilityEv = {Visibility("unclip", false, nullptr)};
    auto* ownMask = m_v->AddBehaviour<Platform::RectMask>();
    Start();
    Send("B", "b", "unclip");
    EXPECT_FALSE(ownMask->Enabled());
    EXPECT_TRUE(m_v->ActiveSelf());
    EXPECT_TRUE(m_targetMask->Enabled());
}

TEST_F(EventDeliveryTest, InactiveActivatorLeavesEverythingAlone) {
    auto* activator = m_v->AddBehaviour<PtdActivator>();
    activator->m_isInactive = true;
    // The entry matches the event and has a target, so only the inactive setting can keep the
    // target shown.
    activator->m_visibilityEv = {Visibility("hide", false, m_target)};
    Start();
    Send("B", "b", "hide");
    EXPECT_TRUE(m_target->ActiveSelf());
}

TEST_F(EventDeliveryTest, AnObjectDestroyedDuringPlayDropsOutOfDeliveryAndUpdates) {
    Start();
    // Only marks the object; it goes away in the step below. After that the map entry for "A2"
    // holds a stale pointer and must not be used.
    Named("A2")->Destroy();
    m_world.Step(0.016f);  // the destruction happens at the end of the frame
    ASSERT_EQ(Ptd("B")->Object().Name(), "B");
    Send("B", "b", "ev_go");
    for (const Heard& h : m_log) EXPECT_NE(h.who, "A2");
    // With an empty log the loop above would pass without checking anything, so this makes sure
    // the event was delivered at all.
    EXPECT_FALSE(m_log.empty()) << "the others still hear the event";
    EXPECT_EQ(m_controller->GetObjectById("A2"), nullptr);
    m_controller->UpdateSceneController(0.016f);  // no freed object is touched
}

}  // namespace
}  // namespace Velmora::Pretend

