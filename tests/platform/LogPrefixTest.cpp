#include <gtest/gtest.h>

#include <string>

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Platform {
namespace {

// Log lines about an object begin with its path, so that a designer finds the object in the
// scene file; tests and tools search the logs for these very texts.
TEST(LogPrefixTest, LinesBeginWithThePathAndWhatSpeaks) {
    World world;
    SceneObject* canvas = world.CreateObject("Canvas");
    SceneObject* cup = world.CreateObject("Cup", world.CreateObject("Main", canvas));
    auto detached = world.CreateDetached("Prototype");
    SceneObject* inner = detached->AddChild(world.CreateDetached("Inner"));

    struct Case {
        const SceneObject* object;
        const char* bare;
        const char* spoken;  // by "Fitter"
    };
    const Case cases[] = {
        {canvas, "Canvas: ", "Fitter on Canvas: "},
        {cup, "Canvas/Main/Cup: ", "Fitter on Canvas/Main/Cup: "},
        {inner, "Prototype/Inner: ", "Fitter on Prototype/Inner: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bare);
        EXPECT_EQ(c.object->LogPrefix(), c.bare);
        EXPECT_EQ(c.object->LogPrefix("Fitter"), c.spoken);
    }
}

}  // namespace
}  // namespace Velmora::Platform
