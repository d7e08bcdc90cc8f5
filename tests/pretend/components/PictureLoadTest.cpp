// Pictures swapped by event in a fixture scene (tests/fixtures/pictures: tiny PNGs with a
// hand-written sprite index, some files on disk that the index deliberately does not list in
// the folder a component loads from): which sprite an event id names, sizes and positions,
// unknown names, bad settings, and what the content checker says about them.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/TreatworksTypes.h"
#include "platform/AppEnvironment.h"
#include "platform/ContentChecker.h"
#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdResourceLoadable.h"
#include "pretend/components/PtdSpritesLoadable.h"
#include "support/EventRecorder.h"
#include "support/ExpectNear.h"
#include "support/SceneWorldTest.h"

namespace Velmora::Pretend {
namespace {

namespace fs = std::filesystem;
using Platform::Image;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SceneObject;
using Platform::Vector2;
using Strings = std::vector<std::string>;

// The root is a macro that has to be defined when this is compiled. Scene tests reach the same
// fixtures by passing "pictures" to their base class; the checker test at the end uses this path
// directly.
const fs::path kFixture = fs::path(VELMORA_FIXTURES_DIR) / "pictures";

using Velmora::Testing::ExpectNear;

// ---- the event suffix ----

struct SuffixCase {
    // Becomes the last part of the generated test's name, so it must be unique among the cases and
    // hold only letters, digits and underscores.
    const char* name;
    ComparisonType compare;
    const char* filterId;
    const char* incomingId;
    // The expected result; an empty string means the id has nothing left after the filter's length
    // is cut off.
    const char* suffix;
};

// Works on plain event and filter values, so these cases need no scene, world or component
// instance.
class EventSuffixTest : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(EventSuffixTest, IsWhatFollowsAsManyCharactersAsTheFilterIdHas) {
    const SuffixCase& c = GetParam();
    BaseReceiverEv filter;
    filter.m_eventId = c.filterId;
    filter.m_compareEvType = c.compare;
    const BaseSenderEv ev("sender", c.incomingId);
    // EventSuffix is only asked about pairs the filter accepts, so a case that does not match
    // stops here instead of testing a combination outside that rule.
    ASSERT_TRUE(filter.Matches(ev, EventScope::Internal, false)) << "each case is one the filter hears";
    EXPECT_EQ(PtdResourceLoadable::EventSuffix(filter, ev), c.suffix);
}

// The cut is by length, not by where the filter text was found. "pet" has three characters, so
// "ev_pet_cat" loses "ev_" and gives "pet_cat"; "_cat" has four, so the same id loses "ev_p" and
// gives "et_cat". An id shorter than the filter gives an empty suffix and must not cut out of
// range. The "EV_PET" case also fixes that event ids match regardless of case, unlike sprite names
// further down.
INSTANTIATE_TEST_SUITE_P(
    Filters, EventSuffixTest,
    ::testing::Values(
        SuffixCase{"PrefixGivesTheRest", ComparisonType::StartsWith, "ev_pet_", "ev_pet_cat", "cat"},
        SuffixCase{"PrefixAloneGivesNothing", ComparisonType::StartsWith, "ev_pet_", "ev_pet_", ""},
        SuffixCase{"EmptyPrefixGivesAll", ComparisonType::StartsWith, "", "cat", "cat"},
        SuffixCase{"ExactMatchGivesNothing", ComparisonType::Match, "ev_pet", "EV_PET", ""},
        SuffixCase{"ContainCountsCharactersNotWhere", ComparisonType::Contain, "pet", "ev_pet_cat",
                   "pet_cat"},
        SuffixCase{"EndsWithCountsFromTheStart", ComparisonType::EndsWith, "_cat", "ev_pet_cat", "et_cat"},
        SuffixCase{"ShorterIdThanTheFilterGivesNothing", ComparisonType::NotEqual, "ev_much_longer", "ev_x",
                   ""},
        SuffixCase{"SlashesAreKept", ComparisonType::StartsWith, "ev_", "ev_../secret/hidden",
                   "../secret/hidden"}),
    [](const ::testing::TestParamInfo<SuffixCase>& info) { return std::string(info.param.name); });

// ---- the scene ----

class PictureSceneTest : public Velmora::Testing::SceneWorldTest {
protected:
    PictureSceneTest() : SceneWorldTest("pictures") {}

    // Must run before Send, which dereferences the controller picked up here. The controller is
    // fetched again after each load, so the pointer belongs to the scene just loaded. The base
    // class name is spelled out because a plain Load would call this method again without end.
    void Load(const std::string& scene) {
        SceneWorldTest::Load(scene);
        m_gc = Controller();
    }
    // Dereferences whatever Get returns, so use it only for paths known to carry an Image.
    Image& ImageOf(const std::string& path) const { return *Get<Image>(path); }
    // Goes through the controller, so the event reaches components the way it would in play. The
    // sender string is what filters compare and is independent of the "Sender" object, which the
    // loaded scene must contain. Nothing is returned; tests that need the handled flag call
    // OnReceiveEvent on the component instead.
    void Send(const std::string& sender, const std::string& event) {
        m_gc->BroadcastEvent(*Get<PtdObject>("Sender"), BaseSenderEv(sender, event));
    }

    // Null until Load has run.
    PtdGameController* m_gc = nullptr;
};

// ---- PtdResourceLoadable ----

TEST_F(PictureSceneTest, AnEventNamesASpriteOfTheFolderByPrefixAndSuffix) {
    Load("pictures");
    auto* photo = Get<PtdResourceLoadable>("Photo");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->TargetImage(), &ImageOf("Photo")) << "its own image when none is set";
    // Starts after the load, so only messages caused by the events below are counted.
    LogCapture log;
    EXPECT_TRUE(photo->OnReceiveEvent(BaseSenderEv("picker", "ev_pet_dog"), EventScope::Global));
    EXPECT_EQ(ImageOf("Photo").Sprite(), "art/animals/pet_dog");
    // The dog picture is 30 by 60, so an unchanged 100 by 100 shows that swapping the sprite alone
    // does not resize.
    ExpectNear(Find("Photo")->Rect().RectSize(), {100, 100}, "no ratio: the size stays");
    Send("picker", "ev_pet_cat");
    EXPECT_EQ(ImageOf("Photo").Sprite(), "art/animals/pet_cat");
    EXPECT_FALSE(photo->OnReceiveEvent(BaseSenderEv("picker", "ev_other_dog"), EventScope::Global));
    // The same id was accepted from "picker" above, so here the sender alone causes the refusal.
    EXPECT_FALSE(photo->OnReceiveEvent(BaseSenderEv("stranger", "ev_pet_dog"), EventScope::Global));
    EXPECT_EQ(ImageOf("Photo").Sprite(), "art/animals/pet_cat");

    // Switched off, it neither reacts nor reports the event as handled.
    photo->SetIsActive(false);
    // Uses a sender and id that were accepted earlier, which leaves the inactive state as the only
    // reason to refuse.
    EXPECT_FALSE(photo->OnReceiveEvent(BaseSenderEv("picker", "ev_pet_dog"), EventScope::Global));
    EXPECT_EQ(ImageOf("Photo").Sprite(), "art/animals/pet_cat");
    EXPECT_TRUE(log.Lines().empty());
}

// Names the folder's index entry does not have, among them ids that would reach files on disk
// (art/secret/hidden.png, art/animals/sub/deep.png) if the path were built from the id.
class UnknownPictureTest : public PictureSceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnknownPictureTest, LeavesThePictureAsItIsWithOneWarning) {
    Load("pictures");
    // Puts a known picture up first, so that the checks below can tell "left alone" from "was
    // empty anyway".
    Send("picker", "ev_any_pet_dog");
    ASSERT_EQ(ImageOf("Plain").Sprite(), "art/animals/pet_dog") << "no prefix: the whole suffix is the name";
    const Vector2 size = Find("Plain")->Rect().RectSize();
    const std::string name = GetParam();
    // Opened after the successful event, so the single warning expected below can only come from
    // the unknown name.
    LogCapture log;
    // An unknown name still counts as handled: the filter accepted the event, and only the lookup
    // failed.
    EXPECT_TRUE(Get<PtdResourceLoadable>("Plain")->OnReceiveEvent(BaseSenderEv("picker", "ev_any_" + name),
                                                                  EventScope::Global));
    EXPECT_EQ(ImageOf("Plain").Sprite(), "art/animals/pet_dog") << "not blanked";
    ExpectNear(Find("Plain")->Rect().RectSize(), size, "size");
    // An assertion, not an expectation, because the lines below index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("PtdResourceLoadable on Canvas/Main/Plain: no sprite \"" + name +
                                       "\" in folder \"art/animals\""),
              std::string::npos)
        << log.Lines()[0].text;
}

// Near misses of listed names: one character short, one too many, another case, a leading slash.
// "../animals/pet_cat" would lead back to a listed picture if the path were normalised, so the
// lookup has to compare the name as it stands. The empty name is refused here, while
// PtdSpritesLoadable takes an empty suffix as its first sprite.
INSTANTIATE_TEST_SUITE_P(Names, UnknownPictureTest,
                         ::testing::Values("pet_bird", "pet_ca", "pet_cat_", "", "../secret/hidden",
                                           "sub/deep", "/pet_cat", "../animals/pet_cat", "PET_CAT"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string n;
                             // GoogleTest accepts only letters, digits and underscores in test
                             // names, so other characters become underscores. The cast matters
                             // because isalnum is undefined for negative char values.
                             for (const char* p = info.param; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             // The index keeps names unique after the replacement and gives the
                             // empty string a usable name.
                             return "N" + std::to_string(info.index) + "_" + n;
                         });

TEST_F(PictureSceneTest, ARatioSizesTheTargetImageToItsNativeSizeAndTheSelectedPictureIgnoresTheName) {
    Load("pictures");
    SceneObject* picture = Find("Frame/Picture");
    ExpectNear(picture->Rect().RectSize(), {70, 70}, "as authored");
    Send("picker", "ev_big_dog");  // 30 x 60
    EXPECT_EQ(ImageOf("Frame/Picture").Sprite(), "art/animals/pet_dog");
    ExpectNear(picture->Rect().RectSize(), {60, 120}, "native size times 2");
    Send("picker", "ev_big_cat");  // 40 x 20
    ExpectNear(picture->Rect().RectSize(), {80, 40}, "native size times 2");

    // The selected picture, whatever the id goes on with; no ratio: the size stays.
    LogCapture log;
    // The star is 50 by 50, so applying the factor of 2 here would give 100 by 100; the size
    // staying at 80 by 40 shows it is not applied to the selected picture.
    Send("picker", "ev_star_../../anything");
    EXPECT_EQ(ImageOf("Frame/Picture").Sprite(), "art/star");
    ExpectNear(picture->Rect().RectSize(), {80, 40}, "kept");
    EXPECT_TRUE(log.Lines().empty());
}

// ---- PtdSpritesLoadable ----

struct IndexCase {
    const char* name;
    const char* suffix;
    // Position in the component's sprite list, or -1 when no name ends with the suffix.
    int index;
};

class SpritesLoadableIndexTest : public PictureSceneTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(SpritesLoadableIndexTest, IsTheFirstSpriteWhoseNameEndsWithTheSuffix) {
    Load("pictures");
    // art/animals/pet_cat, art/animals/pet_dog, art/star
    EXPECT_EQ(Get<PtdSpritesLoadable>("Card")->GetSpriteIndex(GetParam().suffix), GetParam().index);
}

// The empty suffix fits all three names and gives 0, so the earliest match wins. "animals/pet_dog"
// gives -1 although the full path ends with it: only the part after the last slash is compared,
// and by exact case.
INSTANTIATE_TEST_SUITE_P(Suffixes, SpritesLoadableIndexTest,
                         ::testing::Values(IndexCase{"Whole", "pet_dog", 1}, IndexCase{"End", "dog", 1},
                                           IndexCase{"FirstOfSeveral", "t", 0}, IndexCase{"Last", "star", 2},
                                           IndexCase{"EmptyIsTheFirst", "", 0},
                                           IndexCase{"Unknown", "bird", -1},
                                           IndexCase{"FolderIsNotPartOfTheName", "animals/pet_dog", -1},
                                           IndexCase{"CaseCounts", "DOG", -1}),
                         [](const ::testing::TestParamInfo<IndexCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PictureSceneTest, AListedSpriteIsShownMovedByItsEntryAndSized) {
    // Must exist before the load, since the warning about uneven lists is logged while the scene
    // starts.
    LogCapture log;
    Load("pictures");
    // Three sprites and two positions: said once when the scene starts.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.CountContaining("PtdSpritesLoadable on Canvas/Main/Card: m_spriteList and m_spritePosition "
                                  "differ in length (3 and 2); a sprite without an entry leaves the image "
                                  "where it is"),
              1);
    log.Clear();

    SceneObject* card = Find("Card");
    ExpectNear(card->Rect().AnchoredPosition(), {0, -300}, "as authored");
    // Order matters in the three events: the dog comes while the card is still at its authored
    // place, and the star comes after the cat has moved it. That way "stay" is seen to mean the
    // current position, not a return to the authored one.
    Send("picker", "ev_card_dog");  // its entry does not move it
    EXPECT_EQ(ImageOf("Card").Sprite(), "art/animals/pet_dog");
    ExpectNear(card->Rect().AnchoredPosition(), {0, -300}, "entry says stay");
    ExpectNear(card->Rect().RectSize(), {30, 60}, "native size times 1");
    Send("picker", "ev_card_cat");
    EXPECT_EQ(ImageOf("Card").Sprite(), "art/animals/pet_cat");
    ExpectNear(card->Rect().AnchoredPosition(), {10, 20}, "its entry's position");
    ExpectNear(card->Rect().RectSize(), {40, 20}, "native size times 1");
    Send("picker", "ev_card_star");  // no entry: stays where it is
    EXPECT_EQ(ImageOf("Card").Sprite(), "art/star");
    ExpectNear(card->Rect().AnchoredPosition(), {10, 20}, "no entry, no move");
    ExpectNear(card->Rect().RectSize(), {50, 50}, "native size times 1");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PictureSceneTest, ASuffixNoSpriteEndsWithChangesNothingButIsHandled) {
    Load("pictures");
    auto* sticker = Get<PtdSpritesLoadable>("Sticker");
    SceneObject* o = Find("Sticker");
    EXPECT_TRUE(sticker->OnReceiveEvent(BaseSenderEv("picker", "ev_sticker_dog"), EventScope::Global));
    ASSERT_EQ(ImageOf("Sticker").Sprite(), "art/animals/pet_dog");
    ExpectNear(o->Rect().AnchoredPosition(), {-40, 30}, "its entry's position");
    ExpectNear(o->Rect().RectSize(), {100, 100}, "no ratio: the size stays");
    LogCapture log;
    // Unlike PtdResourceLoadable, which warns about an unknown name, this component stays silent,
    // yet both report the event as handled.
    EXPECT_TRUE(sticker->OnReceiveEvent(BaseSenderEv("picker", "ev_sticker_bird"), EventScope::Global));
    EXPECT_EQ(ImageOf("Sticker").Sprite(), "art/animals/pet_dog");
    ExpectNear(o->Rect().AnchoredPosition(), {-40, 30}, "unmoved");
    EXPECT_TRUE(log.Lines().empty()) << "nothing to say: the list simply has no such picture";
    // The first filter matches exactly: no suffix, the first sprite.
    EXPECT_TRUE(sticker->OnReceiveEvent(BaseSenderEv("picker", "ev_sticker"), EventScope::Global));
    EXPECT_EQ(ImageOf("Sticker").Sprite(), "art/animals/pet_cat");
    ExpectNear(o->Rect().AnchoredPosition(), {5, 5}, "the first entry's position");
}

// ---- bad settings ----

TEST_F(PictureSceneTest, MissingImagesAndReferencesAreSaidOnceAndTheSceneGoesOn) {
    // Opened before the load to catch what components report at start.
    LogCapture log;
    Load("faults");
    const Strings expected = {
        "PtdRenderer on Canvas/Main/Quiet: no m_reference image; taps stamp nothing",
        "PtdResourceLoadable on Canvas/Main/Blank: no m_targetImage and no image on its own object",
        "PtdSpritesLoadable on Canvas/Main/Blank: no m_targetImage and no image on its own object",
        "PtdSpritesLoadable on Canvas/Main/Blank: m_spriteList and m_spritePosition differ in length (1 and "
        "0)",
    };
    for (const std::string& line : expected) EXPECT_EQ(log.CountContaining(line), 1) << line;
    // Three errors and one warning add up to the four expected lines, so an additional message at
    // either level fails the test.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    log.Clear();

    // Exercises the misconfigured components after start: events for the pictures, then a press
    // and release on the object without a reference image, each followed by its own step. None of
    // it may log again, and the tap must not add a child.
    Send("test", "ev_pet_cat");
    Send("test", "ev_clear");
    const Vector2 quiet = Find("Quiet")->Rect().WorldPosition();
    world.Pointers().Down(0, quiet);
    world.Step(0.02f);
    world.Pointers().Up(0, quiet);
    world.Step(0.02f);
    EXPECT_TRUE(log.Lines().empty()) << "said once, at the start";
    EXPECT_EQ(Find("Quiet")->ChildCount(), 0u);
}

// ---- the content checker ----

TEST(PictureCheckTest, TheContentCheckerReportsUnknownFoldersSpritesTweensAndUnevenLists) {
    Platform::World world;
    // Content types are registered in this world's registry before the run, because the checker
    // gets its types only through the context.
    Oakhaven::Treatworks::RegisterEveryContentType(world.Context().Types());
    Strings problems;
    // The result is 1 although seven problems are collected, so it is not the number of problems.
    EXPECT_EQ(Platform::ContentChecker::Run(world.Context(), kFixture / "check", problems), 1);
    // Numbers in these paths are zero-based positions in the scene's JSON arrays; "m_spriteList/1"
    // is the second sprite of the list.
    const std::string f = "scenes/faults.json: /objects/0/children/0/children/";
    const Strings expected = {
        f + "0/behaviours/2/m_folderName: no sprites in folder \"art/nowhere\" (the sprite index "
            "art/sprites.json lists none there)",
        // With a selected picture the folder is not used; the picture is.
        f + "0/behaviours/4/m_selectedImage: no sprite \"art/animals/pet_ghost\"",
        f + "1/behaviours/2/m_spriteList/1: no sprite \"art/animals/pet_ghost\"",
        f + "1/behaviours/2/m_spritePosition: m_spriteList and m_spritePosition differ in length (2 and 1)",
        f + "1/behaviours/3/m_spriteList: m_spriteList and m_spritePosition differ in length (1 and 0)",
        f + "2/behaviours/2/m_tweenReset: no tween \"tw_nope\" on object \"Canvas/Main/Toy\"",
        f + "2/behaviours/2/m_tweensPriority/1: no tween \"tw_gone\" on object \"Canvas/Main/Toy\"",
    };
    for (const std::string& line : expected)
        EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.find(line) != std::string::npos; }),
                  1)
            << line;
    // Together with the one-match check above, this catches problems reported beyond the expected
    // ones; a new fault in the fixture needs its line added to the list.
    EXPECT_EQ(problems.size(), expected.size()) << ::testing::PrintToString(problems);
}

}  // namespace
}  // namespace Velmora::Pretend
