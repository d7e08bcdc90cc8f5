// The minimal animation state machine: states advance with the frame, parameters are typed.
#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/World.h"

using namespace Velmora::Platform;

TEST(AnimatorTest, StatesAdvanceAndParametersAreReadByType) {
    World world;
    SceneObject* o = world.CreateObject("Mixer");
    auto* anim = o->AddBehaviour<Animator>();
    anim->states = {{"idle", "rest", 1.0f, true}, {"spin", "busy", 0.5f, false}};
    anim->parameters = {{"speed", AnimatorParameterType::Float, 2.5f, 0, false},
                        {"speed", AnimatorParameterType::Bool, 0.0f, 0, true},
                        {"go", AnimatorParameterType::Trigger, 0.0f, 0, false}};
    anim->Awake();
    EXPECT_TRUE(anim->CurrentStateHasTag("rest"));
    ASSERT_TRUE(anim->Play("spin", 0.2f));
    EXPECT_TRUE(anim->IsInTransition());
    anim->Update(0.25f);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.5f);
    anim->Update(0.25f);
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 1.0f);
    EXPECT_FALSE(anim->Play("nowhere"));
    EXPECT_TRUE(anim->CurrentStateHasTag("busy")) << "an unknown state changes nothing";

    // Same name, different types: each read finds its own.
    EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 2.5f);
    EXPECT_TRUE(anim->GetBool("speed"));
    anim->SetTrigger("go");
    EXPECT_TRUE(anim->GetBool("go"));
    anim->ResetTrigger("go");
    EXPECT_FALSE(anim->GetBool("go"));
    anim->SetInteger("speed", 3);  // no Int parameter of that name: nothing to set
    EXPECT_EQ(anim->GetInteger("speed"), 0);
}
