// The stored catalogue: reading a download, the version comparison, the interval between
// attempts, and what happens with a stored file that is missing or unreadable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CrossPromoFixture.h"
#include "platform/UtcClock.h"

namespace CrossPromo::Testing {
namespace {

using IconData = CrossPromoPersister::IconData;
using Velmora::Platform::LogCapture;
using Velmora::Platform::LogLevel;

// ALink shares its picture address with A and differs only in the link, so a comparison that
// looked at the picture alone would take the two for the same entry.
const IconData A{"http://h/a.png", "https://a"};
const IconData B{"http://h/b.png", "https://b"};
const IconData C{"http://h/c.png", "https://c"};
const IconData ALink{"http://h/a.png", "https://other"};

// `index` is the place asked about in `stored`. It may lie past the end or be -1, and both are
// cases of their own in the table below.
struct StoredCase {
    const char* name;
    std::vector<IconData> stored;
    IconData downloaded;
    int index;
    bool expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StoredCase. A failing case then prints its name instead of the raw bytes of the struct.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class InStoredDataTest : public ::testing::TestWithParam<StoredCase> {};

// An index inside the list compares with that place alone; one outside it searches the whole list.
// With {A, B} stored, B at index 0 is false although B sits at 1, while B at index 2 or -1 is
// true.
TEST_P(InStoredDataTest, ComparesWithTheSamePlaceOrAnywhereBeyondTheEnd) {
    const StoredCase& c = GetParam();
    EXPECT_EQ(CrossPromoPersister::IsInStoredData(c.stored, c.downloaded, c.index), c.expected);
}

// In an empty store index 0 is already beyond the end, so the search runs over nothing and gives
// false. The case names become part of the test names, which must be unique and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Entries, InStoredDataTest,
    ::testing::Values(StoredCase{"same_place", {A, B}, A, 0, true}, StoredCase{"other_at_that_place", {A, B}, C, 1, false},
                      StoredCase{"moved_up", {A, B}, B, 0, false},
                      StoredCase{"beyond_end_found_anywhere", {A, B}, B, 2, true},
                      StoredCase{"beyond_end_missing", {A, B}, C, 2, false},
                      StoredCase{"no_order_found", {A, B}, B, -1, true},
                      StoredCase{"link_differs", {A}, ALink, 0, false}, StoredCase{"empty_store", {}, A, 0, false}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

TEST(IconsEqualTest, ExactAndCaseSensitive) {
    EXPECT_TRUE(CrossPromoPersister::IsIconsEqual(A, IconData{"http://h/a.png", "https://a"}));
    EXPECT_FALSE(CrossPromoPersister::IsIconsEqual(A, IconData{"http://h/A.png", "https://a"}));
    EXPECT_FALSE(CrossPromoPersister::IsIconsEqual(A, ALink));
    // Neither shared entries nor their order decide here: {C, A} passes although C is new and A
    // has moved, while {A} fails although A is in its old place. What differs between the two
    // calls is the number of entries.
    EXPECT_TRUE(CrossPromoPersister::IsTotalDataSimilar({A, B}, {C, A}));
    EXPECT_FALSE(CrossPromoPersister::IsTotalDataSimilar({A, B}, {A}));
}

class CrossPromoPersisterTest : public CrossPromoFixture {};

TEST_F(CrossPromoPersisterTest, AFirstStartWritesAnEmptyCatalogue) {
    // The capture has to exist before Open, because the message is written while the world starts.
    LogCapture log;
    Open("menu");
    EXPECT_TRUE(log.Contains("cross promo : cross promo doesnt exist, create new"));
    EXPECT_EQ(StoredText(), R"({"banners":[],"popups":[]})");
    EXPECT_TRUE(Persister().StoredData().banners.empty());
    EXPECT_TRUE(fs::is_directory(m_dir / "crosspromo"));
}

// The three texts fail at different depths: JSON that breaks off, JSON whose `banners` has the
// wrong type, and sound JSON whose top level is a list instead of an object.
TEST_F(CrossPromoPersisterTest, AnUnreadableStoredCatalogueIsMovedAsideAndTheGameStartsEmpty) {
    const char* contents[] = {R"({"banners": [{"img": "http://h/a.png")", R"({"banners": "all of them", "popups": []})",
                              "[1, 2, 3]"};
    for (const char* text : contents) {
        SCOPED_TRACE(text);
        // Ends the world of the previous round, so that the next Open starts anew and reads the
        // stored file again.
        m_world.reset();
        // Clears what the previous round moved aside; otherwise the count of one below would grow
        // with each text. The prefix ends in a dot, so crosspromo.txt itself does not match and is
        // left for WriteStored to replace.
        for (const auto& f : fs::directory_iterator(m_dir))
            if (f.path().filename().string().starts_with("crosspromo.txt.")) fs::remove(f.path());
        WriteStored(text);
        LogCapture log;
        Open("menu");
        EXPECT_TRUE(Persister().StoredData().banners.empty());
        EXPECT_EQ(StoredText(), R"({"banners":[],"popups":[]})");
        int asides = 0;
        for (const auto& f : fs::directory_iterator(m_dir)) {
            // Only the start of the name is compared, which leaves open what follows "unreadable".
            if (!f.path().filename().string().starts_with("crosspromo.txt.unreadable")) continue;
            ++asides;
            std::ifstream in(f.path());
            // The extra parentheses around the first iterator are needed: without them the line
            // would declare a function named `kept` instead of reading the file.
            std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(kept, text) << "kept as it was";
        }
        EXPECT_EQ(asides, 1);
        EXPECT_EQ(log.CountContaining("crosspromo.txt is unreadable"), 1);
        EXPECT_FALSE(Banner().IsVisible());
    }
}

TEST_F(CrossPromoPersisterTest, ADownloadThatIsNoCatalogueKeepsThePreviousOneWithOneWarning) {
    Open("menu");
    // This accepted download is what each bad text below must leave untouched.
    ASSERT_TRUE(Persister().SetDownloadedData(Catalogue({{"http://h/a.png", "https://a"}}, {})));
    const char* bad[] = {"<html>Not Found</html>", "", R"({"banners": {"img": "x"}})", R"("just text")",
                         R"({"banners": [{"img": 5, "url": []}], "popups": [)"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // A new capture for each text lets the count start from zero, so the one warning belongs
        // to this text alone.
        LogCapture log;
        EXPECT_FALSE(Persister().SetDownloadedData(text));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        // ASSERT rather than EXPECT, since reading banners[0] of an empty list would be undefined
        // behaviour.
        ASSERT_EQ(Persister().DownloadedData().banners.size(), 1u);
        EXPECT_EQ(Persister().DownloadedData().banners[0].img, "http://h/a.png");
    }
}

TEST_F(CrossPromoPersisterTest, UnknownKeysAndMissingListsReadAsAnEmptyPart) {
    Open("menu");
    // `version` and `extra` are ignored, the absent `banners` reads as an empty list and the
    // absent `url` as an empty string; none of this makes the download fail.
    ASSERT_TRUE(Persister().SetDownloadedData(R"({"version": 3, "popups": [{"img": "http://h/p.png", "extra": 1}]})"));
    EXPECT_TRUE(Persister().DownloadedData().banners.empty());
    ASSERT_EQ(Persister().DownloadedData().popups.size(), 1u);
    EXPECT_EQ(Persister().DownloadedData().popups[0].url, "");
}

TEST_F(CrossPromoPersisterTest, AListLongerThanFiftyEntriesIsCutWithOneWarning) {
    Open("menu");
    Entries many;
    // The number in each address is the entry's place in the list, so the last address kept tells
    // where the cut was made: 49 means places 0 to 49 stayed and the other 350 were dropped.
    for (int i = 0; i < 400; ++i) many.push_back({"http://h/" + std::to_string(i) + ".png", ""});
    LogCapture log;
    ASSERT_TRUE(Persister().SetDownloadedData(Catalogue(many, many)));
    EXPECT_EQ(Persister().DownloadedData().banners.size(), CrossPromoPersister::kMaxEntries);
    EXPECT_EQ(Persister().DownloadedData().popups.size(), CrossPromoPersister::kMaxEntries);
    EXPECT_EQ(Persister().DownloadedData().banners.back().img, "http://h/49.png") << "the first ones stay";
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "one per list";
}

TEST_F(CrossPromoPersisterTest, TheIntervalCountsFromTheLastAcceptedAttempt) {
    // The start's own attempt fails (nothing is served) and so leaves no time behind.
    Start();
    // The row at 1'003'599 is 3599 seconds after the first and is refused; 1'003'600 is exactly
    // 3600 after it and passes, so the limit itself counts as elapsed. Had the refused attempt
    // moved the mark, that row would be one second old and fail. The mark then stands at
    // 1'003'600, which makes 1'007'200 the next accepted second.
    struct Attempt {
        std::int64_t now;
        bool valid;
    } attempts[] = {{1'000'000, true},  {1'003'599, false}, {1'003'600, true},
                    {1'003'601, false}, {1'007'199, false}, {1'007'200, true}};
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.now);
        Velmora::Platform::UtcClock::SetOverride(a.now);
        // This call is more than a question: when it answers true it also records the time, so it
        // must be made exactly once per row.
        EXPECT_EQ(Persister().IsIntervalValid(3600), a.valid);
    }
    // The clock still stands at the last accepted second, zero seconds into the interval, so the
    // true below can only come from the failure having dropped the recorded time.
    Persister().OnLoadFailed();
    EXPECT_TRUE(Persister().IsIntervalValid(3600)) << "a failed download may be tried again at once";
    // The override is shared by the whole process, so it is taken back here for the tests that
    // follow.
    Velmora::Platform::UtcClock::SetOverride(std::nullopt);
}

}  // namespace
}  // namespace CrossPromo::Testing
