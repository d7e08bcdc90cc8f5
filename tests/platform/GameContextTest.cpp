/*
 * Checks what belongs to a GameContext and what its worlds share. Types, links, environment and
 * audio hang on the context: worlds built on the same one see the same services, while a world
 * built without one brings its own. The tests also follow two references that could outlive their
 * target, the current context and the engine slot, and expect null once the target is gone.
 */
#include "platform/GameContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/AppEnvironment.h"
#include "platform/AudioOutput.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/RecordingLinkOpener.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace Velmora::Platform {
namespace {

// Two empty classes that differ only in type, which is all the registry tests need to tell which
// registration won.
class Lamp : public Behaviour {};
class Kettle : public Behaviour {};

// Creates a behaviour by name and checks its dynamic type. A name that yields no object gives
// false, the same as an object of another class.
template <class T>
bool MadeAs(const TypeRegistry& types, std::string_view name) {
    std::unique_ptr<Behaviour> made = types.Create(name);
    return made && dynamic_cast<T*>(made.get()) != nullptr;
}

TEST(GameContextTest, ANameRegisteredTwiceIsAnErrorAndTheFirstRegistrationStays) {
    struct Case {
        const char* name;
        bool sameClass;
        const char* expected;
    };
    const Case cases[] = {
        {"the same class again", true, "behaviour type \"Fixture\" registered twice; the first registration stays"},
        {"another class", false,
         "behaviour type \"Fixture\" registered twice, by two different classes; the first registration stays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameContext context;
        // Registered before the capture opens, so the one error counted below comes from the
        // second registration.
        context.Types().Register<Lamp>("Fixture");
        LogCapture log;
        if (c.sameClass) context.Types().Register<Lamp>("Fixture");
        else context.Types().Register<Kettle>("Fixture");
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.expected));
        EXPECT_TRUE(MadeAs<Lamp>(context.Types(), "Fixture"));
        // The name is listed once, so the refused registration left no second entry.
        EXPECT_EQ(context.Types().Names(), std::vector<std::string>{"Fixture"});
    }
}

TEST(GameContextTest, TwoContextsKeepTheirOwnTypesUnderOneName) {
    GameContext first;
    GameContext second;
    LogCapture log;
    first.Types().Register<Lamp>("Appliance");
    second.Types().Register<Kettle>("Appliance");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(MadeAs<Lamp>(first.Types(), "Appliance"));
    EXPECT_TRUE(MadeAs<Kettle>(second.Types(), "Appliance"));

    // A behaviour made in code learns its type's name from its own world's context.
    World lampWorld(first);
    World kettleWorld(second);
    // The name is looked up by class in the world's own context. The second context knows
    // "Appliance" only as a Kettle, so a Lamp there has no name and gets an empty one.
    EXPECT_EQ(lampWorld.CreateObject("A")->AddBehaviour<Lamp>()->TypeName(), "Appliance");
    EXPECT_EQ(kettleWorld.CreateObject("B")->AddBehaviour<Lamp>()->TypeName(), "");
}

TEST(GameContextTest, WorldsOfOneContextShareItsServicesAndAWorldOfItsOwnDoesNot) {
    GameContext context;
    context.Environment().SetDataFolder(std::filesystem::temp_directory_path() / "velmora-context-test");
    auto links = std::make_unique<RecordingLinkOpener>();
    // Taken before the move, since the unique_ptr is empty afterwards. The context owns the opener
    // from then on, and the pointer is good only while it keeps it.
    RecordingLinkOpener* recorder = links.get();
    context.InstallLinks(std::move(links));

    World menu(context);
    World play(context);
    World apart;
    EXPECT_EQ(&menu.Context(), &play.Context());
    EXPECT_NE(&apart.Context(), &context);

    EXPECT_TRUE(play.Context().Links().Open("https://example.com/treats"));
    EXPECT_EQ(recorder->Opened(), std::vector<std::string>{"https://example.com/treats"});
    EXPECT_EQ(dynamic_cast<RecordingLinkOpener*>(&apart.Context().Links()), nullptr);
    EXPECT_EQ(menu.Context().Environment().DataFolder(), play.Context().Environment().DataFolder());

    // One sound output for the run: a world's steps move its context's simulated time on.
    const AudioClip clip("tap", 1.0f);
    // The clip is given 1.0 and five steps of 0.25 make 1.25, enough to run past its end. The same
    // five steps are first made in the other context's world, where they must not count.
    const AudioOutput::VoiceId voice = context.Audio().Play(clip, 1.0f, false);
    ASSERT_NE(voice, 0u);
    for (int i = 0; i < 5; ++i) apart.Step(0.25f);
    EXPECT_TRUE(context.Audio().IsPlaying(voice)) << "another context's world does not move this one's sound";
    for (int i = 0; i < 5; ++i) play.Step(0.25f);
    EXPECT_FALSE(context.Audio().IsPlaying(voice));
}

TEST(GameContextTest, TheCurrentContextIsTheOneOfTheWorldMadeOrSteppedLast) {
    GameContext context;
    World shared(context);
    // Making a world is enough to make its context current, before any step.
    EXPECT_EQ(GameContext::Current(), &context);
    {
        World own;
        EXPECT_EQ(GameContext::Current(), &own.Context());
        shared.Step(0.1f);
        EXPECT_EQ(GameContext::Current(), &context);
        // Makes the inner world's context current again just before it is destroyed; without this
        // step the outer context would be current and the check below would not hold.
        own.Step(0.1f);
    }
    // The outer context is not put back, even though its world still lives; it would take another
    // step to make it current.
    EXPECT_EQ(GameContext::Current(), nullptr) << "a context that is gone is never current";
}

TEST(GameContextTest, TheEngineSlotReadsAsNoneOnceItsBehaviourIsGone) {
    World world;
    SceneObject* object = world.CreateObject("Engine");
    Lamp* engine = object->AddBehaviour<Lamp>();
    world.Context().SetEngine(engine);
    EXPECT_EQ(world.Context().Engine(), engine);
    object->Destroy();
    // The step comes between Destroy and the check, so the slot is read after the world has moved
    // on past the destruction.
    world.Step(0.1f);
    EXPECT_EQ(world.Context().Engine(), nullptr);
}

}  // namespace
}  // namespace Velmora::Platform
