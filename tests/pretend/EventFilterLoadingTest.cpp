// Receiver filters as a scene file gives them: a comparison rule that cannot be read is
// reported, and the filter then hears nothing (it never falls back to a rule that matches).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/FieldCodec.h"
#include "platform/GameContext.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneLoader.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "pretend/events/BaseReceiverEv.h"
#include "pretend/events/BaseSenderEv.h"

namespace Velmora::Pretend {
namespace {

class TestFilterHolder : public Platform::Behaviour {
public:
    BaseReceiverEv m_filter;
    template <class V>
    void Fields(V& v) {
        v("m_filter", m_filter);
    }
};

struct RuleCase {
    const char* object;
    const char* error;      // the one report for this object, or "" for none
    bool eventRule = true;  // the event-id rule is the broken one, else the sender-id rule
};

std::ostream& operator<<(std::ostream& os, const RuleCase& c) {
    return os << c.object;
}

class EventFilterLoadingTest : public ::testing::TestWithParam<RuleCase> {
protected:
    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(m_world.Context().Types());
        m_world.Context().Types().Register<TestFilterHolder>("TestFilterHolder");
        Platform::SceneLoader loader(m_world, std::filesystem::path(VELMORA_FIXTURES_DIR) / "event_filters");
        loader.SetLogErrors(false);
        m_roots = loader.LoadFile("scenes/unknown_rules.json", m_errors);
    }
    const BaseReceiverEv* Filter(const std::string& name) const {
        for (const auto& root : m_roots)
            if (root->Name() == name)
                if (auto* holder = root->GetBehaviour<TestFilterHolder>()) return &holder->m_filter;
        return nullptr;
    }

    Platform::World m_world;
    std::vector<std::string> m_errors;
    std::vector<std::unique_ptr<Platform::SceneObject>> m_roots;
};

TEST_P(EventFilterLoadingTest, AnUnreadableRuleIsReportedAndTheFilterHearsNothing) {
    const RuleCase& c = GetParam();
    const BaseReceiverEv* filter = Filter(c.object);
    ASSERT_NE(filter, nullptr) << "the object and its filter still load";

    const std::string file = "event_filters/scenes/unknown_rules.json: ";
    if (std::string(c.error).empty()) {
        EXPECT_TRUE(filter->Matches(BaseSenderEv("tap", "pour"), EventScope::Global, false));
        // Every other object of the file is reported once.
        EXPECT_EQ(m_errors.size(), 6u) << testing::PrintToString(m_errors);
        return;
    }
    EXPECT_NE(std::find(m_errors.begin(), m_errors.end(), file + c.error), m_errors.end())
        << testing::PrintToString(m_errors);
    // Exactly the ids the filter names, in its own scope: under any rule that matches equal
    // ids this would be heard.
    EXPECT_FALSE(filter->Matches(BaseSenderEv("tap", "pour"), EventScope::Global, false));
    EXPECT_FALSE(filter->Matches(BaseSenderEv("", ""), EventScope::Global, false));
    EXPECT_FALSE(filter->Matches(BaseSenderEv("tap", "something else"), EventScope::Global, false));
    // Settling the scope elsewhere leaves only the event-id test, so only a broken event rule
    // still keeps it deaf.
    EXPECT_EQ(filter->Matches(BaseSenderEv("tap", "pour"), EventScope::Global, true), !c.eventRule);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, EventFilterLoadingTest,
    ::testing::Values(
        RuleCase{"Known", ""},
        RuleCase{"EventRuleSeven", "/objects/1/behaviours/0/m_filter/m_compareEvType: unknown value 7"},
        RuleCase{"EventRuleMisspelt",
                 "/objects/2/behaviours/0/m_filter/m_compareEvType: unknown value \"Matches\""},
        RuleCase{"EventRuleFraction",
                 "/objects/3/behaviours/0/m_filter/m_compareEvType: expected a "
                 "name or a whole number, got a fraction"},
        RuleCase{"EventRuleHuge",
                 "/objects/4/behaviours/0/m_filter/m_compareEvType: unknown value 9000000000"},
        RuleCase{"EventRuleBoolean",
                 "/objects/5/behaviours/0/m_filter/m_compareEvType: expected a "
                 "name or a number, got a boolean"},
        RuleCase{"SenderRuleSeven", "/objects/6/behaviours/0/m_filter/m_compareSenderType: unknown value 7",
                 false}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.object); });

TEST(EventFilterLoading, AnUnknownRuleSurvivesWritingAndReadingBack) {
    // A saved or copied filter must stay deaf too, not become Match on the way.
    BaseReceiverEv filter;
    filter.m_eventId = "pour";
    filter.m_compareEvType = static_cast<ComparisonType>(7);
    Platform::Json written = Platform::WriteFields(filter);
    EXPECT_EQ(written["m_compareEvType"], 7);

    BaseReceiverEv back;
    std::vector<std::string> errors;
    Platform::ReadContext ctx;
    ctx.errors = &errors;
    Platform::ReadFields(written, back, ctx, "");
    EXPECT_EQ(errors, std::vector<std::string>{"/m_compareEvType: unknown value 7"});
    EXPECT_FALSE(back.Matches(BaseSenderEv("", "pour"), EventScope::Internal, false));
}

}  // namespace
}  // namespace Velmora::Pretend
