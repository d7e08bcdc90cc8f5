// The popsicle mould in its fixture scene: colour events, bands per colour, the level with the
// splash riding on it, the lock near the top and the full mould.
#include <gtest/gtest.h>

#include <string>

#include "PopsicleFixture.h"
#include "game/OTWPopsicle.h"
#include "platform/Image.h"
#include "pretend/components/PtdParticle.h"
#include "pretend/components/PtdParticleController.h"

namespace Oakhaven::Glacette::Testing {
namespace {

using Velmora::Platform::Color;
using Velmora::Platform::Image;

// Each frame of the fixture (0.125 s) raises the level by 8.75 units; a band starts 0.0001
// tall, hence the tolerance on levels.
constexpr float kPerFrame = OTWPopsicle::m_fillIncrement * 0.125f;  // the fixture frame

// Turns channels of 0 to 255 into the 0 to 1 floats of Color: Rgb(255, 96, 172) has a green of 96
// / 255, about 0.376. The alpha is fixed at 250 / 255, not 1, so an expected colour also pins the
// slight transparency of a band.
Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 250.0f / 255.0f};
}

// The tolerance only absorbs float rounding. One step of a 255-part channel is about 0.0039, so a
// colour that is off by a single step still fails.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

class PopsicleTest : public PopsicleSceneTest {
protected:
    // The base SetUp registers the game's types, so it has to run before Open loads a scene that
    // uses them.
    void SetUp() override {
        PopsicleSceneTest::SetUp();
        Open("popsicle");
    }
    OTWPopsicle& Mould() const { return *Comp<OTWPopsicle>("OuterClip/InnerClip/Mould"); }
    OTWPopsicle& Plain() const { return *Comp<OTWPopsicle>("Plain"); }
    // Bands are numbered from the oldest, so 0 is the lowest. An index without a band makes at
    // throw, which fails the test instead of reading past the end.
    Image& Band(std::size_t i) const { return *Mould().ColorFillImages().at(i).Get(); }
    Velmora::Platform::LayoutRect& Splash() const { return Find("Canvas/Main/Splash")->Rect(); }
    Velmora::Pretend::PtdParticleController& Drops() const {
        return *Comp<Velmora::Pretend::PtdParticleController>("Splash");
    }
};

// --- colour events ---------------------------------------------------------------------------

struct ColorCase {
    const char* name;
    const char* sender;
    const char* event;
    int selected;  // colour number after the event; 5 when the event is not a colour event
    Color band;    // the band a press then starts
};

// GoogleTest finds this overload by the argument type and prints the name; without it a failing
// case would be shown as raw bytes.
void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << c.name;
}

class PopsicleColorTest : public PopsicleTest, public ::testing::WithParamInterface<ColorCase> {};

// A band of colour 5 comes first, so that the event under test has something to differ from. After
// flavor12 the second press adds a band; after an ignored event the selection is still 5 and the
// press goes on with the first band.
TEST_P(PopsicleColorTest, AColourEventChoosesTheColourOfTheNextBand) {
    const ColorCase& c = GetParam();
    SendAs("flavor_5", "flavor5");
    // No Step runs between press and release: the band is made while the press event is handled,
    // not in the next frame, and the release leaves it in the list.
    Press();
    Release();
    ASSERT_EQ(Mould().ColorFillImages().size(), 1u);
    SendAs(c.sender, c.event);
    EXPECT_EQ(Mould().SelectedColor(), c.selected);
    EXPECT_EQ(Mould().ColorFillImages().size(), 1u) << "a colour alone pours nothing";
    Press();
    // A colour other than the band's starts a new band; an ignored event leaves the band.
    ASSERT_EQ(Mould().ColorFillImages().size(), c.selected == 5 ? 1u : 2u);
    ExpectColor(Mould().ColorFillImages().back()->GetColor(), c.band);
}

const Color kWhite = Rgb(255, 255, 255);
// The colour of flavor5, which the test pours first. The ignored cases expect it again, because
// their press continues that band.
const Color kFive = Rgb(84, 38, 11);

// The number is read from index 6 of the event id. "flavor12" gives 12, while "ev_flavor3" counts
// as a colour event but leaves "vor3" from index 6, which is no number and gives 0. The sender
// must contain "flavor" too, yet "buttonflavor" is refused where "flavorbutton" and "pickflavor"
// pass. Numbers without a colour of their own, such as 16 and -1, are kept as the selection and
// pour white.
INSTANTIATE_TEST_SUITE_P(
    Events, PopsicleColorTest,
    ::testing::Values(ColorCase{"Twelve", "flavor_12", "flavor12", 12, Rgb(238, 207, 111)},
                      ColorCase{"One", "flavor_1", "flavor1", 1, Rgb(255, 236, 16)},
                      ColorCase{"Two", "flavorbutton", "flavor2", 2, Rgb(4, 103, 188)},
                      ColorCase{"Thirteen", "pickflavor", "flavor13", 13, Rgb(255, 96, 172)},
                      ColorCase{"Fourteen", "flavor_14", "flavor14", 14, Rgb(220, 28, 33)},
                      ColorCase{"Fifteen", "flavor_15", "flavor15", 15, Rgb(249, 222, 140)},
                      ColorCase{"ZeroIsWhite", "flavor_0", "flavor0", 0, kWhite},
                      ColorCase{"SixteenIsWhite", "flavor_16", "flavor16", 16, kWhite},
                      ColorCase{"NegativeIsWhite", "flavor_1", "flavor-1", -1, kWhite},
                      ColorCase{"NotANumberIsWhite", "flavor_x", "flavorX", 0, kWhite},
                      ColorCase{"NumberWithTextAfterIsWhite", "flavor_3", "flavor3b", 0, kWhite},
                      ColorCase{"NoNumberIsWhite", "flavor_3", "flavor", 0, kWhite},
                      ColorCase{"ReadFromTheSeventhCharacter", "flavor_3", "ev_flavor3", 0, kWhite},
                      ColorCase{"ButtonFlavorIsIgnored", "buttonflavor", "flavor12", 5, kFive},
                      ColorCase{"SenderWithoutFlavorIsIgnored", "flavour_2", "flavor2", 5, kFive},
                      ColorCase{"EventWithoutFlavorIsIgnored", "flavor_2", "pick2", 5, kFive}),
    [](const ::testing::TestParamInfo<ColorCase>& info) { return std::string(info.param.name); });

TEST_F(PopsicleTest, TheFirstPressWithoutAColourPoursWhite) {
    Press();
    ASSERT_EQ(Mould().ColorFillImages().size(), 1u);
    ExpectColor(Band(0).GetColor(), kWhite);
    EXPECT_EQ(Mould().LastColor(), 0);
    EXPECT_EQ(Mould().LastIndex(), 0);
}

// --- bands and level -------------------------------------------------------------------------

TEST_F(PopsicleTest, BandsStartAtTheLevelAndGrowWhileThePanelIsHeld) {
    EXPECT_FLOAT_EQ(Splash().AnchoredPosition().y, -282.0f) << "the splash starts on the empty mould";
    SendAs("flavor_14", "flavor14");
    Press();
    Step(8);
    Release();
    Step(4);  // released: the level stays
    // Eight frames of 8.75 units raise the level by 70, from -282 to -212.
    const float first = -282.0f + 8 * kPerFrame;
    EXPECT_NEAR(Mould().LastFillPosition(), first, 1e-3f);
    EXPECT_NEAR(Splash().AnchoredPosition().y, first, 1e-3f);

    Press();  // the same colour goes on with its band
    Step(4);
    Release();
    ASSERT_EQ(Mould().ColorFillImages().size(), 1u);
    // Four more frames add 35, which gives -177; the new band below has to start exactly there.
    const float second = first + 4 * kPerFrame;
    EXPECT_NEAR(Mould().LastFillPosition(), second, 1e-3f);

    SendAs("flavor_9", "flavor9");  // a new colour mid-way starts a band on top
    Press();
    Step(2);
    ASSERT_EQ(Mould().ColorFillImages().size(), 2u);
    EXPECT_EQ(Mould().LastIndex(), 1);
    ExpectColor(Band(0).GetColor(), Rgb(220, 28, 33));
    ExpectColor(Band(1).GetColor(), Rgb(146, 237, 85));

    // The two frames after the colour change add 17.5 units, all of them to the new band. The
    // lower band keeps the height of its own 12 frames, 105 units.
    const auto& low = Band(0).Object().Rect();
    const auto& high = Band(1).Object().Rect();
    EXPECT_EQ(Band(1).Object().Name(), "fill");
    EXPECT_EQ(Band(1).Object().Parent(), &Mould().Object());
    EXPECT_EQ(Band(1).Sprite(), "art/pixel");
    EXPECT_FALSE(Band(1).RaycastTarget());
    // The pivot is the middle of the bottom edge, so the position marks where a band starts and
    // added height extends it upwards only. With a centred pivot, half of the growth would reach
    // down into the band below.
    EXPECT_FLOAT_EQ(low.Pivot().x, 0.5f);
    EXPECT_FLOAT_EQ(low.Pivot().y, 0.0f);
    EXPECT_FLOAT_EQ(low.AnchoredPosition().y, -282.0f);
    EXPECT_FLOAT_EQ(low.SizeDelta().x, 564.0f);
    EXPECT_NEAR(low.SizeDelta().y, 12 * kPerFrame, 1e-3f);
    EXPECT_NEAR(high.AnchoredPosition().y, second, 1e-3f);
    EXPECT_FLOAT_EQ(high.SizeDelta().x, 564.0f);
    EXPECT_NEAR(high.SizeDelta().y, 2 * kPerFrame, 1e-3f);
    EXPECT_NEAR(Mould().LastFillPosition(), second + 2 * kPerFrame, 1e-3f);
    EXPECT_NEAR(Splash().AnchoredPosition().y, Mould().LastFillPosition(), 1e-3f);
}

TEST_F(PopsicleTest, TheSplashDropsTakeEachNewBandsColourAndKeepTheirFade) {
    ASSERT_TRUE(Mould().IsUseSplash());
    EXPECT_FALSE(Plain().IsUseSplash());
    ASSERT_EQ(Drops().GetParticles().size(), 4u);
    // Two colours in a row show that the drops are tinted again for a later band, not just for the
    // first one.
    for (const char* colour : {"flavor13", "flavor3"}) {
        SendAs("flavor_", colour);
        Press();
        Step(3);
        const Color band = Mould().ColorFillImages().back()->GetColor();
        // Red, green and blue must match the band exactly, but the alpha belongs to the drop's own
        // fade, so it is only held to at most 1.
        for (const auto& drop : Drops().GetParticles()) {
            const Color c = drop->GetImage()->GetColor();
            EXPECT_FLOAT_EQ(c.r, band.r) << colour;
            EXPECT_FLOAT_EQ(c.g, band.g) << colour;
            EXPECT_FLOAT_EQ(c.b, band.b) << colour;
            EXPECT_LE(c.a, 1.0f);
        }
        Release();
    }
    // The mould without a splash pours its bands all the same.
    EXPECT_EQ(Plain().ColorFillImages().size(), 2u);
    // Both moulds heard the same presses and poured for 2 x 3 frames, so both levels are at -282 +
    // 52.5 = -229.5.
    EXPECT_NEAR(Plain().LastFillPosition(), Mould().LastFillPosition(), 1e-3f);
}

// Calls OnReceiveEvent directly, because a broadcast through SendAs hands no result back. The
// frames that follow show that the refused press did not start a pour later either.
TEST_F(PopsicleTest, AnInactiveMouldIgnoresThePanel) {
    Mould().SetIsActive(false);
    EXPECT_FALSE(Mould().OnReceiveEvent(Velmora::Pretend::BaseSenderEv("icepanel", "ev_panel_press"),
                                        Velmora::Pretend::EventScope::Global));
    Step(4);
    EXPECT_TRUE(Mould().ColorFillImages().empty());
    Mould().SetIsActive(true);
    EXPECT_TRUE(Mould().OnReceiveEvent(Velmora::Pretend::BaseSenderEv("someone", "ev_other"),
                                       Velmora::Pretend::EventScope::Global))
        << "an active mould takes every event";
}

// --- lock and done ---------------------------------------------------------------------------

struct LevelCase {
    const char* name;
    int releaseAfter;  // frames of holding before the release
    float level;       // after a long wait
    // Counts for one mould. The test doubles them, since both moulds hear the panel and send under
    // the same id.
    int locks;
    int dones;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class PopsicleLevelTest : public PopsicleTest, public ::testing::WithParamInterface<LevelCase> {};

// A release stops the pour only below 210. Released after 56 frames the level stays at -282 + 490
// = 208. After 57 it is 216.75 and locked, so the pour runs on by itself until frame 61 ends it at
// 251.75.
TEST_P(PopsicleLevelTest, ThePourLocksNearTheTopAndStopsFull) {
    const LevelCase& c = GetParam();
    Press();
    Step(c.releaseAfter);
    Release();
    // A pour that wrongly ran on after the release would add up to 350 units here and show in the
    // level. A locked one needs at most 4 of these frames to fill up.
    Step(40);
    EXPECT_NEAR(Mould().LastFillPosition(), c.level, 1e-3f);
    EXPECT_EQ(Heard().Count("selectedshape/ev_fill_lock"), c.locks * 2) << "both moulds";
    EXPECT_EQ(Heard().Count("selectedshape/ev_fill_done"), c.dones * 2) << "both moulds";
    EXPECT_FALSE(Mould().IsPouring());
    // The lock is still set once the mould is full, so this holds long after the pour has ended.
    EXPECT_EQ(Mould().IsLock(), c.locks > 0);
}

// 210 is reached in frame 57 (216.75) and 250 in frame 61 (251.75); the lock is told on
// every frame of pouring from 210 on.
INSTANTIATE_TEST_SUITE_P(
    Levels, PopsicleLevelTest,
    ::testing::Values(LevelCase{"ReleasedBeforeTheLockStops", 50, -282.0f + 50 * kPerFrame, 0, 0},
                      LevelCase{"ReleasedJustBelowTheLockStops", 56, -282.0f + 56 * kPerFrame, 0, 0},
                      LevelCase{"ReleasedAtTheLockGoesOn", 57, -282.0f + 61 * kPerFrame, 5, 1},
                      LevelCase{"ReleasedLockedGoesOnToFull", 59, -282.0f + 61 * kPerFrame, 5, 1},
                      LevelCase{"HeldToFull", 80, -282.0f + 61 * kPerFrame, 5, 1}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// A full mould still takes a press. The next frame adds its whole 8.75 units, from 251.75 to
// 260.5, before the level is found to be past 250 and the pour stops again, so each mould sends
// its done event a second time.
TEST_F(PopsicleTest, AFullMouldPressedAgainGrowsAndIsFullAgainAtOnce) {
    Press();
    Step(61);
    ASSERT_EQ(Heard().Count("selectedshape/ev_fill_done"), 2);
    ASSERT_FALSE(Mould().IsPouring());
    Press();
    Step();
    EXPECT_NEAR(Mould().LastFillPosition(), -282.0f + 62 * kPerFrame, 1e-3f);
    EXPECT_EQ(Heard().Count("selectedshape/ev_fill_done"), 4);
    EXPECT_FALSE(Mould().IsPouring());
}

// The colours alternate, so each press asks for a new band. No Step runs inside the loop, which
// keeps the level at -282 until the two frames at the end raise it to -264.5.
TEST_F(PopsicleTest, ColourChangesPastTheBandLimitTintTheCurrentBand) {
    for (int i = 0; i < OTWPopsicle::m_maxBands + 5; ++i) {
        SendAs("flavor_", i % 2 == 0 ? "flavor1" : "flavor2");
        Press();
        Release();
    }
    ASSERT_EQ(Mould().ColorFillImages().size(), static_cast<std::size_t>(OTWPopsicle::m_maxBands));
    EXPECT_EQ(Mould().LastIndex(), OTWPopsicle::m_maxBands - 1);
    // The last pass has i = m_maxBands + 4, and flavor1 goes with an even i, so this expectation
    // needs m_maxBands to be even.
    ExpectColor(Mould().ColorFillImages().back()->GetColor(), Rgb(255, 236, 16));  // the last colour, 1
    Press();
    Step(2);  // the last band still grows
    EXPECT_NEAR(Mould().LastFillPosition(), -282.0f + 2 * kPerFrame, 1e-3f);
}

}  // namespace
}  // namespace Oakhaven::Glacette::Testing
