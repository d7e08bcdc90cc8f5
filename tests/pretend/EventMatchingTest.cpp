// How received ids are compared with filter patterns, how a filter settles a scope, which
// events may be sent, and which objects see each other's events as siblings.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/PtdObject.h"
#include "pretend/events/BaseReceiverEv.h"
#include "pretend/events/BaseSenderEv.h"
#include "pretend/events/SelectArrayEv.h"
#include "pretend/events/TapSenderEv.h"
#include "util/StringExt.h"

namespace Velmora::Pretend {
namespace {

// Both values must stay outside the enumeration, since the tests expect them to fail every
// comparison. If a new rule ever takes the value 5, kAboveRange has to move.
constexpr ComparisonType kBelowRange = static_cast<ComparisonType>(-1);
constexpr ComparisonType kAboveRange = static_cast<ComparisonType>(5);

// ---- StringExt::Matches ----

struct StringCase {
    const char* name;
    // The id as it arrives in an event. It is the first argument of the comparison and the pattern
    // is the second, so the rule always asks something of the received text.
    const char* received;
    const char* pattern;
    ComparisonType type;
    // Follows the rule literally, so an empty pattern gives true for Contain, StartsWith and
    // EndsWith but for Match only with an empty id.
    bool expected;
};

std::ostream& operator<<(std::ostream& os, const StringCase& c) {
    return os << c.name;
}

class StringMatchesTest : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringMatchesTest, AppliesTheRuleWithTheReceivedValueFirst) {
    const StringCase& c = GetParam();
    // Swapped arguments would show up at once: "ev_pour_done" contains "pour", but "pour" does not
    // contain "ev_pour_done".
    EXPECT_EQ(StringExt::Matches(c.received, c.pattern, c.type), c.expected)
        << "received \"" << c.received << "\", pattern \"" << c.pattern << "\"";
}

// Each rule is tried with a hit, a miss, a change of case and empty text. The pairs '[' (0x5B) and
// '{' (0x7B), and '@' (0x40) and '`' (0x60), differ by 0x20 just as upper and lower case do, so
// folding by that bit alone would wrongly call them equal. The second bytes of the accented
// letters, 0x89 and 0xA9, differ by it too.
INSTANTIATE_TEST_SUITE_P(
    Rules, StringMatchesTest,
    ::testing::Values(
        // Match: same length, ASCII case folded.
        StringCase{"MatchSameWord", "pour", "pour", ComparisonType::Match, true},
        StringCase{"MatchIgnoresCaseOfReceived", "POUR", "pour", ComparisonType::Match, true},
        StringCase{"MatchIgnoresCaseOfPattern", "pour", "PoUr", ComparisonType::Match, true},
        StringCase{"MatchLongerReceived", "pours", "pour", ComparisonType::Match, false},
        StringCase{"MatchShorterReceived", "pou", "pour", ComparisonType::Match, false},
        StringCase{"MatchEmptyPatternEmptyId", "", "", ComparisonType::Match, true},
        StringCase{"MatchEmptyPatternOnlyEmptyId", "pour", "", ComparisonType::Match, false},
        StringCase{"MatchEmptyIdAgainstPattern", "", "pour", ComparisonType::Match, false},
        // '[' and '{' differ by the case bit but are not letters.
        StringCase{"MatchFoldsLettersOnlyBracket", "[", "{", ComparisonType::Match, false},
        StringCase{"MatchFoldsLettersOnlyAt", "@", "`", ComparisonType::Match, false},
        StringCase{"MatchDigitsAndUnderscore", "Ev_Cup_1", "ev_cup_1", ComparisonType::Match, true},
        // Only ASCII letters fold: "É" and "é" stay different.
        StringCase{"MatchNonAsciiIsExact", "\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9", ComparisonType::Match,
                   false},
        // Contain: case-sensitive substring.
        StringCase{"ContainMiddle", "ev_pour_done", "pour", ComparisonType::Contain, true},
        StringCase{"ContainWhole", "pour", "pour", ComparisonType::Contain, true},
        StringCase{"ContainIsCaseSensitive", "ev_pour_done", "POUR", ComparisonType::Contain, false},
        StringCase{"ContainPatternLonger", "po", "pour", ComparisonType::Contain, false},
        StringCase{"ContainEmptyPattern", "anything", "", ComparisonType::Contain, true},
        StringCase{"ContainEmptyBoth", "", "", ComparisonType::Contain, true},
        StringCase{"ContainEmptyId", "", "p", ComparisonType::Contain, false},
        // StartsWith / EndsWith: case-sensitive, ordinal.
        StringCase{"StartsWithPrefix", "ev_pour", "ev_", ComparisonType::StartsWith, true},
        StringCase{"StartsWithIsCaseSensitive", "ev_pour", "EV_", ComparisonType::StartsWith, false},
        StringCase{"StartsWithSuffixIsNotPrefix", "ev_pour", "pour", ComparisonType::StartsWith, false},
        StringCase{"StartsWithEmptyPattern", "ev_pour", "", ComparisonType::StartsWith, true},
        StringCase{"StartsWithPatternLonger", "ev", "ev_pour", ComparisonType::StartsWith, false},
        StringCase{"EndsWithSuffix", "ev_pour", "pour", ComparisonType::EndsWith, true},
        StringCase{"EndsWithIsCaseSensitive", "ev_pour", "Pour", ComparisonType::EndsWith, false},
        StringCase{"EndsWithPrefixIsNotSuffix", "ev_pour", "ev", ComparisonType::EndsWith, false},
        StringCase{"EndsWithEmptyPattern", "ev_pour", "", ComparisonType::EndsWith, true},
        StringCase{"EndsWithEmptyBoth", "", "", ComparisonType::EndsWith, true},
        // NotEqual: the negation of Match, case folded too.
        StringCase{"NotEqualSameLetter", "x", "x", ComparisonType::NotEqual, false},
        StringCase{"NotEqualSameLetterOtherCase", "X", "x", ComparisonType::NotEqual, false},
        StringCase{"NotEqualOtherLetter", "y", "x", ComparisonType::NotEqual, true},
        StringCase{"NotEqualDoubledLetter", "xx", "x", ComparisonType::NotEqual, true},
        StringCase{"NotEqualEmptyId", "", "x", ComparisonType::NotEqual, true},
        StringCase{"NotEqualEmptyBoth", "", "", ComparisonType::NotEqual, false},
        // Values outside the enumeration never match, even where every known rule would.
        StringCase{"AboveRangeSameWord", "pour", "pour", kAboveRange, false},
        StringCase{"AboveRangeEmptyPattern", "pour", "", kAboveRange, false},
        StringCase{"BelowRangeSameWord", "pour", "pour", kBelowRange, false},
        StringCase{"BelowRangeEmptyBoth", "", "", kBelowRange, false}),
    [](const ::testing::TestParamInfo<StringCase>& info) { return std::string(info.param.name); });

// The same comparison that Match applies. Two empty strings are equal, and a common beginning is
// not enough: "Cup" and "Cups" differ in length.
TEST(StringExtIsEqual, SameLengthAndAsciiCaseFolded) {
    EXPECT_TRUE(StringExt::IsEqual("Cup", "cUP"));
    EXPECT_TRUE(StringExt::IsEqual("", ""));
    EXPECT_FALSE(StringExt::IsEqual("Cup", "Cups"));
    EXPECT_FALSE(StringExt::IsEqual("Cup", "Cap"));
    EXPECT_FALSE(StringExt::IsEqual("a", ""));
}

// ---- BaseReceiverEv::Matches ----

struct FilterCase {
    // Also becomes the test name, so it has to be unique within the table and made of letters,
    // digits or underscores.
    const char* name;
    // filter
    EventScope type;
    const char* eventPattern;
    // May hold a value outside the enumeration; such a rule fails in every scope, even when the
    // scope test is skipped.
    ComparisonType eventRule;
    const char* senderPattern;
    // Not consulted when the filter listens to Internal or when ignoreScope is set, so in those
    // cases even a value outside the enumeration does no harm.
    ComparisonType senderRule;
    // event
    const char* senderId;
    const char* eventId;
    // The scope in which the receiver hears the event, as opposed to type above, which is the
    // scope the filter wants.
    EventScope scope;
    // When true, neither the scope nor the sender id is compared and the event id decides alone.
    bool ignoreScope;
    bool expected;
};

std::ostream& operator<<(std::ostream& os, const FilterCase& c) {
    return os << c.name;
}

class ReceiverMatchesTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ReceiverMatchesTest, SettlesScopeThenIds) {
    const FilterCase& c = GetParam();
    // All five settings are overwritten below, so the defaults of the record have no influence on
    // any case.
    BaseReceiverEv filter;
    filter.m_type = c.type;
    filter.m_eventId = c.eventPattern;
    filter.m_compareEvType = c.eventRule;
    filter.m_senderId = c.senderPattern;
    filter.m_compareSenderType = c.senderRule;
    // The scope is settled first: a mismatch fails whatever the ids are. Then the event id must
    // hold and, outside Internal, the sender id as well.
    EXPECT_EQ(filter.Matches(BaseSenderEv(c.senderId, c.eventId), c.scope, c.ignoreScope), c.expected);
}

constexpr auto kMatch = ComparisonType::Match;
constexpr auto kContain = ComparisonType::Contain;
constexpr auto kNotEqual = ComparisonType::NotEqual;
constexpr auto kInternal = EventScope::Internal;
constexpr auto kGlobal = EventScope::Global;
constexpr auto kSibling = EventScope::Sibling;

// Each row gives the filter (scope, event pattern and rule, sender pattern and rule), then the
// event (sender id, event id, scope), ignoreScope and the result. In the row where an empty sender
// pattern meets "cup" under Match the answer is false; the same pattern under Contain accepts any
// sender, which is why most rows use it.
INSTANTIATE_TEST_SUITE_P(
    Filters, ReceiverMatchesTest,
    ::testing::Values(
        // A lower-case Global filter hears the capitalised word from an unrelated object only.
        FilterCase{"GlobalCapitalsFromUnrelated", kGlobal, "pour", kMatch, "", kContain, "Cup", "POUR",
                   kGlobal, false, true},
        FilterCase{"GlobalNotFromOwnObject", kGlobal, "pour", kMatch, "", kContain, "Cup", "POUR", kInternal,
                   false, false},
        FilterCase{"GlobalNotFromSibling", kGlobal, "pour", kMatch, "", kContain, "Cup", "POUR", kSibling,
                   false, false},
        // Outside Internal both ids must hold.
        FilterCase{"GlobalSenderMatches", kGlobal, "pour", kMatch, "cup", kMatch, "CUP", "pour", kGlobal,
                   false, true},
        FilterCase{"GlobalSenderDiffers", kGlobal, "pour", kMatch, "cup", kMatch, "bowl", "pour", kGlobal,
                   false, false},
        FilterCase{"GlobalEventDiffers", kGlobal, "pour", kMatch, "cup", kMatch, "cup", "fill", kGlobal,
                   false, false},
        FilterCase{"GlobalEmptySenderPatternNeedsEmptySender", kGlobal, "pour", kMatch, "", kMatch, "cup",
                   "pour", kGlobal, false, false},
        FilterCase{"SiblingSenderAndEvent", kSibling, "pour", kMatch, "cup", kMatch, "Cup", "pour", kSibling,
                   false, true},
        FilterCase{"SiblingSenderDiffers", kSibling, "pour", kMatch, "cup", kMatch, "bowl", "pour", kSibling,
                   false, false},
        FilterCase{"SiblingHeardAsGlobal", kSibling, "pour", kMatch, "cup", kMatch, "cup", "pour", kGlobal,
                   false, false},
        // Internal: the sender-id pattern is never consulted, whatever it holds.
        FilterCase{"InternalIgnoresSenderPattern", kInternal, "pour", kMatch, "nobody", kMatch, "cup", "pour",
                   kInternal, false, true},
        FilterCase{"InternalIgnoresSenderRuleOutOfRange", kInternal, "pour", kMatch, "cup", kAboveRange,
                   "cup", "pour", kInternal, false, true},
        FilterCase{"InternalIgnoresNotEqualOnSameSender", kInternal, "pour", kMatch, "cup", kNotEqual, "cup",
                   "pour", kInternal, false, true},
        FilterCase{"InternalStillTestsEvent", kInternal, "pour", kMatch, "nobody", kMatch, "cup", "fill",
                   kInternal, false, false},
        FilterCase{"InternalHeardAsGlobal", kInternal, "pour", kMatch, "", kContain, "cup", "pour", kGlobal,
                   false, false},
        FilterCase{"InternalHeardAsSibling", kInternal, "pour", kMatch, "", kContain, "cup", "pour", kSibling,
                   false, false},
        // ignoreScope: the event-id test alone, in any scope, sender not compared.
        FilterCase{"IgnoreScopeAcrossScopes", kSibling, "pour", kMatch, "cup", kMatch, "bowl", "POUR",
                   kGlobal, true, true},
        FilterCase{"IgnoreScopeInternalFilterFromGlobal", kInternal, "pour", kMatch, "", kMatch, "bowl",
                   "pour", kGlobal, true, true},
        FilterCase{"IgnoreScopeEventStillDecides", kGlobal, "pour", kMatch, "", kContain, "bowl", "fill",
                   kGlobal, true, false},
        // An event rule outside the enumeration fails every scope.
        FilterCase{"EventRuleOutOfRangeInternal", kInternal, "pour", kAboveRange, "", kContain, "cup", "pour",
                   kInternal, false, false},
        FilterCase{"EventRuleOutOfRangeGlobal", kGlobal, "pour", kBelowRange, "", kContain, "cup", "pour",
                   kGlobal, false, false},
        FilterCase{"EventRuleOutOfRangeIgnoreScope", kGlobal, "pour", kAboveRange, "", kContain, "cup",
                   "pour", kGlobal, true, false},
        // NotEqual with one letter: everything but that letter, in either case.
        FilterCase{"NotEqualLetterItself", kGlobal, "x", kNotEqual, "", kContain, "a", "x", kGlobal, false,
                   false},
        FilterCase{"NotEqualLetterCapital", kGlobal, "x", kNotEqual, "", kContain, "a", "X", kGlobal, false,
                   false},
        FilterCase{"NotEqualOtherLetter", kGlobal, "x", kNotEqual, "", kContain, "a", "y", kGlobal, false,
                   true},
        FilterCase{"NotEqualEmptyEventId", kGlobal, "x", kNotEqual, "", kContain, "a", "", kGlobal, false,
                   true},
        // Contain is case-sensitive where Match is not.
        FilterCase{"ContainCapitalsMissLowerCase", kGlobal, "POUR", kContain, "", kContain, "a", "pour",
                   kGlobal, false, false},
        FilterCase{"MatchCapitalsHitLowerCase", kGlobal, "POUR", kMatch, "", kContain, "a", "pour", kGlobal,
                   false, true},
        // Empty event patterns: Match wants an empty id, the other rules take any.
        FilterCase{"EmptyPatternMatchEmptyId", kGlobal, "", kMatch, "", kContain, "a", "", kGlobal, false,
                   true},
        FilterCase{"EmptyPatternMatchSetId", kGlobal, "", kMatch, "", kContain, "a", "pour", kGlobal, false,
                   false},
        FilterCase{"EmptyPatternStartsWithAny", kGlobal, "", ComparisonType::StartsWith, "", kContain, "a",
                   "pour", kGlobal, false, true},
        FilterCase{"EmptyPatternEndsWithAny", kGlobal, "", ComparisonType::EndsWith, "", kContain, "a",
                   "pour", kGlobal, false, true}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// A filter nobody has configured is not deaf: it hears events of its own object that carry a
// sender id but no event id.
TEST(ReceiverMatches, DefaultFilterListensInternallyForEmptyEventIds) {
    const BaseReceiverEv filter;
    EXPECT_EQ(filter.m_type, EventScope::Internal);
    EXPECT_TRUE(filter.Matches(BaseSenderEv("cup", ""), EventScope::Internal, false));
    // Shows that the default rule behaves like Match. Under Contain, StartsWith or EndsWith the
    // empty pattern would accept "pour" as well.
    EXPECT_FALSE(filter.Matches(BaseSenderEv("cup", "pour"), EventScope::Internal, false));
}

// ---- sender records ----

struct SendableCase {
    const char* senderId;
    const char* eventId;
    bool expected;
};

// One id is enough, whichever it is. Only an event with neither is held back, and that is also
// what a record without any settings amounts to.
TEST(SenderEv, SendableUnlessBothIdsAreEmpty) {
    const SendableCase cases[] = {
        {"", "", false},
        {"", "pour", true},
        {"cup", "", true},
        {"cup", "pour", true},
    };
    for (const SendableCase& c : cases)
        EXPECT_EQ(BaseSenderEv(c.senderId, c.eventId).IsSendable(), c.expected)
            << "sender \"" << c.senderId << "\", event \"" << c.eventId << "\"";
    EXPECT_FALSE(BaseSenderEv().IsSendable());
}

TEST(SenderEv, ConstructorsFillTheIds) {
    // The single argument is the event id, not the sender id; the sender stays empty and the event
    // can still be sent.
    const BaseSenderEv eventOnly("pour");
    EXPECT_EQ(eventOnly.m_senderId, "");
    EXPECT_EQ(eventOnly.m_eventId, "pour");
    EXPECT_TRUE(eventOnly.IsSendable());

    const BaseSenderEv both("cup", "pour");
    EXPECT_EQ(both.m_senderId, "cup");
    EXPECT_EQ(both.m_eventId, "pour");

    // A configured setting sent as a derived record keeps both ids and no data of its own.
    const TapSenderEv derived(both);
    EXPECT_EQ(derived.m_senderId, "cup");
    EXPECT_EQ(derived.m_eventId, "pour");
    EXPECT_TRUE(derived.m_sfxs.empty());
}

TEST(SenderEv, TextFormPutsEventIdFirst) {
    // The ids appear in the reverse of the constructor's order, which takes the sender first.
    EXPECT_EQ(BaseSenderEv("cup", "pour").ToString(), "Event ID = pour, Sender ID = cup");
    EXPECT_EQ(BaseSenderEv("pour").ToString(), "Event ID = pour, Sender ID = ");
    // Empty ids leave their labels in place, so the text still ends with a space after the equals
    // sign.
    EXPECT_EQ(BaseSenderEv().ToString(), "Event ID = , Sender ID = ");
}

// ---- PtdObject::IsSibling ----

// P and Q have no parent; C1 and C2 hang on P, G on C1, R on Q.
class SiblingFamily {
public:
    SiblingFamily() {
        // All six exist before any parent is set, because Get can only find objects that are
        // already in the list.
        for (const char* name : {"P", "Q", "C1", "C2", "G", "R"}) {
            Platform::SceneObject* o = m_world.CreateObject(name);
            m_objects.push_back(o->AddBehaviour<PtdObject>());
        }
        Get("C1")->SetParent(Get("P"));
        Get("C2")->SetParent(Get("P"));
        Get("G")->SetParent(Get("C1"));
        Get("R")->SetParent(Get("Q"));
    }
    // Finds an object by its scene name. An unknown name gives null, so the parameterised test
    // asserts both pointers before it uses them.
    PtdObject* Get(const std::string& name) const {
        for (PtdObject* o : m_objects)
            if (o->Object().Name() == name) return o;
        return nullptr;
    }

private:
    Platform::World m_world;
    // Points to behaviours on objects of the world above; nothing here owns them.
    std::vector<PtdObject*> m_objects;
};

// The receiver comes first, as in the call. The order matters because the relation is not
// symmetric: C1 hears G as a sibling, but G does not hear C1 that way.
struct SiblingCase {
    const char* receiver;
    const char* sender;
    bool expected;
};

std::ostream& operator<<(std::ostream& os, const SiblingCase& c) {
    return os << c.receiver << " hearing " << c.sender;
}

class IsSiblingTest : public ::testing::TestWithParam<SiblingCase> {};

TEST_P(IsSiblingTest, ReceiverAgainstSender) {
    // Built anew for each case, so no case depends on parents changed by another.
    SiblingFamily family;
    const SiblingCase& c = GetParam();
    PtdObject* receiver = family.Get(c.receiver);
    PtdObject* sender = family.Get(c.sender);
    ASSERT_NE(receiver, nullptr);
    ASSERT_NE(sender, nullptr);
    // Asked of the receiver with the sender as argument, the direction a delivery needs: each
    // receiver has to know how it stands to the one sender.
    EXPECT_EQ(receiver->IsSibling(*sender), c.expected);
}

// The sender's parent decides which rule applies. With P as sender, which has none, the receivers
// whose parent is P qualify: C1 and C2. With C1 as sender the parent P and the objects that share
// P qualify, so G, a child of C1, does not.
INSTANTIATE_TEST_SUITE_P(
    Family, IsSiblingTest,
    ::testing::Values(
        // A parentless sender reaches its children, not its grandchildren.
        SiblingCase{"C1", "P", true}, SiblingCase{"C2", "P", true}, SiblingCase{"G", "P", false},
        // Two parentless objects: "no parent" is not a shared parent.
        SiblingCase{"Q", "P", false}, SiblingCase{"R", "P", false},
        // A parentless object is not its own sibling.
        SiblingCase{"P", "P", false},
        // A sender with a parent reaches its parent and co-children, not its own children.
        SiblingCase{"P", "C1", true}, SiblingCase{"C2", "C1", true}, SiblingCase{"G", "C1", false},
        SiblingCase{"Q", "C1", false}, SiblingCase{"R", "C1", false},
        // By the rule an object with a parent shares it with itself; the controller settles
        // the sender's own object as Internal before asking.
        SiblingCase{"C1", "C1", true},
        // A grandchild reaches its parent only.
        SiblingCase{"C1", "G", true}, SiblingCase{"P", "G", false}, SiblingCase{"C2", "G", false},
        // Other families.
        SiblingCase{"Q", "R", true}, SiblingCase{"C1", "R", false}, SiblingCase{"P", "R", false}),
    [](const ::testing::TestParamInfo<SiblingCase>& info) {
        // Gives names such as "C1HearingP", which stay unique as long as no pair is listed twice.
        return std::string(info.param.receiver) + "Hearing" + info.param.sender;
    });

TEST(IsSibling, ClearedParentEndsTheRelation) {
    SiblingFamily family;
    PtdObject* c1 = family.Get("C1");
    PtdObject* c2 = family.Get("C2");
    PtdObject* p = family.Get("P");
    // Leaves C1 without a parent while C2 keeps P, so each check below would have been true before
    // this call.
    c1->SetParent(nullptr);
    EXPECT_EQ(c1->Parent(), nullptr);
    EXPECT_FALSE(c2->IsSibling(*c1));
    EXPECT_FALSE(c1->IsSibling(*c2));
    EXPECT_FALSE(c1->IsSibling(*p));
    // P has no parent and neither has C1 now. Two absent parents must not count as a shared one,
    // and P is no longer C1's parent either.
    EXPECT_FALSE(p->IsSibling(*c1));
}

TEST(IsSibling, DestroyedParentReadsAsNone) {
    Platform::World world;
    Platform::SceneObject* parentObject = world.CreateObject("P");
    PtdObject* parent = parentObject->AddBehaviour<PtdObject>();
    PtdObject* a = world.CreateObject("A")->AddBehaviour<PtdObject>();
    PtdObject* b = world.CreateObject("B")->AddBehaviour<PtdObject>();
    a->SetParent(parent);
    b->SetParent(parent);
    // Confirms the relation before the parent goes, so the later false results come from its
    // destruction and not from a faulty setup.
    ASSERT_TRUE(a->IsSibling(*b));

    parentObject->Destroy();
    // The destruction takes effect in this step, even with a time of zero. From here on the
    // pointers to the parent are stale and must not be used.
    world.Step(0.0f);
    // The children were never told to let go of their parent, yet they read null and not a stale
    // pointer.
    EXPECT_EQ(a->Parent(), nullptr);
    // Both now without a parent: not siblings of each other.
    EXPECT_FALSE(a->IsSibling(*b));
    EXPECT_FALSE(b->IsSibling(*a));
}

// ---- SelectArrayEv ----

SelectableEv Step(const char* eventId, int delta) {
    SelectableEv ev;
    // The steps listen to Global only, so an event heard as Sibling must leave the index alone
    // unless ignoreScope is set.
    ev.m_type = EventScope::Global;
    ev.m_eventId = eventId;
    ev.m_compareEvType = ComparisonType::Match;
    ev.m_senderId = "";
    ev.m_compareSenderType = ComparisonType::Contain;
    // Added to the current index on a match. Zero is allowed: the step then matches without moving
    // anything.
    ev.m_delta = delta;
    return ev;
}

struct SelectCase {
    const char* name;
    std::vector<std::string> ids;
    // May lie outside the list, as an authored value can; the result is brought into range when a
    // step matches.
    int startIdx;
    const char* eventId;
    EventScope scope;
    // Tells whether a step matched, not whether the index moved: at the last id "next" still gives
    // true although the index stays at 2.
    bool expectedMatch;
    int expectedIdx;
    // Empty when there are no ids, since there is nothing to select.
    const char* expectedSelected;
};

std::ostream& operator<<(std::ostream& os, const SelectCase& c) {
    return os << c.name;
}

class SelectArrayMatchesTest : public ::testing::TestWithParam<SelectCase> {};

TEST_P(SelectArrayMatchesTest, FirstStepMovesAndClamps) {
    const SelectCase& c = GetParam();
    SelectArrayEv select;
    // "twice" is matched by two steps: only the first (+1) may act.
    select.m_selectEvs = {Step("next", 1),  Step("prev", -1), Step("jump", 5),
                          Step("twice", 1), Step("twice", 2), Step("stay", 0)};
    select.m_ids = c.ids;
    select.m_idx = c.startIdx;
    // The call changes the record: on a match it moves the index. It is made once per case, and
    // the checks below read what it left behind.
    EXPECT_EQ(select.Matches(BaseSenderEv("picker", c.eventId), c.scope, false), c.expectedMatch);
    EXPECT_EQ(select.m_idx, c.expectedIdx);
    EXPECT_EQ(select.GetSelected(), c.expectedSelected);
}

// Three ids, so the valid indexes are 0 to 2 and a step of 5 overshoots from anywhere in the list.
const std::vector<std::string> kAbc = {"a", "b", "c"};

// The delta is added first and the sum is clamped afterwards. From -3, "next" gives -2 and so 0;
// clamping first would give 1. From 9, "prev" gives 8 and so 2. For "twice" only the step of +1
// acts, which gives 1; had the second acted too, the index would be 2.
INSTANTIATE_TEST_SUITE_P(
    Steps, SelectArrayMatchesTest,
    ::testing::Values(SelectCase{"NextFromFirst", kAbc, 0, "next", kGlobal, true, 1, "b"},
                      SelectCase{"NextAtLastStaysLast", kAbc, 2, "next", kGlobal, true, 2, "c"},
                      SelectCase{"PrevAtFirstStaysFirst", kAbc, 0, "prev", kGlobal, true, 0, "a"},
                      SelectCase{"JumpClampsToLast", kAbc, 1, "jump", kGlobal, true, 2, "c"},
                      SelectCase{"FirstMatchingStepOnly", kAbc, 0, "twice", kGlobal, true, 1, "b"},
                      SelectCase{"ZeroDeltaStillMatches", kAbc, 1, "stay", kGlobal, true, 1, "b"},
                      SelectCase{"CaseFoldedEventId", kAbc, 0, "NEXT", kGlobal, true, 1, "b"},
                      SelectCase{"NoStepMatches", kAbc, 1, "other", kGlobal, false, 1, "b"},
                      SelectCase{"WrongScopeLeavesIndex", kAbc, 1, "next", kSibling, false, 1, "b"},
                      SelectCase{"AuthoredIndexBelowRangeClampsUp", kAbc, -3, "next", kGlobal, true, 0, "a"},
                      SelectCase{"AuthoredIndexAboveRangeClampsDown", kAbc, 9, "prev", kGlobal, true, 2, "c"},
                      SelectCase{"NoIdsSelectsNothing", {}, 0, "next", kGlobal, true, 0, ""},
                      SelectCase{"SingleIdStays", {"only"}, 0, "jump", kGlobal, true, 0, "only"}),
    [](const ::testing::TestParamInfo<SelectCase>& info) { return std::string(info.param.name); });

TEST(SelectArrayEv, IgnoreScopeReachesEveryScope) {
    SelectArrayEv select;
    select.m_selectEvs = {Step("next", 1)};
    select.m_ids = kAbc;
    // The step listens to Global and the event comes as Internal, so only ignoreScope lets it
    // match. The index moves just as it does on an ordinary match.
    EXPECT_TRUE(select.Matches(BaseSenderEv("next"), EventScope::Internal, true));
    EXPECT_EQ(select.m_idx, 1);
}

TEST(SelectArrayEv, SetSelectedTakesTheLastEqualId) {
    SelectArrayEv select;
    select.m_ids = {"a", "b", "a", "b", "c"};
    // "b" stands at 1 and 3, and the later one wins. In the same way "a", at 0 and 2, gives 2
    // below.
    select.SetSelected("b");
    EXPECT_EQ(select.m_idx, 3);
    select.SetSelected("a");
    EXPECT_EQ(select.m_idx, 2);
    // Unknown ids (exact comparison) leave the index.
    select.SetSelected("B");
    // The index stays at 2 because "B" is not folded to "b". This differs from the event ids of
    // the steps, where Match ignores case.
    EXPECT_EQ(select.m_idx, 2);
    select.SetSelected("zz");
    EXPECT_EQ(select.m_idx, 2);
    // Index 2 holds the second "a", so the failed lookups have changed neither the position nor
    // the selected id.
    EXPECT_EQ(select.GetSelected(), "a");
}

}  // namespace
}  // namespace Velmora::Pretend
