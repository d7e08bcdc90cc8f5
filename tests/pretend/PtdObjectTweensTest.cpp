// An object plays the tweens of its own scene object and of its plain descendants, by id,
// and leaves those of a nested object to that object.
#include <gtest/gtest.h>

#include "core/CoreTypes.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "pretend/PretendTypes.h"
#include "pretend/PtdObject.h"
#include "tween/TweenTypes.h"

using namespace Velmora;
using namespace Velmora::Pretend;

TEST(PtdObjectTweensTest, GathersOwnAndPlainChildTweensAndAdvancesThemEachFrame) {
    Platform::RegisterPlatformTypes();
    Core::RegisterCoreTypes();
    RegisterPretendTypes();
    Tween::RegisterTweenTypes();
    Platform::LogCapture log;
    Platform::World world;
    ASSERT_TRUE(world.Scenes().SetContentFolder(std::string(VELMORA_FIXTURES_DIR) + "/object_tweens"));
    ASSERT_TRUE(world.Scenes().LoadSceneNow("objects"));
    Platform::SceneObject* cup = world.FindByPath("Canvas/Cup");
    Platform::SceneObject* lid = world.FindByPath("Canvas/Cup/Lid");
    Platform::SceneObject* straw = world.FindByPath("Canvas/Cup/Straw");
    ASSERT_TRUE(cup && lid && straw);

    PtdObject* cupObject = cup->GetBehaviour<PtdObject>();
    PtdObject* strawObject = straw->GetBehaviour<PtdObject>();
    for (PtdObject* o : {cupObject, strawObject}) o->Setup();
    for (PtdObject* o : {cupObject, strawObject}) o->OnAwakeGame();
    EXPECT_EQ(cupObject->Tweener().TweenCount(), 2u) << "its own tween and the lid's, not the straw's";
    EXPECT_EQ(strawObject->Tweener().TweenCount(), 1u);
    EXPECT_EQ(strawObject->Parent(), cupObject);

    ASSERT_TRUE(cupObject->Tweener().PlayExistingTween({"tw_show"}));
    // The first step only ends the (zero) delay; five more are half a second of motion.
    for (int frame = 0; frame < 6; ++frame) cupObject->UpdateObject(0.1f);
    // Linear moves: half way through the cup's one second, done with the lid's half second.
    EXPECT_NEAR(cup->Rect().AnchoredPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(lid->Rect().AnchoredPosition().y, 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(straw->Rect().AnchoredPosition().y, 0.0f) << "the nested object's tween did not play";
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}
