// The moments the player may be leaving the app, as the world tells them to behaviours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Platform {
namespace {

// The switch has no default, so a compiler can warn when a new reason is not named here. The
// question mark is for a value outside the enumeration.
const char* Name(AppLeave why) {
    switch (why) {
        case AppLeave::Quit:
            return "quit";
        case AppLeave::Background:
            return "background";
        case AppLeave::FocusLost:
            return "focus lost";
    }
    return "?";
}

class Listener : public Behaviour {
public:
    // Writes its own line first and then destroys the victim, if one is set and still there. The
    // list has to be set before the first notification, which Add takes care of.
    void OnAppLeave(AppLeave why) override {
        heard->push_back(Object().Name() + ": " + Name(why));
        if (Behaviour* doomed = victim.Get()) doomed->Destroy();
    }
    std::vector<std::string>* heard = nullptr;
    Handle<Behaviour> victim;
};

class AppLeaveTest : public ::testing::Test {
protected:
    Listener* Add(const std::string& name) {
        Listener* listener = world.CreateObject(name)->AddBehaviour<Listener>();
        listener->heard = &heard;
        return listener;
    }

    World world;
    std::vector<std::string> heard;
};

TEST_F(AppLeaveTest, EveryStartedBehaviourHearsItInTheOrderTheyCameActiveOrNot) {
    Listener* first = Add("First");
    Listener* off = Add("Off");
    Listener* hidden = Add("Hidden");
    world.Step(0.016f);
    off->SetEnabled(false);
    hidden->Object().SetActive(false);
    Add("Newcomer");  // not started yet: it has nothing to keep
    world.NotifyAppLeave(AppLeave::Background);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"First: background", "Off: background", "Hidden: background"}));

    // One hook destroys a behaviour that has not heard yet: that one is not told.
    world.Step(0.016f);
    heard.clear();
    // First is told before Off, so Off is destroyed in the middle of the round and has to be
    // passed over. Newcomer was started by the step above and is now told too.
    first->victim = off;
    world.NotifyAppLeave(AppLeave::Quit);
    EXPECT_EQ(heard, (std::vector<std::string>{"First: quit", "Hidden: quit", "Newcomer: quit"}));
    EXPECT_FALSE(world.QuitRequested()) << "telling is not quitting";
}

TEST_F(AppLeaveTest, LosingTheFocusIsToldOncePerLoss) {
    Add("Game");
    world.Step(0.016f);
    EXPECT_TRUE(world.Focused());
    // The world already has the focus, so this changes nothing. Only the change from focused to
    // unfocused is told, which is why the second loss in a row is silent.
    world.SetFocused(true);
    world.SetFocused(false);
    world.SetFocused(false);
    EXPECT_FALSE(world.Focused());
    EXPECT_EQ(heard, (std::vector<std::string>{"Game: focus lost"}));
    world.SetFocused(true);
    world.SetFocused(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"Game: focus lost", "Game: focus lost"}));
}

}  // namespace
}  // namespace Velmora::Platform
