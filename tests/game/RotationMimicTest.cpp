// The rotation follower in its fixture scene (tests/fixtures/pictures/scenes/tweens.json): a
// follower under a parent turned by 10 degrees takes the world rotation of a wheel.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/PtdRotationMimic.h"
#include "game/TreatworksTypes.h"
#include "platform/AppEnvironment.h"
#include "platform/GameContext.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "support/EventRecorder.h"

namespace Oakhaven::Nurseryplay {
namespace {

namespace fs = std::filesystem;
using Velmora::Platform::SceneObject;

class RotationMimicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene names its behaviours by type, so the content types and the recorder are
        // registered before the load.
        Oakhaven::Treatworks::RegisterEveryContentType(world.Context().Types());
        world.Context().Types().Register<Velmora::Testing::EventRecorder>("TestEventLog");
        // The process id and the test name keep folders of tests running side by side apart. A
        // folder left by an earlier process with the same id is cleared first.
        m_dir = fs::temp_directory_path() / ("velmora-rotation-mimic-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        world.Context().Environment().SetDataFolder(m_dir);
        ASSERT_TRUE(world.Scenes().SetContentFolder(fs::path(VELMORA_FIXTURES_DIR) / "pictures"));
        ASSERT_TRUE(world.Scenes().LoadSceneNow("tweens"));
        EXPECT_EQ(world.Scenes().TakeProblems(), std::vector<std::string>{});
        wheel = world.FindByPath("Canvas/Main/Wheel");
        follower = world.FindByPath("Canvas/Main/Tilted/Follower");
        // A failed assertion here makes GoogleTest skip the test body, so the tests use both
        // pointers unchecked.
        ASSERT_NE(wheel, nullptr);
        ASSERT_NE(follower, nullptr);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed clean-up from throwing.
        fs::remove_all(m_dir, ec);
    }

    Velmora::Platform::World world;
    SceneObject* wheel = nullptr;
    SceneObject* follower = nullptr;
    fs::path m_dir;
};

// Until the first step the follower shows just its parent's 10 degrees. That step has no length,
// yet it turns the follower to the wheel's 30, which takes a local rotation of 30 - 10 = 20.
TEST_F(RotationMimicTest, TheFollowerTakesTheTargetsWorldRotationAtTheStartAndEveryFrame) {
    ASSERT_FLOAT_EQ(follower->Rect().WorldRotation(), 10.0f) << "before the scene starts";
    world.Step(0.0f);
    EXPECT_NEAR(follower->Rect().WorldRotation(), 30.0f, 1e-3f) << "at initialisation";
    EXPECT_NEAR(follower->Rect().LocalRotation(), 20.0f, 1e-3f) << "under its parent's 10 degrees";

    for (float angle : {75.0f, -40.0f, 190.0f}) {
        // The wheel's local angle serves as its world angle below, which relies on nothing above
        // the wheel being turned.
        wheel->Rect().SetLocalRotation(angle);
        world.Step(0.02f);
        // The remainder ignores whole turns: 190 degrees reported as -170 differs by -360, which
        // becomes 0.
        EXPECT_NEAR(std::remainder(follower->Rect().WorldRotation() - angle, 360.0f), 0.0f, 1e-3f) << angle;
    }
}

TEST_F(RotationMimicTest, SwitchedOffItStaysAsItWasLastTurned) {
    world.Step(0.0f);
    auto* mimic = follower->GetBehaviour<PtdRotationMimic>();
    ASSERT_NE(mimic, nullptr);
    mimic->SetIsActive(false);
    // The wheel turns while the follower is off. Once on again, the follower takes the wheel's
    // present angle in one frame, so the missed turn is not lost.
    wheel->Rect().SetLocalRotation(80.0f);
    world.Step(0.02f);
    EXPECT_NEAR(follower->Rect().WorldRotation(), 30.0f, 1e-3f);
    mimic->SetIsActive(true);
    world.Step(0.02f);
    EXPECT_NEAR(follower->Rect().WorldRotation(), 80.0f, 1e-3f);
}

}  // namespace
}  // namespace Oakhaven::Nurseryplay
