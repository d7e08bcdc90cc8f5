// The banner strip and the pop-up over a stored catalogue: layout along the strip, slots
// without pictures, the delayed slide-in, the pop-up's rotation, and links opened by a tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CrossPromoFixture.h"
#include "platform/CanvasGroup.h"
#include "platform/LayoutRect.h"
#include "platform/PointerInput.h"

namespace CrossPromo::Testing {
namespace {

// Each test puts its catalogue and icon files in place before its first Open, so that the world
// starts with them.
class CrossPromoViewsTest : public CrossPromoFixture {
protected:
    // Stores a catalogue of banners and pop-ups named by their icon files, with a picture for
    // each unless the name is in `missing`.
    void Store(const std::vector<std::string>& banners, const std::vector<std::string>& popups,
               const std::vector<std::string>& missing = {}) {
        Entries b, p;
        // The link ends in the icon's name, which lets a test tell from a slot's m_url which entry
        // the slot took.
        for (const auto& n : banners) b.push_back({Icon(n), "https://example.com/" + n});
        for (const auto& n : popups) p.push_back({Icon(n), "https://example.com/" + n});
        WriteStored(Catalogue(b, p));
        // Walks both lists by pointer, without copying them. A name in `missing` still has its
        // catalogue entry and only lacks the file.
        for (const auto* list : {&banners, &popups})
            for (const auto& n : *list)
                if (std::find(missing.begin(), missing.end(), n) == missing.end()) WriteIcon(n);
    }
    float SlotX(int i) const { return Slot(i).GetX(); }
    // Press and release each get a step of their own. The position is read once, before the press,
    // so both land on the same point even if the object moves in between, as a shaking icon may.
    void Tap(Velmora::Platform::SceneObject& object) {
        const Velmora::Platform::Vector2 at = object.Rect().WorldPosition();
        m_world->Pointers().Down(0, at);
        Step();
        m_world->Pointers().Up(0, at);
        Step();
    }
    // Opens the pop-up in the menu by coming back to it.
    void ReturnToMenu() {
        // The pop-up stays closed in the first scene, so it takes a change of scene and a return
        // to open it. The wait covers both the delay and the fade.
        Open("play");
        Open("menu");
        Seconds(2.5f);
    }
};

TEST_F(CrossPromoViewsTest, ATopStripThousandWideSpacesTwoSlotsEvenly) {
    Store({"a.png", "b.png"}, {});
    Open("menu");
    EXPECT_FLOAT_EQ(Banner().GetWidth(), 1000.0f);
    EXPECT_FLOAT_EQ(Banner().GetHeight(), 100.0f);
    // Gap (1000 - 200) / 3; slots at 50 + gap - 500 and one slot and gap further.
    EXPECT_NEAR(SlotX(0), -183.333f, 0.01f);
    // The gap is 266.667, so this slot lies 366.667 to the right of the first, and the two mirror
    // each other around the strip's middle.
    EXPECT_NEAR(SlotX(1), 183.333f, 0.01f);
    // Across the top edge: 50 - half the slot's height - the offset.
    EXPECT_NEAR(Slot(0).GetY(), 0.0f, 0.001f);
    EXPECT_TRUE(Slot(0).IsShown());
    EXPECT_TRUE(Slot(1).IsShown());
    EXPECT_FALSE(Slot(2).IsShown()) << "no third app";
}

TEST_F(CrossPromoViewsTest, FiveStoredBannersShowTheFirstThreeOverTheStrip) {
    Store({"a.png", "b.png", "c.png", "d.png", "e.png"}, {});
    Open("menu");
    // Three slots of 100 leave 700 for four gaps, 175 each, which puts the slots at -275, 0 and
    // 275. The two banners left over take no part in the spacing.
    const float gap = (1000.0f - 300.0f) / 4.0f;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Slot(i).IsShown());
        EXPECT_NEAR(SlotX(i), 50.0f + gap - 500.0f + static_cast<float>(i) * (100.0f + gap), 0.01f);
        // The letter follows the slot number, 'a' for slot 0 up to 'c' for slot 2, so this also
        // checks that the stored order is kept.
        EXPECT_EQ(Slot(i).m_url, "https://example.com/" + std::string(1, static_cast<char>('a' + i)) + ".png");
    }
}

TEST_F(CrossPromoViewsTest, ABannerWithoutItsPictureLeavesItsSlotEmptyAndTheOthersInPlace) {
    Store({"a.png", "b.png", "c.png"}, {}, {"b.png"});
    Open("menu");
    EXPECT_TRUE(Slot(0).IsShown());
    EXPECT_FALSE(Slot(1).IsShown());
    EXPECT_TRUE(Slot(2).IsShown());
    // The gap is still worked out for three slots, although one has no picture. Counting only the
    // two shown would give 266.667 and move the first slot from -275 to -183.333.
    const float gap = (1000.0f - 300.0f) / 4.0f;
    EXPECT_NEAR(SlotX(0), 50.0f + gap - 500.0f, 0.01f);
    EXPECT_NEAR(SlotX(2), 50.0f + gap - 500.0f + 2.0f * (100.0f + gap), 0.01f);
}

TEST_F(CrossPromoViewsTest, TheBannerSlidesInTwoSecondsAfterStartOnlyInAllowedScenes) {
    Store({"a.png"}, {});
    Open("menu");
    const Velmora::Platform::Vector2 shown = Banner().ShowPos();
    // The hidden place is one full strip height, 100, above the shown one.
    EXPECT_EQ(Banner().HidePos().y, shown.y + 100.0f) << "beyond the top edge";
    EXPECT_FALSE(Banner().IsVisible());
    // 1.75 seconds stop just short of the two-second delay; the next half second passes it, and
    // the one after that leaves ample time for the slide.
    Seconds(1.75f);
    EXPECT_FALSE(Banner().IsVisible());
    Seconds(0.5f);
    EXPECT_TRUE(Banner().IsVisible());
    Seconds(0.5f);
    EXPECT_NEAR(Banner().Object().Rect().AnchoredPosition().y, shown.y, 0.01f) << "slid in within 0.3 s";
    // Its icon starts shaking within six seconds, and again after that.
    bool shook = false;
    // The moment of the shake is not fixed, so the tween is polled after each step and the loop
    // ends at the first one seen. The limit of 64 keeps a strip that never shakes from hanging the
    // test.
    for (int i = 0; i < 64 && !shook; ++i) {
        Step();
        shook = Slot(0).MoveTween().IsPlaying();
    }
    EXPECT_TRUE(shook);

    Open("play");
    EXPECT_FALSE(Banner().IsVisible()) << "not a banner scene";
    // Checked straight after the change of scene with no further wait, so the strip has to be back
    // at its hidden place at once instead of sliding out.
    EXPECT_EQ(Banner().Object().Rect().AnchoredPosition().y, Banner().HidePos().y);
    Open("menu");
    // The delay starts over on each return to an allowed scene, so the full two seconds have to
    // pass again.
    Seconds(2.25f);
    EXPECT_TRUE(Banner().IsVisible());
}

TEST_F(CrossPromoViewsTest, AnEmptyCatalogueHidesTheBannerEverywhere) {
    WriteStored(R"({"banners":[],"popups":[]})");
    Open("menu");
    for (const char* scene : {"play", "menu", "other", "menu"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        // Three seconds are longer than the delay before the views appear, so a hidden view here
        // is not merely one that is still waiting. The list also comes back to "menu" from other
        // scenes, which is when a pop-up with entries would open.
        Seconds(3.0f);
        EXPECT_FALSE(Banner().IsVisible());
        EXPECT_FALSE(Popup().IsVisible());
    }
}

TEST_F(CrossPromoViewsTest, ThePopUpPlacesItsCloseButtonInsideTheIconsTopLeftCorner) {
    Store({}, {"p.png"});
    Open("menu");
    // Icon 200 x 160 at scale 2; 5 units inside, scaled.
    const Velmora::Platform::LayoutRect& close = *Popup().m_closeButton.Get();
    // At scale 2 the icon measures 400 x 320, so its top left corner is at (-200, 160) from the
    // middle. Going 10 units inwards gives (-190, 150).
    EXPECT_NEAR(close.AnchoredPosition().x, 10.0f - 200.0f, 0.001f);
    EXPECT_NEAR(close.AnchoredPosition().y, 160.0f - 10.0f, 0.001f);
    EXPECT_FLOAT_EQ(close.LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(PopIcon().Object().Rect().LocalScale().x, 2.0f);
}

TEST_F(CrossPromoViewsTest, ThePopUpNeverOpensByItselfInTheFirstSceneButDoesOnReturn) {
    Store({}, {"p.png"});
    Open("menu");
    // Longer than the wait in ReturnToMenu, so the pop-up's absence is due to the scene being the
    // first and not to too little time.
    Seconds(4.0f);
    EXPECT_FALSE(Popup().IsVisible());
    ReturnToMenu();
    EXPECT_TRUE(Popup().IsVisible());
    EXPECT_FLOAT_EQ(Popup().Object().GetBehaviour<Velmora::Platform::CanvasGroup>()->Alpha(), 1.0f) << "faded in";
    Open("play");
    Seconds(4.0f);
    EXPECT_TRUE(Popup().IsVisible()) << "only its close button or icon closes it";
}

TEST_F(CrossPromoViewsTest, ClosingThreeTimesBringsTheFirstAppBack) {
    Store({}, {"p1.png", "p2.png", "p3.png"});
    Open("menu");
    // Each entry is what the icon holds after a close, not what was on show before it. The first
    // close takes p1 away and already sets p2 while the pop-up is hidden; the third goes from p3
    // round to p1.
    const char* shown[] = {"https://example.com/p2.png", "https://example.com/p3.png", "https://example.com/p1.png"};
    EXPECT_EQ(PopIcon().m_url, "https://example.com/p1.png");
    for (const char* next : shown) {
        SCOPED_TRACE(next);
        ReturnToMenu();
        ASSERT_TRUE(Popup().IsVisible());
        Tap(*Popup().m_closeButton.object.Get());
        EXPECT_FALSE(Popup().IsVisible());
        EXPECT_EQ(PopIcon().m_url, next);
    }
    EXPECT_TRUE(Opened().empty()) << "closing opens nothing";
}

TEST_F(CrossPromoViewsTest, TappingAnIconOpensItsLinkAndAnEmptyLinkStillClosesAndAdvances) {
    WriteStored(Catalogue({{Icon("a.png"), "https://example.com/a"}},
                          {{Icon("p1.png"), ""}, {Icon("p2.png"), "market://details?id=com.example.p2"}}));
    for (const char* n : {"a.png", "p1.png", "p2.png"}) WriteIcon(n);
    Open("menu");
    // The strip must have slid in before its slot can be tapped.
    Seconds(2.5f);
    Tap(Slot(0).Object());
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://example.com/a"});
    EXPECT_TRUE(Banner().IsVisible()) << "the banner stays";

    ReturnToMenu();
    Tap(PopIcon().Object());
    EXPECT_FALSE(Popup().IsVisible());
    // The one opened link is still the banner's from above; the empty link adds nothing, yet the
    // pop-up closes and its index goes from 0 to 1.
    EXPECT_EQ(Opened().size(), 1u) << "nothing to open";
    EXPECT_EQ(Popup().IndexPopup(), 1);
    ReturnToMenu();
    Tap(PopIcon().Object());
    EXPECT_EQ(Opened().back(), "market://details?id=com.example.p2");
    // With two entries the index goes from 1 back to 0.
    EXPECT_EQ(Popup().IndexPopup(), 0);
}

TEST_F(CrossPromoViewsTest, ALinkTheOpenerRefusesIsNotOpened) {
    WriteStored(Catalogue({{Icon("a.png"), "javascript:alert(1)"}, {Icon("b.png"), "file:///etc/passwd"}}, {}));
    WriteIcon("a.png");
    WriteIcon("b.png");
    Open("menu");
    Seconds(2.5f);
    // Made after the start, so that only warnings caused by the two taps are counted, one for each
    // refused link.
    Velmora::Platform::LogCapture log;
    Tap(Slot(0).Object());
    Tap(Slot(1).Object());
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(log.Count(Velmora::Platform::LogLevel::Warning), 2);
}

TEST_F(CrossPromoViewsTest, AStoredNameThatIsNotPlainShowsNoPicture) {
    WriteStored(Catalogue({{"http://h/..%2fsecret.png", ""}, {"http://h/.hidden.png", ""}, {Icon("ok.png"), ""}}, {}));
    // The file for the hidden name does exist, so its empty slot comes from the name being refused
    // and not from a missing picture. The third entry shows that refused neighbours do not affect
    // a good one.
    WriteIcon(".hidden.png");
    WriteIcon("ok.png");
    Open("menu");
    EXPECT_FALSE(Slot(0).IsShown());
    EXPECT_FALSE(Slot(1).IsShown());
    EXPECT_TRUE(Slot(2).IsShown());
}

TEST_F(CrossPromoViewsTest, ViewsAreDrawnAboveEveryScene) {
    Store({"a.png"}, {});
    Open("menu");
    for (const char* scene : {"play", "menu"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        // Compares the object itself, not an equal one: the same root has to be last in the list
        // after every change of scene, though each new scene brings roots of its own.
        EXPECT_EQ(m_world->Roots().back().get(), Banner().Object().Root());
        EXPECT_TRUE(Banner().Object().Root()->SurvivesSceneLoad());
    }
}

}  // namespace
}  // namespace CrossPromo::Testing
