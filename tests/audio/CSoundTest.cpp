// One sound player on its own, over frames of simulated time: plays, delays, fades, resets
// and what it does without an audio source. Clips are made in code; the simulated output
// only needs their length.
#include "audio/CSound.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/AudioClip.h"
#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/GameContext.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Audio {
namespace {

using Platform::AudioClip;
using Platform::AudioOutput;

// Exact in binary, so that frame counts below are not at the mercy of rounding.
constexpr float kDt = 0.125f;
// Ends within the third frame after its start: 0.25 < 0.3 <= 0.375.
constexpr float kShortClip = 0.3f;

// Gives each test a fresh world with one object that carries an audio source and a CSound. A test
// makes a request, steps simulated time with Frame, then reads the player's state, the output's
// recorded events through Plays, and its own callback counters.
class CSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_world.Context().Audio().ClearEvents();
        m_object = m_world.CreateObject("Player");
        m_source = m_object->AddBehaviour<Platform::AudioSource>();
        m_sound = m_object->AddBehaviour<CSound>();
        // The source is wired by hand. CSoundWithoutSource leaves this step out to get a player
        // that has none.
        m_sound->m_audioSource.Reset(m_source);
    }

    static std::shared_ptr<AudioClip> Clip(const std::string& name, float length = kShortClip) {
        return std::make_shared<AudioClip>(name, length);
    }
    // One frame: the player is stepped, then the output's time moves on.
    void Frame(int frames = 1) {
        // The update comes first, so a clip started in a frame has already sounded for 0.125 s
        // when that frame ends. A 0.3 s clip stands at 0.125, 0.25 and 0.375 after three frames,
        // and the fourth update is the first to find it ended.
        for (int i = 0; i < frames; ++i) {
            m_sound->UpdateSound(kDt);
            m_world.Context().Audio().AdvanceTime(kDt);
        }
    }
    // Counts the starts recorded since the last ClearEvents. Unlike IsPlaying, this tells a replay
    // from a clip that simply went on.
    int Plays(const std::string& clip) {
        int n = 0;
        for (const AudioOutput::Event& e : m_world.Context().Audio().Events())
            n += e.kind == AudioOutput::Event::Kind::Play && e.clip == clip ? 1 : 0;
        return n;
    }

    Platform::World m_world;
    Platform::SceneObject* m_object = nullptr;
    Platform::AudioSource* m_source = nullptr;
    CSound* m_sound = nullptr;
};

TEST_F(CSoundTest, PlaysTheRequestedNumberOfTimesThenRunsItsStopCallbackAndRests) {
    struct Case {
        int plays;
        int framesUntilDone;  // the update after the last play has ended
    };
    // A play starts on the update after the previous one ended: every three frames.
    const Case cases[] = {{0, 1}, {1, 4}, {2, 7}, {3, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE("plays " + std::to_string(c.plays));
        // All cases share one world and one clip name, so without this the play counts would add
        // up from case to case.
        m_world.Context().Audio().ClearEvents();
        int stops = 0;
        m_sound->PlaySound(Clip("pop"), c.plays, false, 0.0f, 0.5f, [&stops]() { ++stops; });
        EXPECT_FALSE(m_sound->IsPlaying()) << "the source starts on the first update, not at the request";
        // For zero plays this is Frame(0), which steps nothing. The check after it then shows that
        // the request itself does not run the callback.
        Frame(c.framesUntilDone - 1);
        EXPECT_EQ(stops, 0);
        EXPECT_TRUE(m_object->ActiveSelf());
        Frame();
        EXPECT_EQ(Plays("pop"), c.plays);
        EXPECT_EQ(stops, 1);
        EXPECT_FALSE(m_object->ActiveSelf()) << "the player returns to rest";
        EXPECT_EQ(m_sound->GetAudioName(), "");
        EXPECT_TRUE(m_sound->IsIdle());
        Frame(6);
        EXPECT_EQ(stops, 1) << "the stop callback runs once";
        // The finished request switched the object off, so it is switched on again for the next
        // case.
        m_object->SetActive(true);
    }
}

TEST_F(CSoundTest, StartsOnTheUpdateAfterItsDelayHasPassed) {
    m_sound->PlaySound(Clip("pop"), 1, false, 0.5f, 0.5f);
    // Four updates of 0.125 s make exactly 0.5 s. The delay must be exceeded, not just reached, so
    // the fifth update is the one that starts the clip.
    Frame(4);  // 0.5 s elapsed is not past the delay yet
    EXPECT_FALSE(m_sound->IsPlaying());
    EXPECT_TRUE(m_sound->IsDelaying());
    EXPECT_EQ(m_sound->GetAudioName(), "pop") << "the clip is held through the delay";
    m_sound->UpdateSound(kDt);
    EXPECT_TRUE(m_sound->IsPlaying());
    EXPECT_FALSE(m_sound->IsDelaying());
}

TEST_F(CSoundTest, FadeInAtHalfSpeedIsSilentAtTheStartAndFullAfterTwoSeconds) {
    m_sound->SetVolume(1.0f);
    m_sound->PlaySound(Clip("pour", 10.0f), 1, true, 0.0f, 0.5f);
    // The volume drops at the request, before any update, so no full-volume moment can precede the
    // fade.
    EXPECT_EQ(m_sound->Volume(), 0.0f);
    EXPECT_EQ(m_sound->FadeState(), AudioFadeType::IN);
    Frame();
    EXPECT_TRUE(m_sound->IsPlaying());
    EXPECT_EQ(m_sound->Volume(), 0.0f) << "silent when it starts";
    // At speed 0.5 each frame adds 0.0625, and the first update leaves the volume at 0. After 16
    // updates it is 15 * 0.0625 = 0.9375, and the next one reaches 1.
    Frame(15);  // 1.875 s after the start
    EXPECT_LT(m_sound->Volume(), 1.0f);
    EXPECT_GT(m_sound->Volume(), 0.9f);
    Frame();  // 2 s
    EXPECT_FLOAT_EQ(m_sound->Volume(), 1.0f);
    // Reaching full volume and leaving the IN state are separate steps: the state is only checked
    // for NONE one update after the volume got there.
    Frame();
    EXPECT_EQ(m_sound->FadeState(), AudioFadeType::NONE);
    EXPECT_FLOAT_EQ(m_sound->Volume(), 1.0f);
}

TEST_F(CSoundTest, FadeInStopsAtThePlayersOwnVolume) {
    m_sound->SetVolume(0.4f);
    m_sound->PlaySound(Clip("pour", 10.0f), 1, true, 0.0f, 1.0f);
    Frame(4);  // 0, 0.125, 0.25, 0.375
    EXPECT_FLOAT_EQ(m_sound->Volume(), 0.375f);
    // A full step would give 0.375 + 0.125 = 0.5, so the fade has to be cut at 0.4.
    Frame();
    EXPECT_FLOAT_EQ(m_sound->Volume(), 0.4f) << "no overshoot past the player's volume";
    EXPECT_FLOAT_EQ(m_sound->MaxVolume(), 0.4f);
}

TEST_F(CSoundTest, FadeInRestartsOnEveryReplay) {
    m_sound->PlaySound(Clip("pop"), 2, true, 0.0f, 1.0f);
    // The updates leave the volume at 0, 0.125 and 0.25, and the clip runs out during the third
    // frame.
    Frame(3);
    EXPECT_GT(m_sound->Volume(), 0.0f);
    m_sound->UpdateSound(kDt);  // the first play has ended: the second starts from silence
    EXPECT_EQ(Plays("pop"), 2);
    EXPECT_EQ(m_sound->Volume(), 0.0f);
    EXPECT_EQ(m_sound->FadeState(), AudioFadeType::IN);
}

TEST_F(CSoundTest, FadeOutRunsItsCallbackOnceWhenSilentAndAnEndlessSoundKeepsSoundingMeanwhile) {
    m_sound->PlaySound(Clip("bubble", kShortClip), -1, false, 0.0f, 0.5f);
    // The clip is 0.25 s in here. It passes its 0.3 s length during the fade, so the IsPlaying
    // check below covers an endless sound that has to go round again while fading.
    Frame(2);
    int fadedOut = 0;
    m_sound->StopFadeSound(2.0f, [&fadedOut]() { ++fadedOut; });
    Frame(4);  // 1 - 4 * 0.25
    EXPECT_EQ(m_sound->Volume(), 0.0f);
    EXPECT_EQ(fadedOut, 0) << "the callback runs on the update that finds it silent";
    EXPECT_TRUE(m_sound->IsPlaying()) << "endless sounds are not cut off mid-fade";
    Frame();
    EXPECT_EQ(fadedOut, 1);
    EXPECT_EQ(m_sound->FadeState(), AudioFadeType::NONE);
    Frame(4);
    EXPECT_EQ(fadedOut, 1);
}

TEST_F(CSoundTest, AFadeOutIsNotUndoneByTheNextPlayOfACountedSound) {
    // Three plays that fade in: a replay during the fade-out would fade it back in for good.
    int stops = 0;
    // Speed 8 is a whole unit per 0.125 s frame: silent on the first update, full on the second.
    m_sound->PlaySound(Clip("pop"), 3, true, 0.0f, 8.0f, [&stops]() { ++stops; });
    Frame(2);  // faded in to full volume
    int fadedOut = 0;
    // The fade loses 0.0625 per frame, so silence takes 16 updates and the callback comes on the
    // 17th, within the 20 stepped below. ResetSound is called from inside the player's own update
    // and drops the stop callback, which keeps stops at 0.
    m_sound->StopFadeSound(0.5f, [&]() {
        ++fadedOut;
        m_sound->ResetSound();
    });
    Frame(20);  // the clip ends long before the fade reaches silence
    EXPECT_EQ(Plays("pop"), 1);
    EXPECT_EQ(fadedOut, 1);
    EXPECT_EQ(stops, 0) << "stopped, not ended by itself";
    EXPECT_TRUE(m_sound->IsIdle());
}

TEST_F(CSoundTest, AFadeWithoutSpeedArrivesAtOnce) {
    // Zero speed means an immediate change, not a fade that never moves. The second update is
    // already at full volume.
    m_sound->PlaySound(Clip("pour", 10.0f), -1, true, 0.0f, 0.0f);
    Frame(2);
    EXPECT_FLOAT_EQ(m_sound->Volume(), 1.0f);
    int fadedOut = 0;
    m_sound->StopFadeSound(0.0f, [&fadedOut]() { ++fadedOut; });
    // One update reaches silence and the next one finds it and runs the callback.
    Frame(2);
    EXPECT_EQ(m_sound->Volume(), 0.0f);
    EXPECT_EQ(fadedOut, 1);
}

TEST_F(CSoundTest, ResetDropsEverythingWithoutRunningCallbacks) {
    m_sound->SetVolume(0.7f);
    int stops = 0;
    int fadedOut = 0;
    m_sound->PlaySound(Clip("pour", 10.0f), 3, true, 0.0f, 0.5f, [&stops]() { ++stops; });
    Frame(2);
    // The reset below thus lands in the middle of a fade-out, with both callbacks pending and two
    // plays still to come.
    m_sound->StopFadeSound(0.1f, [&fadedOut]() { ++fadedOut; });
    Frame();
    m_sound->ResetSound();
    EXPECT_FALSE(m_sound->IsPlaying());
    EXPECT_FALSE(m_object->ActiveSelf());
    EXPECT_EQ(m_sound->GetAudioName(), "");
    EXPECT_EQ(m_sound->LoopCount(), 0);
    EXPECT_EQ(m_sound->FadeState(), AudioFadeType::NONE);
    EXPECT_FLOAT_EQ(m_sound->Volume(), 0.7f) << "the player's own volume comes back";
    // Gives any play, fade or callback that survived the reset 3.75 s to show itself.
    Frame(30);
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(fadedOut, 0);
    EXPECT_EQ(Plays("pour"), 1);
}

TEST_F(CSoundTest, EndlessSoundPlaysUntilStopped) {
    int stops = 0;
    m_sound->PlaySound(Clip("bg", kShortClip), -1, false, 0.0f, 0.5f, [&stops]() { ++stops; });
    for (int i = 0; i < 40; ++i) {  // 5 s: well over ten lengths of the clip
        Frame();
        // Checked in every frame, because a gap between two rounds of the clip would not show in a
        // single check at the end.
        ASSERT_TRUE(m_sound->IsPlaying()) << "frame " << i;
    }
    EXPECT_EQ(stops, 0);
    m_sound->StopSoundImmediate();
    // An update after the stop shows that the endless request is gone and does not start the clip
    // again.
    Frame();
    EXPECT_FALSE(m_sound->IsPlaying());
    EXPECT_EQ(stops, 0);
}

TEST_F(CSoundTest, AStopCallbackMayHandThePlayerItsNextSound) {
    // The callback calls back into the player during UpdateSound, so the clean-up of the finished
    // request must not wipe the new one. "drop" ends in frame 3, update 4 runs the callback and
    // update 5 starts "stick".
    m_sound->PlaySound(Clip("drop"), 1, false, 0.0f, 0.5f, [this]() {
        m_sound->PlaySound(Clip("stick"), 1, false, 0.0f, 0.5f);
    });
    Frame(5);
    EXPECT_EQ(Plays("drop"), 1);
    EXPECT_EQ(Plays("stick"), 1);
    EXPECT_TRUE(m_object->ActiveSelf());
    EXPECT_EQ(m_sound->GetAudioName(), "stick");
}

TEST_F(CSoundTest, ANewRequestAfterAFadeOutIsHeardAtThePlayersVolume) {
    m_sound->SetVolume(0.8f);
    m_sound->PlaySound(Clip("menu", 10.0f), -1, false, 0.0f, 0.5f);
    Frame();
    m_sound->StopFadeSound(4.0f, [this]() { m_sound->PlaySound(Clip("game", 10.0f), -1, false, 0.0f, 0.5f); });
    Frame(3);  // 0.8, 0.3, silent: the callback hands over
    EXPECT_EQ(m_sound->GetAudioName(), "game");
    // The fade-out left the volume at 0. The new request has to bring back 0.8, or "game" would
    // play unheard.
    EXPECT_FLOAT_EQ(m_sound->Volume(), 0.8f);
    EXPECT_FALSE(m_sound->IsPlaying()) << "the new request starts on the next update";
    Frame();
    EXPECT_TRUE(m_sound->IsPlaying());
    EXPECT_EQ(Plays("game"), 1);
}

TEST_F(CSoundTest, VolumeIsKeptWithinZeroAndOne) {
    const float cases[][2] = {{1.5f, 1.0f}, {-0.5f, 0.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        m_sound->SetVolume(c[0]);
        EXPECT_FLOAT_EQ(m_sound->MaxVolume(), c[1]) << c[0];
        EXPECT_FLOAT_EQ(m_sound->Volume(), c[1]) << c[0];
    }
}

TEST(CSoundWithoutSource, IsHarmlessAndEndsItsRequest) {
    Platform::World world;
    Platform::SceneObject* object = world.CreateObject("Mute");
    // No AudioSource is added and m_audioSource is left unset, so each call below has to cope
    // without one.
    CSound* sound = object->AddBehaviour<CSound>();
    int stops = 0;
    sound->SetVolume(0.5f);
    sound->PlaySound(std::make_shared<AudioClip>("pop", kShortClip), -1, true, 0.25f, 0.5f, [&stops]() { ++stops; });
    sound->ReplaySound();
    sound->FadeSound(AudioFadeType::IN, 1.0f);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(sound->GetAudioName(), "");
    // The elapsed time is 0.125, 0.25 and 0.375 s, so the third update is the first past the 0.25
    // s delay. There the request ends and its callback runs, although -1 asks for endless play.
    for (int i = 0; i < 3; ++i) sound->UpdateSound(kDt);  // through the delay
    EXPECT_EQ(stops, 1) << "an endless request that can never sound does not hold the player";
    EXPECT_FALSE(object->ActiveSelf());
    sound->ResetSound();
    sound->UpdateSound(kDt);
    EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace Velmora::Audio
