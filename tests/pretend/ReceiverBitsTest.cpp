// A broadcast passes by objects whose components cannot hear its event id, judged from the
// receiver filters in their field lists; everything that might hear it still does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ISceneStarter.h"
#include "platform/GameContext.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/events/BaseReceiverEv.h"
#include "pretend/events/EventIdBits.h"
#include "support/NoEngineStarter.h"

namespace Velmora::Pretend {
namespace {

using BareStarter = Velmora::Testing::NoEngineStarter;

// Buries filters two levels down, a vector of structs that each hold a vector, so their ids are
// reached only if a field walk descends through both.
struct NestedFilters {
    std::vector<BaseReceiverEv> m_inner;
    template <class V>
    void Fields(V& v) {
        v("m_inner", m_inner);
    }
};

// Counts every call it gets, whatever its filters say.
class FilteredCounter : public PtdComponentActive {
public:
    BaseReceiverEv m_single;
    std::vector<NestedFilters> m_groups;
    int calls = 0;

    // The base call lists the inherited filters too. The wake case sets only m_activateEvs, so
    // without that call its id would have no listed filter behind it. The counter is not a filter
    // and stays off the list.
    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_single", m_single);
        v("m_groups", m_groups);
    }
    // Counting comes before the base handler, so a count of 1 proves delivery and not that a
    // filter matched.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override {
        ++calls;
        return PtdComponentActive::OnReceiveEvent(ev, scope);
    }
};

// Inherits the same field list and differs only in the constant, so a delivered id that its filter
// does not name can be put down to the constant alone.
class EveryEventCounter : public FilteredCounter {
public:
    static constexpr bool kHearsEveryEvent = true;
};

// Declares the constant with the value false: it is the value that has to count, not the mere
// presence of the member.
class SaysItDoesNotHearEverything : public FilteredCounter {
public:
    static constexpr bool kHearsEveryEvent = false;
};

// Writes its object's name into a shared log when its filter matches.
class MatchLogger : public PtdComponentActive {
public:
    BaseReceiverEv m_single;
    std::vector<std::string>* log = nullptr;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_single", m_single);
    }
    // The base handler runs, but its result is dropped; the return value comes from m_single
    // alone. A null log skips the writing and still reports the match.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override {
        PtdComponentActive::OnReceiveEvent(ev, scope);
        if (!m_single.Matches(ev, scope, false)) return false;
        if (log) log->push_back(Object().Name());
        return true;
    }
};

// Not registered: nothing is known of its filters.
class UnregisteredCounter : public FilteredCounter {};

// Sets scope, id and id comparison only. The sender comparison keeps its default, so a test that
// needs a real match from another sender has to set m_compareSenderType itself.
BaseReceiverEv Filter(const char* eventId, ComparisonType compare = ComparisonType::Match) {
    BaseReceiverEv f;
    f.m_type = EventScope::Global;
    f.m_eventId = eventId;
    f.m_compareEvType = compare;
    return f;
}

class ReceiverBitsTest : public ::testing::Test {
protected:
    // Registers the types before any test adds them to an object. UnregisteredCounter is absent
    // from the list, and the unknown-type test rests on that. The canvas becomes the controller's
    // main screen, and the sender and all listeners are created under it.
    ReceiverBitsTest() {
        auto& registry = m_world.Context().Types();
        registry.Register<FilteredCounter>("TestFilteredCounter");
        registry.Register<EveryEventCounter>("TestEveryEventCounter");
        registry.Register<SaysItDoesNotHearEverything>("TestSaysItDoesNotHearEverything");
        registry.Register<MatchLogger>("TestMatchLogger");
        m_canvas = m_world.CreateObject("Canvas");
        m_sender = m_world.CreateObject("Sender", m_canvas)->AddBehaviour<PtdObject>();
        m_senderComp = m_sender->Object().AddBehaviour<FilteredCounter>();
        m_controller = m_world.CreateObject("Controller")->AddBehaviour<PtdGameController>();
        m_controller->m_mainScreen.Reset(m_canvas);
    }

    // Gives the new object a PtdObject first and then the component under test. Callers fill in
    // the filters on the returned component before StartSceneController, an order every test here
    // keeps.
    template <class T>
    T* Listener(const char* name) {
        Platform::SceneObject* o = m_world.CreateObject(name, m_canvas);
        o->AddBehaviour<PtdObject>();
        return o->AddBehaviour<T>();
    }

    // Sends one real broadcast, which can reach every listener in the world, but resets and reads
    // only the given counter. Other counters keep adding up between calls.
    int CallsFor(FilteredCounter* c, const char* eventId) {
        c->calls = 0;
        m_senderComp->BroadcastEvent(BaseSenderEv("sender", eventId));
        return c->calls;
    }

    // Declared first and so destroyed last; the raw pointers below refer to objects created
    // through it.
    Platform::World m_world;
    BareStarter m_starter;
    Platform::SceneObject* m_canvas = nullptr;
    PtdObject* m_sender = nullptr;
    FilteredCounter* m_senderComp = nullptr;
    PtdGameController* m_controller = nullptr;
};

TEST_F(ReceiverBitsTest, OnlyIdsTheFiltersCanMatchReachTheComponents) {
    FilteredCounter* single = Listener<FilteredCounter>("Single");
    single->m_single = Filter("ev_pour");
    FilteredCounter* nested = Listener<FilteredCounter>("Nested");
    // One group holding two filters; the case table asks for the second, so a walk that stopped at
    // the first filter would fail.
    nested->m_groups = {NestedFilters{{Filter("ev_a"), Filter("ev_drink")}}};
    FilteredCounter* activation = Listener<FilteredCounter>("Activation");
    ActivatorEv wake;
    // Assigns through the base reference, so only the filter part of the activator is replaced and
    // its own fields keep their defaults.
    static_cast<BaseReceiverEv&>(wake) = Filter("ev_wake");
    activation->m_activateEvs = {wake};
    FilteredCounter* prefix = Listener<FilteredCounter>("Prefix");
    prefix->m_single = Filter("ev_fill_", ComparisonType::StartsWith);
    m_controller->StartSceneController(m_starter);

    // An id none of the filters name; checked against the bits so that the case means what it says.
    const char* unheard = "ev_nobody_listens";
    const std::uint64_t bits = EventIdBits(unheard);
    // An id can pass for the unheard one only if it has all of its bits. If the unheard id had
    // bits 3 and 9, an id with just bit 3 would pass this check, while one with both would stop
    // the test.
    for (const char* id : {"ev_pour", "ev_a", "ev_drink", "ev_wake"})
        ASSERT_NE(EventIdBits(id) & bits, bits) << id << " shares the bits of " << unheard;

    struct Case {
        FilteredCounter* who;
        const char* eventId;
        int calls;
    };
    // EV_POUR has to reach the ev_pour listener, so the bits may not depend on letter case. The
    // last row expects a call although the unheard id does not start with ev_fill_: delivery is
    // decided more loosely than matching.
    const Case cases[] = {
        {single, "ev_pour", 1},
        {single, "EV_POUR", 1},
        {single, unheard, 0},
        {nested, "ev_drink", 1},
        {nested, unheard, 0},
        {activation, "ev_wake", 1},
        {activation, unheard, 0},
        // A filter that does not compare for equality may hear anything.
        {prefix, "ev_fill_cherry", 1},
        {prefix, unheard, 1},
    };
    for (const Case& c : cases) {
        // All rows share one expectation, so the trace is what names the failing listener and id.
        SCOPED_TRACE(std::string(c.who->Object().Name()) + " " + c.eventId);
        EXPECT_EQ(CallsFor(c.who, c.eventId), c.calls);
    }
}

// Both filters name only ev_pour, so the single call for another id shows that the filters were
// not used to hold the event back.
TEST_F(ReceiverBitsTest, ComponentsThatHearEverythingOrAreUnknownGetEveryEvent) {
    FilteredCounter* every = Listener<EveryEventCounter>("Every");
    FilteredCounter* unknown = Listener<UnregisteredCounter>("Unknown");
    every->m_single = Filter("ev_pour");
    unknown->m_single = Filter("ev_pour");
    m_controller->StartSceneController(m_starter);
    EXPECT_EQ(CallsFor(every, "ev_nobody_listens"), 1);
    EXPECT_EQ(CallsFor(unknown, "ev_nobody_listens"), 1);
}

TEST_F(ReceiverBitsTest, ADeclarationThatItDoesNotHearEverythingKeepsItsFilters) {
    FilteredCounter* filtered = Listener<SaysItDoesNotHearEverything>("Filtered");
    filtered->m_single = Filter("ev_pour");
    m_controller->StartSceneController(m_starter);
    const std::uint64_t bits = EventIdBits("ev_nobody_listens");
    // Without this check a chance overlap of bits could deliver the unheard event and make the
    // zero below fail for the wrong reason.
    ASSERT_NE(EventIdBits("ev_pour") & bits, bits);
    EXPECT_EQ(CallsFor(filtered, "ev_nobody_listens"), 0);
    EXPECT_EQ(CallsFor(filtered, "ev_pour"), 1);
}

TEST_F(ReceiverBitsTest, AnObjectHearsWhatAnyOfItsComponentsCanHear) {
    FilteredCounter* first = Listener<FilteredCounter>("Pair");
    first->m_single = Filter("ev_pour");
    auto* second = first->Object().AddBehaviour<FilteredCounter>();
    second->m_single = Filter("ev_drink");
    // The first component names only ev_pour, yet it must get ev_drink because its neighbour on
    // the same object names it.
    m_controller->StartSceneController(m_starter);
    // Delivery inside the object is unchanged: both components get the event, each judges it.
    EXPECT_EQ(CallsFor(first, "ev_drink"), 1);
    // This counter is never reset; it reads 1 because exactly one broadcast has been sent so far.
    EXPECT_EQ(second->calls, 1);
}

TEST_F(ReceiverBitsTest, EveryObjectWhoseFiltersMatchHearsItInOrderWhateverTheIdsBits) {
    // Enough ids that their bits cover every one of the 64, each heard by its own object,
    // with objects that hear everything between them.
    constexpr int kIds = 256;
    std::vector<std::string> log;
    // All loggers share one log, so its order is the order of delivery across objects.
    auto logger = [&](const std::string& name, BaseReceiverEv filter) {
        Platform::SceneObject* o = m_world.CreateObject(name, m_canvas);
        o->AddBehaviour<PtdObject>();
        MatchLogger* l = o->AddBehaviour<MatchLogger>();
        l->m_single = filter;
        // From any sender.
        l->m_single.m_compareSenderType = ComparisonType::Contain;
        l->log = &log;
    };
    std::uint64_t covered = 0;
    for (int i = 0; i < kIds; ++i) {
        const std::string id = "ev_piece" + std::to_string(i);
        covered |= EventIdBits(id);
        logger("L" + std::to_string(i), Filter(id.c_str()));
        // With 256 ids, Prefix is created right after L85, and Twin right after L170 with the same
        // id, ev_piece170. Both sit between ordinary listeners, so a delivery that grouped them
        // apart would show up in the order.
        if (i == kIds / 3) logger("Prefix", Filter("ev_piece", ComparisonType::StartsWith));
        if (i == 2 * kIds / 3) logger("Twin", Filter(id.c_str()));
    }
    ASSERT_EQ(covered, ~0ull) << "some bit is not used by any id";
    m_controller->StartSceneController(m_starter);

    for (int i = 0; i < kIds; ++i) {
        const std::string n = std::to_string(i);
        // In registration order; the prefix compares case-sensitively, the others do not.
        auto expected = [&](bool upper) {
            std::vector<std::string> names;
            // Replays the creation loop to get the order. For ev_piece3 it gives L3, Prefix; for
            // ev_piece170 it gives Prefix, L170, Twin; for EV_PIECE170 only L170, Twin. Ids are
            // compared whole, so ev_piece1 must not log L10.
            for (int j = 0; j < kIds; ++j) {
                if (j == i) names.push_back("L" + n);
                if (j == kIds / 3 && !upper) names.push_back("Prefix");
                if (j == 2 * kIds / 3 && i == j) names.push_back("Twin");
            }
            return names;
        };
        log.clear();
        m_senderComp->BroadcastEvent(BaseSenderEv("sender", "EV_PIECE" + n));
        EXPECT_EQ(log, expected(true)) << "EV_PIECE" << n;
        log.clear();
        m_senderComp->BroadcastEvent(BaseSenderEv("sender", "ev_piece" + n));
        EXPECT_EQ(log, expected(false)) << "ev_piece" << n;
    }
}

}  // namespace
}  // namespace Velmora::Pretend
