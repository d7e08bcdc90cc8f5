/*
 * Checks three queries on an animator: whether it has a parameter of a given name and type,
 * whether its current state carries a tag, and whether a state with that tag has played through.
 * The fixture puts one animator with an Idle and a Pour state into a world. The tests then drive
 * it directly with Play and Update and never step the world, so the time that passes is exactly
 * what they hand to Update.
 */
#include "util/AnimationStateExt.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Animator.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora {
namespace {

using Platform::Animator;
using Platform::AnimatorParameter;
using Platform::AnimatorParameterType;
using Platform::AnimatorState;
using Platform::World;

AnimatorParameter Param(const char* name, AnimatorParameterType type) {
    AnimatorParameter p;
    p.name = name;
    p.type = type;
    return p;
}

AnimatorState State(const char* name, const char* tag, float length) {
    AnimatorState s;
    s.name = name;
    s.tag = tag;
    s.length = length;
    return s;
}

// The animator is filled in before it is added, so that it wakes in its default state.
class AnimationStateExtTest : public ::testing::Test {
protected:
    AnimationStateExtTest() {
        auto built = std::make_unique<Animator>();
        built->parameters = {
            Param("speed", AnimatorParameterType::Float), Param("jump", AnimatorParameterType::Trigger),
            Param("count", AnimatorParameterType::Int),
            // The same name twice: the second one has to be found by its type.
            Param("mode", AnimatorParameterType::Float), Param("mode", AnimatorParameterType::Int)};
        built->states = {State("Idle", "idle", 1.0f), State("Pour", "pour", 2.0f)};
        built->defaultState = "Idle";
        // The raw pointer has to be taken before the move below, which leaves built null. The
        // object in world owns the animator from then on, so this pointer is good for as long as
        // the fixture lives.
        animator = built.get();
        world.CreateObject("Machine")->AddBehaviour(std::move(built));
    }

    World world;
    Animator* animator = nullptr;
};

struct ParameterCase {
    const char* name;
    AnimatorParameterType type;
    bool expected;
};

// Name and type must match on the same parameter. "mode" as Int is found only by looking past the
// Float of that name, while "mode" as Bool matches neither entry. "Speed" fails because names are
// case-sensitive.
TEST_F(AnimationStateExtTest, HasParameterOfTypeNeedsNameAndType) {
    // clang-format off
    const ParameterCase cases[] = {
        {"speed", AnimatorParameterType::Float, true},  {"speed", AnimatorParameterType::Int, false},
        {"jump", AnimatorParameterType::Trigger, true}, {"jump", AnimatorParameterType::Bool, false},
        {"count", AnimatorParameterType::Int, true},    {"Speed", AnimatorParameterType::Float, false},
        {"mode", AnimatorParameterType::Int, true},     {"mode", AnimatorParameterType::Bool, false},
        {"missing", AnimatorParameterType::Float, false}, {"", AnimatorParameterType::Float, false},
    };
    // clang-format on
    for (const ParameterCase& c : cases)
        EXPECT_EQ(AnimationStateExt::HasParameterOfType(*animator, c.name, c.type), c.expected)
            << c.name << " " << static_cast<int>(c.type);
}

TEST_F(AnimationStateExtTest, IsPlayingTagFollowsTheCurrentState) {
    EXPECT_TRUE(AnimationStateExt::IsPlayingTag(*animator, "idle"));
    EXPECT_FALSE(AnimationStateExt::IsPlayingTag(*animator, "pour"));
    // Without a transition time the switch is immediate: the tag checks that follow run with no
    // Update in between.
    ASSERT_TRUE(animator->Play("Pour"));
    EXPECT_TRUE(AnimationStateExt::IsPlayingTag(*animator, "pour"));
    EXPECT_FALSE(AnimationStateExt::IsPlayingTag(*animator, "idle"));
    EXPECT_FALSE(AnimationStateExt::IsPlayingTag(*animator, "Pour"));  // the state's name is not its tag
}

TEST_F(AnimationStateExtTest, HasFinishedPlayingAnimAfterOneFullPassOutsideTransitions) {
    ASSERT_TRUE(animator->Play("Pour"));  // two seconds a pass
    // One second of a two-second state is normalized time 0.5. The later updates bring it to 1.0,
    // which already counts as finished, and to 1.5, which still does.
    animator->Update(1.0f);
    EXPECT_FALSE(AnimationStateExt::HasFinishedPlayingAnim(*animator, "pour")) << "half way";
    animator->Update(1.0f);
    EXPECT_TRUE(AnimationStateExt::HasFinishedPlayingAnim(*animator, "pour")) << "exactly one pass";
    EXPECT_FALSE(AnimationStateExt::HasFinishedPlayingAnim(*animator, "idle")) << "other tag";
    animator->Update(1.0f);
    EXPECT_TRUE(AnimationStateExt::HasFinishedPlayingAnim(*animator, "pour")) << "past one pass";

    // A long transition into the state: finished playing only once the transition is over.
    ASSERT_TRUE(animator->Play("Pour", 5.0f));
    animator->Update(2.0f);
    // These two asserts establish that a full pass is done while the five-second transition has
    // run for only two, so the false below can only come from the transition. Three more seconds
    // complete it.
    ASSERT_GE(animator->NormalizedTime(), 1.0f);
    ASSERT_TRUE(animator->IsInTransition());
    EXPECT_FALSE(AnimationStateExt::HasFinishedPlayingAnim(*animator, "pour")) << "in transition";
    animator->Update(3.0f);
    EXPECT_TRUE(AnimationStateExt::HasFinishedPlayingAnim(*animator, "pour")) << "transition over";
}

// An animator with no states keeps a null current state even after an Update. The tag queries must
// answer false here without reading through that pointer.
TEST_F(AnimationStateExtTest, NoCurrentStateMatchesNoTag) {
    Animator* empty = world.CreateObject("Empty")->AddBehaviour<Animator>();
    ASSERT_EQ(empty->CurrentState(), nullptr);
    empty->Update(5.0f);
    EXPECT_FALSE(AnimationStateExt::IsPlayingTag(*empty, ""));
    EXPECT_FALSE(AnimationStateExt::HasFinishedPlayingAnim(*empty, ""));
    EXPECT_FALSE(AnimationStateExt::HasParameterOfType(*empty, "speed", AnimatorParameterType::Float));
}

}  // namespace
}  // namespace Velmora
