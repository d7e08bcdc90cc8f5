/*
 * Exercises a chainer that registers tweens, starts them by id as groups, steps those groups on
 * each Update and reports the end of a group through its callback. Scripted FakeTween objects,
 * whose number is the update on which they end, count the calls they get, while real tweens show
 * the values written to a scene object. Playing starts the tweens at once and lists a group, and
 * Update returns true as long as a group is still listed. The parameterized part records a tween
 * behaviour driven by one chainer, then repeats the run with a second chainer registering it in
 * mid-play, and compares the recordings.
 */
#include "tween/CTweenChainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "tween/CTweenFade.h"
#include "tween/CTweenMove.h"
#include "tween/CTweenScale.h"
#include "tween/TweenColor.h"
#include "tween/TweenFade.h"
#include "tween/TweenMove.h"
#include "tween/TweenNumber.h"
#include "tween/TweenRotation.h"
#include "tween/TweenScale.h"
#include "tween/TweenSpriteAnim.h"

namespace Velmora::Tween {
namespace {

using Platform::SceneObject;
using Platform::Vector2;
using Testing::FakeTween;
using Testing::MakeImageObject;

class TweenChainerTest : public ::testing::Test {
protected:
    // These initialisers run in declaration order: box is created in world and image is looked up
    // on box, so moving one above what it depends on would use an object that does not exist yet.
    Platform::World world;
    SceneObject* box = MakeImageObject(world, "Box");
    Platform::Image& image = *box->GetBehaviour<Platform::Image>();
};

TEST_F(TweenChainerTest, OneIdPlaysEveryTweenRegisteredUnderItWithOneCallback) {
    // Scale over 1 s and fade over 2 s, both "tw_show"; at 0.5 s steps the fade ends on update 6.
    CTweenScale scale("tw_show", box, {2, 2}, 1.0f, 0.0f, Easing::Linear, TargetType::Image);
    CTweenFade fade("tw_show", TargetType::Image, box, {FadeData(0.0f, 2.0f, Easing::Linear, 0.0f)}, false);
    CTweenChainer chainer;
    chainer.Add(scale).Add(fade);
    int calls = 0, lateCalls = 0;
    // True means that at least one tween was started. Both tweens share the id, so one call lists
    // one group that holds the two of them.
    ASSERT_TRUE(chainer.PlayExistingTween({"tw_show"}, [&calls] { ++calls; }));
    EXPECT_TRUE(scale.IsPlaying());
    EXPECT_TRUE(fade.IsPlaying());
    EXPECT_TRUE(chainer.IsTweenPlaying("tw_show"));
    // Already playing: nothing to start, and that callback never fires.
    EXPECT_FALSE(chainer.PlayExistingTween({"tw_show"}, [&lateCalls] { ++lateCalls; }));
    for (int update = 1; update <= 5; ++update) {
        EXPECT_TRUE(chainer.Update(0.5f)) << update;
        EXPECT_EQ(calls, 0) << update;
    }
    // Scale ended on update 4: one update passes its zero delay, two bring it to 0.5 s and 1 s,
    // and the fourth exceeds 1 s. The group went on without it, and the callback still had not
    // run.
    EXPECT_FALSE(scale.IsPlaying());
    // Fade needs the delay update, four steps up to 2 s and one that passes 2 s, which makes this
    // sixth update the last. The group lives as long as its slowest tween.
    EXPECT_FALSE(chainer.Update(0.5f));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(chainer.IsPlaying());
    // With no group listed, Update just returns false; the callback must not fire a second time.
    EXPECT_FALSE(chainer.Update(0.5f));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lateCalls, 0);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0);
    EXPECT_FLOAT_EQ(box->Rect().LocalScale().x, 2);
}

TEST_F(TweenChainerTest, IdsMatchIgnoringLetterCaseAndUnknownIdsAreNotErrors) {
    FakeTween show("tw_show", 2), hide("tw_hide", 2);
    CTweenChainer chainer;
    chainer.Add(show).Add(hide);
    EXPECT_EQ(chainer.GetExistingTween("TW_SHOW"), &show);
    EXPECT_EQ(chainer.GetExistingTweens("Tw_Hide"), std::vector<ITween*>{&hide});
    // A prefix is not a match: ids are compared over their whole length, only letter case is
    // ignored.
    EXPECT_EQ(chainer.GetExistingTween("tw_sho"), nullptr);
    EXPECT_TRUE(chainer.GetExistingTweens("tw_none").empty());
    // An unknown id and an empty id list both start nothing, which is reported as false, the same
    // result as for a tween that is already playing.
    EXPECT_FALSE(chainer.PlayExistingTween({"tw_none"}));
    EXPECT_FALSE(chainer.PlayExistingTween(std::span<const std::string>{}));
    EXPECT_TRUE(chainer.PlayExistingTween({"TW_SHOW"}));
    EXPECT_EQ(show.plays, 1);
    EXPECT_EQ(hide.plays, 0);
    EXPECT_TRUE(chainer.IsTweenPlaying("tw_SHOW"));
    EXPECT_FALSE(chainer.IsTweenPlaying("tw_hide"));
    // One playing id is enough: tw_hide is idle but tw_show plays. The line after it is false
    // because tw_hide is idle and tw_none does not exist.
    EXPECT_TRUE(chainer.IsTweensPlaying({"tw_hide", "tw_show"}));
    EXPECT_FALSE(chainer.IsTweensPlaying({"tw_hide", "tw_none"}));
}

TEST_F(TweenChainerTest, AddRunsSetupOnceAndRegistersOnce) {
    FakeTween a("tw_a", 1);
    CTweenChainer chainer;
    chainer.Add(a).Add(a);
    // The list form gets a tween that is already registered and a null entry. Both are passed
    // over, so the tween was offered three times but is set up and counted once.
    ITween* both[] = {&a, nullptr};
    chainer.Add(both);
    EXPECT_EQ(a.setups, 1);
    EXPECT_EQ(chainer.TweenCount(), 1u);
}

TEST_F(TweenChainerTest, StopEndsAtOnceWithoutCallbacks) {
    FakeTween a("tw_a", 5);
    CTweenChainer chainer;
    chainer.Add(a);
    int calls = 0;
    chainer.PlayExistingTween({"tw_a"}, [&calls] { ++calls; });
    chainer.Update(0.1f);
    // Stop reaches the tweens as well as the groups, so the tween gets exactly one stop call. The
    // callback is dropped for good, which the extra Update below confirms.
    chainer.Stop();
    EXPECT_FALSE(chainer.IsPlaying());
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(a.stops, 1);
    EXPECT_FALSE(chainer.Update(0.1f));
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenChainerTest, StopTweenLeavesTheGroupWhichEndsOnTheNextUpdate) {
    FakeTween show("tw_show", 5), other("tw_other", 3);
    CTweenChainer chainer;
    chainer.Add(show).Add(other);
    int onlyShow = 0, mixed = 0;
    chainer.PlayExistingTween({"tw_show"}, [&onlyShow] { ++onlyShow; });
    // StopTween ends the tween but does not touch the group list. The group finds out on the next
    // Update that nothing in it plays any more, so until then the chainer still reports playing
    // and the callback is still due.
    chainer.StopTween("tw_show");
    EXPECT_TRUE(chainer.IsPlaying());
    EXPECT_EQ(onlyShow, 0);
    EXPECT_FALSE(chainer.Update(0.1f));
    EXPECT_EQ(onlyShow, 1);

    // A group that still holds other tweens ends, with its callback, when they end.
    chainer.PlayExistingTween({"tw_show", "tw_other"}, [&mixed] { ++mixed; });
    // Only tw_show is taken out here, by an id in other letter case. tw_other ends on its third
    // update, so the group returns true, true and then false.
    chainer.StopTween("TW_SHOW");
    EXPECT_TRUE(chainer.Update(0.1f));
    EXPECT_TRUE(chainer.Update(0.1f));
    EXPECT_EQ(mixed, 0);
    EXPECT_FALSE(chainer.Update(0.1f));
    EXPECT_EQ(mixed, 1);
}

TEST_F(TweenChainerTest, StepByStepGroupsWaitForTheOnesBefore) {
    // A and B move 1 s each; stepped at 0.5 s, A ends on update 4 and B takes its first step
    // in that same update, so it is half way on update 5.
    SceneObject* other = MakeImageObject(world, "Other");
    // The two tweens move different objects, so a step taken by B too early would show up in the
    // position of the second object.
    CTweenMove a("tw_a", TargetType::Image, box,
                 {MoveData({100, 0}, 1.0f, TweenType::To, Easing::Linear, 0.0f)});
    CTweenMove b("tw_b", TargetType::Image, other,
                 {MoveData({0, 100}, 1.0f, TweenType::To, Easing::Linear, 0.0f)});
    CTweenChainer chainer(TweenerType::StepByStep);
    chainer.Add(a).Add(b);
    std::vector<std::string> ended;
    chainer.PlayExistingTween({"tw_a"}, [&ended] { ended.push_back("a"); });
    chainer.PlayExistingTween({"tw_b"}, [&ended] { ended.push_back("b"); });
    EXPECT_TRUE(b.IsPlaying());  // started when added; only its stepping waits
    // Update 1 passes the zero delay, updates 2 and 3 interpolate and update 4 finishes, which is
    // why 100 appears twice.
    const float expectedA[] = {0, 50, 100, 100};
    for (int update = 1; update <= 4; ++update) {
        EXPECT_TRUE(chainer.Update(0.5f));
        EXPECT_FLOAT_EQ(box->Rect().AnchoredPosition().x, expectedA[update - 1]) << update;
        EXPECT_FLOAT_EQ(other->Rect().AnchoredPosition().y, 0) << update;
    }
    EXPECT_EQ(ended, std::vector<std::string>{"a"});
    // A's group left the list within update 4, so only B's group remains.
    EXPECT_EQ(chainer.Player().Count(), 1u);
    chainer.Update(0.5f);
    // B already used up its delay step in update 4, so this update brings it to 0.5 s of 1 s. The
    // next reaches 100 and the one after that ends the group.
    EXPECT_FLOAT_EQ(other->Rect().AnchoredPosition().y, 50);
    chainer.Update(0.5f);
    EXPECT_FALSE(chainer.Update(0.5f));
    EXPECT_EQ(ended, (std::vector<std::string>{"a", "b"}));
}

TEST_F(TweenChainerTest, SimultaneousGroupsAllStepEachUpdate) {
    FakeTween a("tw_a", 2), b("tw_b", 4);
    CTweenChainer chainer;
    chainer.Add(a).Add(b);
    std::vector<std::string> ended;
    chainer.PlayExistingTween({"tw_a"}, [&ended] { ended.push_back("a"); });
    chainer.PlayExistingTween({"tw_b"}, [&ended] { ended.push_back("b"); });
    chainer.Update(0.1f);
    EXPECT_EQ(a.updates, 1);
    EXPECT_EQ(b.updates, 1);
    chainer.Update(0.1f);
    EXPECT_EQ(ended, std::vector<std::string>{"a"});
    // The group of a is removed during this update. That must not make the group listed after it
    // miss its step, so b has to stand at two updates.
    EXPECT_EQ(b.updates, 2);
    chainer.Update(0.1f);
    EXPECT_TRUE(chainer.IsPlaying());
    EXPECT_FALSE(chainer.Update(0.1f));
    EXPECT_EQ(ended, (std::vector<std::string>{"a", "b"}));
}

TEST_F(TweenChainerTest, FastForwardEndsEveryGroupAtItsFinalValuesWithoutCallbacks) {
    SceneObject* other = MakeImageObject(world, "Other");
    CTweenMove a("tw_a", TargetType::Image, box,
                 {MoveData({100, 0}, 1.0f, TweenType::To, Easing::Linear, 0.0f)});
    CTweenMove b("tw_b", TargetType::Image, other,
                 {MoveData({0, 100}, 1.0f, TweenType::To, Easing::Linear, 0.0f)});
    // The same two tweens serve both passes. Fast-forwarding leaves them no longer playing, so the
    // chainer of the second pass can start them again.
    for (TweenerType type : {TweenerType::Simultaneous, TweenerType::StepByStep}) {
        // Without the reset, the second pass would begin with the end values already in place and
        // could succeed without moving anything.
        box->Rect().SetAnchoredPosition({0, 0});
        other->Rect().SetAnchoredPosition({0, 0});
        CTweenChainer chainer(type);
        chainer.Add(a).Add(b);
        int calls = 0;
        chainer.PlayExistingTween({"tw_a"}, [&calls] { ++calls; });
        chainer.PlayExistingTween({"tw_b"}, [&calls] { ++calls; });
        // This update only passes the zero delay. In the StepByStep pass b has not been stepped at
        // all, yet FastForward must bring it to its end values too.
        chainer.Update(0.5f);
        chainer.FastForward();
        EXPECT_FALSE(chainer.IsPlaying());
        EXPECT_EQ(box->Rect().AnchoredPosition(), (Vector2{100, 0}));
        EXPECT_EQ(other->Rect().AnchoredPosition(), (Vector2{0, 100}));
        // One more update shows that the callbacks were dropped and not merely put off.
        chainer.Update(0.5f);
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(TweenChainerTest, ClearForgetsGroupsAndLeavesTheirTweensPlaying) {
    FakeTween a("tw_a", 3);
    CTweenChainer chainer;
    chainer.Add(a);
    int calls = 0;
    chainer.PlayExistingTween({"tw_a"}, [&calls] { ++calls; });
    // Unlike Stop, Clear only empties the group list. The tween keeps its playing state, but
    // nothing steps it any more.
    chainer.Clear();
    EXPECT_FALSE(chainer.IsPlaying());
    EXPECT_TRUE(chainer.IsTweenPlaying("tw_a"));
    // Five updates would be enough to end this three-update tween if its group were still listed;
    // the update count has to stay at 0.
    for (int i = 0; i < 5; ++i) chainer.Update(0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(a.updates, 0);
    EXPECT_FALSE(chainer.PlayExistingTween({"tw_a"}));  // still counts as playing
}

TEST_F(TweenChainerTest, PlayAllRestartsAndPlayOnlyPlaysWhatItIsGiven) {
    FakeTween a("tw_a", 3), b("tw_b", 3), loose("tw_loose", 1);
    CTweenChainer chainer;
    chainer.Add(a).Add(b);
    chainer.PlayExistingTween({"tw_a"});
    int all = 0, only = 0;
    // Playing everything restarts a tween that is already running, whereas PlayExistingTween
    // refuses it. So a has been played twice by now and b once.
    chainer.PlayExistingAll([&all] { ++all; });
    EXPECT_EQ(a.plays, 2);  // restarted
    EXPECT_EQ(b.plays, 1);
    // PlayOnly takes tweens directly instead of looking up ids, so it also works for one that was
    // not added; setup is not run for it.
    chainer.PlayOnly({&loose}, [&only] { ++only; });
    EXPECT_EQ(loose.plays, 1);
    EXPECT_EQ(loose.setups, 0);  // not registered
    // The three play calls made one group each. Restarting a did not remove the group it was
    // already in.
    EXPECT_EQ(chainer.Player().Count(), 3u);
    chainer.Update(0.1f);
    EXPECT_EQ(only, 1);
    // Runs out the remaining groups; this ends because the tweens in them take a limited number of
    // updates.
    while (chainer.Update(0.1f)) {
    }
    EXPECT_EQ(all, 1);
}

TEST_F(TweenChainerTest, CallbacksMayPlayStopOrClearTheChainerTheyRunIn) {
    // A callback that replays a group which ends at once must not spin: the new group waits
    // for the next update.
    FakeTween instant("tw_instant", 1);
    CTweenChainer chainer;
    chainer.Add(instant);
    int replays = 0;
    // The callback needs a name so that it can hand itself to the next play call. It captures by
    // reference, so the counter, the chainer and the function itself must exist whenever it runs.
    std::function<void()> again = [&] {
        ++replays;
        chainer.PlayExistingTween({"tw_instant"}, again);
    };
    chainer.PlayExistingTween({"tw_instant"}, again);
    for (int update = 1; update <= 5; ++update) {
        // The result is true because the callback has listed a new group before Update returns.
        // One replay per update shows that this group was not stepped in the same pass; otherwise
        // the call would never return.
        EXPECT_TRUE(chainer.Update(0.1f));
        EXPECT_EQ(replays, update);
    }
    // The fifth replay left a group waiting, and Stop drops it together with its callback.
    chainer.Stop();

    // Stopping or clearing from a callback, while later groups are listed.
    for (int mode = 0; mode < 2; ++mode) {
        // Mode 0 stops and mode 1 clears. Either way the list is emptied from inside Update while
        // the second group is still to come, so the walk over the groups must cope with the list
        // changing under it.
        FakeTween first("tw_first", 1), second("tw_second", 4);
        CTweenChainer inner;
        inner.Add(first).Add(second);
        int secondCalls = 0;
        inner.PlayExistingTween({"tw_first"}, [&] {
            if (mode == 0)
                inner.Stop();
            else
                inner.Clear();
        });
        inner.PlayExistingTween({"tw_second"}, [&secondCalls] { ++secondCalls; });
        // Nothing is left after the first group's callback, so this same update already reports
        // false and the second callback is lost.
        EXPECT_FALSE(inner.Update(0.1f));
        EXPECT_FALSE(inner.IsPlaying());
        EXPECT_EQ(secondCalls, 0);
    }

    // A group started from a callback runs from the next update and ends with its own callback.
    FakeTween head("tw_head", 1), tail("tw_tail", 2);
    CTweenChainer chain(TweenerType::StepByStep);
    chain.Add(head).Add(tail);
    std::vector<std::string> order;
    chain.PlayExistingTween({"tw_head"}, [&] {
        order.push_back("head");
        chain.PlayExistingTween({"tw_tail"}, [&order] { order.push_back("tail"); });
    });
    // A group that was already listed may step in the update in which the one before it ends, as B
    // does in the step-by-step test. This one is added during the update, so tail has not been
    // stepped yet.
    EXPECT_TRUE(chain.Update(0.1f));
    EXPECT_EQ(tail.updates, 0);
    // Updates 2 and 3 are the two that tail needs, and the second of them empties the list.
    EXPECT_TRUE(chain.Update(0.1f));
    EXPECT_FALSE(chain.Update(0.1f));
    EXPECT_EQ(order, (std::vector<std::string>{"head", "tail"}));
}

TEST_F(TweenChainerTest, DestroyedTweensAreSkipped) {
    // A typed tween deleted by its owner while its group plays.
    auto owned = std::make_unique<CTweenMove>(
        "tw_gone", TargetType::Image, box,
        std::vector<MoveData>{MoveData({9, 9}, 1.0f, TweenType::To, Easing::Linear, 0.0f)});
    FakeTween stays("tw_stays", 3);
    CTweenChainer chainer;
    chainer.Add(*owned).Add(stays);
    int calls = 0;
    chainer.PlayExistingTween({"tw_gone", "tw_stays"}, [&calls] { ++calls; });
    chainer.Update(0.5f);
    // Nothing tells the chainer to remove the tween. It has to notice by itself that the tween is
    // gone, both in lookups and when it steps the group.
    owned.reset();
    EXPECT_EQ(chainer.GetExistingTween("tw_gone"), nullptr);
    EXPECT_FALSE(chainer.IsTweenPlaying("tw_gone"));
    EXPECT_EQ(chainer.TweenCount(), 1u);
    EXPECT_TRUE(chainer.Update(0.5f));
    // This is the third update for tw_stays, counting the one before the deletion. The group ends
    // with its surviving tween, and its callback still runs.
    EXPECT_FALSE(chainer.Update(0.5f));
    EXPECT_EQ(calls, 1);

    // A tween behaviour whose object is destroyed with it.
    SceneObject* host = MakeImageObject(world, "Host");
    auto* behaviour = host->AddBehaviour<TweenMove>();
    behaviour->m_tweenData.m_id = "tw_host";
    behaviour->m_type = TargetType::Image;
    behaviour->m_moveData = {MoveData({50, 0}, 1.0f, TweenType::To, Easing::Linear, 0.0f)};
    CTweenChainer hostChainer;
    // Given an object instead of a tween, the chainer registers the tween behaviour found on it,
    // under the id in m_tweenData.
    hostChainer.Add(*host, false);
    int hostCalls = 0;
    ASSERT_TRUE(hostChainer.PlayExistingTween({"tw_host"}, [&hostCalls] { ++hostCalls; }));
    hostChainer.Update(0.25f);
    host->Destroy();
    world.Step(0.0f);  // destruction happens at the end of the frame
    EXPECT_EQ(world.FindRoot("Host"), nullptr);
    // The move was far from its end, but the group's only tween is gone, so the group counts as
    // ended and its callback runs once.
    EXPECT_FALSE(hostChainer.Update(0.25f));
    EXPECT_EQ(hostCalls, 1);
    EXPECT_FALSE(hostChainer.PlayExistingTween({"tw_host"}));
}

// --- one tween behaviour registered with two chainers --------------------------------------

// Each kind of authored tween, put on a fresh object as "tw_x" lasting about a second, and
// the one number that shows how far it has gone.
struct BehaviourKind {
    // Also used as the suffix of the generated test name, where GoogleTest accepts only letters,
    // digits and underscores and needs each name to be unique.
    const char* name;
    std::function<void(SceneObject&)> add;
    std::function<float(SceneObject&)> read;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// BehaviourKind. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const BehaviourKind& k, std::ostream* os) {
    *os << k.name;
}

template <class B>
B& AddTween(SceneObject& go) {
    // Sets what the kinds have in common and returns the behaviour so that the caller can fill in
    // the data of its own kind.
    B& b = *go.AddBehaviour<B>();
    b.m_tweenData.m_id = "tw_x";
    return b;
}

// Each reader has to return a number that changes during the tween. Colour heads for pure red and
// is read through green. Number puts a "0" before the text so that std::stof also accepts an empty
// one: "" gives 0 and "8" gives 8.
const BehaviourKind kBehaviourKinds[] = {
    {"Move",
     [](SceneObject& go) {
         AddTween<TweenMove>(go).m_moveData = {MoveData({100, 0}, 1.0f, TweenType::To, Easing::Linear, 0.0f)};
     },
     [](SceneObject& go) { return go.Rect().AnchoredPosition().x; }},
    {"Scale",
     [](SceneObject& go) {
         AddTween<TweenScale>(go).m_scaleData = {ScaleData({3, 3}, 1.0f, Easing::Linear, 0.0f)};
     },
     [](SceneObject& go) { return go.Rect().LocalScale().x; }},
    {"Fade",
     [](SceneObject& go) {
         AddTween<TweenFade>(go).m_fadeData = {FadeData(0.0f, 1.0f, Easing::Linear, 0.0f)};
     },
     [](SceneObject& go) { return go.GetBehaviour<Platform::Image>()->GetColor().a; }},
    {"Rotation",
     [](SceneObject& go) {
         AddTween<TweenRotation>(go).m_rotationData = {RotationData(90.0f, 1.0f, Easing::Linear, 0.0f)};
     },
     [](SceneObject& go) { return go.Rect().WorldRotation(); }},
    {"Color",
     [](SceneObject& go) {
         AddTween<TweenColor>(go).m_colorData = {
             ColorData(Platform::Color{1, 0, 0, 1},
                       TweenData(TweenType::To, Easing::Linear, std::make_shared<TimeData>(1.0f)))};
     },
     [](SceneObject& go) { return go.GetBehaviour<Platform::Image>()->GetColor().g; }},
    {"Number",
     [](SceneObject& go) {
         // The number tween shows its value in a Text, which the image object gets here, before
         // the tween is added.
         go.AddBehaviour<Platform::Text>();
         AddTween<TweenNumber>(go).m_numData =
             NumberData(0, 8, Easing::Linear, std::make_shared<TimeData>(1.0f));
     },
     [](SceneObject& go) { return std::stof("0" + go.GetBehaviour<Platform::Text>()->GetText()); }},
    {"SpriteAnim",
     [](SceneObject& go) {
         auto& anim = AddTween<TweenSpriteAnim>(go);
         // Four clips of 0.25 s each add up to the same second that the other kinds take.
         for (const char* sprite : {"art/a", "art/b", "art/c", "art/d"})
             anim.m_clips.push_back({sprite, 0.25f, 0.0f});
     },
     [](SceneObject& go) {
         // The last letter of the sprite name gives the clip index, so "art/c" reads as 2. No
         // sprite reads as -1, which keeps it apart from the first clip.
         const std::string& sprite = go.GetBehaviour<Platform::Image>()->Sprite();
         return sprite.empty() ? -1.0f : static_cast<float>(sprite.back() - 'a');
     }},
};

class SecondRegistrationTest : public ::testing::TestWithParam<BehaviourKind> {
protected:
    struct Run {
        std::vector<float> values;  // after each update
        int callbackUpdate = 0;     // the update on which the group's callback fired
        int callbacks = 0;
    };

    // Plays "tw_x" through one chainer for twelve quarter-second updates; with secondAt, a
    // second chainer registers the same object's tweens before that update.
    Run Play(int secondAt) {
        // Every run builds its own world and object, so two recordings share no state and can be
        // compared directly.
        Platform::World world;
        SceneObject* host = MakeImageObject(world, "Host");
        GetParam().add(*host);
        CTweenChainer first;
        first.Add(*host, false);
        Run run;
        int update = 0;
        // EXPECT_TRUE is needed here because the ASSERT macros return without a value and do not
        // compile in a function that returns a Run. The callback reads update by reference and so
        // sees the number of the update in progress.
        EXPECT_TRUE(first.PlayExistingTween({"tw_x"}, [&] {
            ++run.callbacks;
            run.callbackUpdate = update;
        }));
        CTweenChainer second;
        for (update = 1; update <= 12; ++update) {
            // Updates count from 1, so a secondAt of 0 never matches and gives the run with one
            // chainer.
            if (update == secondAt) {
                const float before = GetParam().read(*host);
                second.Add(*host, false);
                EXPECT_EQ(GetParam().read(*host), before) << "registering touches nothing";
                EXPECT_TRUE(second.IsTweenPlaying("tw_x")) << "it is the same tween, still playing";
                EXPECT_FALSE(second.PlayExistingTween({"tw_x"})) << "a playing tween is not restarted";
            }
            // The second chainer has no group, as its play call was refused, so its Update must
            // not step the tween. If it did, the tween would advance 0.5 s per round and the
            // recordings would differ.
            first.Update(0.25f);
            second.Update(0.25f);
            run.values.push_back(GetParam().read(*host));
        }
        return run;
    }
};

TEST_P(SecondRegistrationTest, NeitherRebuildsNorRestartsATweenThatIsPlaying) {
    const Run alone = Play(0);
    // Guards against an empty comparison: if the value did not change, the equality checks below
    // would prove nothing.
    ASSERT_NE(alone.values.front(), alone.values.back()) << "the tween animates something";
    ASSERT_EQ(alone.callbacks, 1);
    // The later registration happens before update 3, so the tween must still be playing then. The
    // move, for example, ends on update 6: one delay step, four quarters and a finishing step.
    ASSERT_GT(alone.callbackUpdate, 3);
    // 1 registers before the tween has been stepped at all, 3 when it is already under way.
    for (int secondAt : {1, 3}) {
        const Run shared = Play(secondAt);
        // Exact float equality is right here, because both runs should do the same arithmetic in
        // the same order.
        EXPECT_EQ(shared.values, alone.values) << "second chainer before update " << secondAt;
        EXPECT_EQ(shared.callbacks, 1) << secondAt;
        EXPECT_EQ(shared.callbackUpdate, alone.callbackUpdate) << "the group ends when the tween does";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SecondRegistrationTest, ::testing::ValuesIn(kBehaviourKinds),
                         [](const ::testing::TestParamInfo<BehaviourKind>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Velmora::Tween
