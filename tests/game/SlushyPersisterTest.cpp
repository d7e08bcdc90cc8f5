// The slushy layer record: append-or-overwrite by layer index, reset, and the persister that
// keeps it in "slushydata.txt", found through the persisters system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SlushyTestSupport.h"
#include "game/SlushyPersisterData.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "support/FileText.h"

namespace Oakhaven::Coralbake::Testing {
namespace {

// These tests check the slushy layer record at two levels. The first test drives
// SlushyPersisterData alone in memory; the fixture tests load a scene, fetch the persister from
// the running engine and compare what it holds with the text on disk. SaveContent, ResetData and
// FlushSaveObjects change memory, SaveAll writes the file and Init reads it, so the order of these
// calls decides which side an expectation is about. Describe flattens a record to "type@y" pairs
// so that order, count and content are compared in one string; it cuts y to an int.
std::string Describe(const std::vector<SlushyContentData>& content) {
    std::string out;
    for (const SlushyContentData& d : content) out += (out.empty() ? "" : " ") + d.m_type + "@" + std::to_string(int(d.m_y));
    return out;
}

TEST(SlushyPersisterDataTest, SaveContentAppendsPastTheLastIndexAndOverwritesOtherwise) {
    struct Step {
        int index;
        const char* type;
        float y;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* expected;
    };
    // The index is a position in the list, not a stored key. In the far index case, 3 lies past
    // the end of an empty list, so the lime lands at position 0; with one entry held, 3 is still
    // past the end and the second call appends again instead of overwriting.
    const Case cases[] = {
        {"first store appends", {{0, "cherry", -400}}, "cherry@-400"},
        {"same index overwrites", {{0, "cherry", -400}, {0, "cherry", -350}}, "cherry@-350"},
        {"next index appends", {{0, "cherry", -400}, {1, "lime", -300}}, "cherry@-400 lime@-300"},
        {"a far index appends once at the end", {{3, "lime", -300}, {3, "lime", -250}}, "lime@-300 lime@-250"},
        {"an earlier index overwrites that entry", {{0, "a", -1}, {1, "b", -2}, {0, "c", -3}}, "c@-3 b@-2"},
        {"a negative index names no layer", {{-1, "cherry", -400}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlushyPersisterData data;
        for (const Step& s : c.steps) data.SaveContent(s.index, s.type, s.y);
        EXPECT_EQ(Describe(data.GetContent()), c.expected);
    }
    SlushyPersisterData data;
    data.SaveContent(0, "cherry", -400);
    data.ResetData();
    EXPECT_TRUE(data.GetContent().empty());
    // Index 2 after a reset becomes the first entry, which shows that no old length is remembered.
    data.SaveContent(2, "lime", -300);
    EXPECT_EQ(Describe(data.GetContent()), "lime@-300");
}

class SlushyPersisterTest : public SlushySceneTest {
protected:
    // Dereferences the lookup unchecked, so the system must exist by the time a test calls this.
    Velmora::Serialization::GamePersisters& Persisters() const {
        return *Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::Serialization::GamePersisters>();
    }
    std::filesystem::path File() const { return m_dir / "slushydata.txt"; }
    std::string FileText() const { return Velmora::Testing::ReadText(File()); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Init reads it.
    void WriteFile(const std::string& text) const { std::ofstream(File()) << text; }
};

TEST_F(SlushyPersisterTest, IsFoundThroughThePersistersAndKeepsTheRecordInSlushydataTxt) {
    Load("slushy");
    SlushyPersister* persister = Persister();
    ASSERT_NE(persister, nullptr);
    EXPECT_EQ(persister->GetContentCount(), 0) << "a first start has an empty cup";
    EXPECT_EQ(persister->GetPath(), File().string());
    persister->SaveContent(0, "cherry", -400);
    // The half is exactly representable, so it appears in the JSON as -300.5. Describe shows it as
    // -300, which is why the fraction gets its own check after the file is read back.
    persister->SaveContent(1, "lime", -300.5f);
    EXPECT_FALSE(std::filesystem::exists(File())) << "written when the persisters save, not on every change";

    Persisters().SaveAll();
    EXPECT_EQ(FileText(), R"({"m_content":[{"m_type":"cherry","m_y":-400},{"m_type":"lime","m_y":-300.5}]})");
    Persisters().ResetPersisters();
    EXPECT_EQ(Describe(persister->GetContent()), "cherry@-400 lime@-300") << "a reset keeps it";

    // The next start reads it back.
    persister->ResetData();
    // Memory was emptied just before, so the entries found now can have come only from the file.
    persister->Init(Persisters().Serializer());
    EXPECT_EQ(Describe(persister->GetContent()), "cherry@-400 lime@-300");
    EXPECT_FLOAT_EQ(persister->GetContent()[1].m_y, -300.5f);

    // Flushed: empty in memory, and the next save writes it empty.
    persister->FlushSaveObjects();
    EXPECT_EQ(persister->GetContentCount(), 0);
    // Flushing leaves the file as it was; the old layers stay on disk until the next SaveAll.
    EXPECT_EQ(FileText(), R"({"m_content":[{"m_type":"cherry","m_y":-400},{"m_type":"lime","m_y":-300.5}]})");
    Persisters().SaveAll();
    EXPECT_EQ(FileText(), R"({"m_content":[]})");
    persister->SaveContent(0, "grape", -420);
    // The grape is in memory but was not saved. Init has to replace it with the empty list from
    // the file, not merge the two.
    persister->Init(Persisters().Serializer());
    EXPECT_EQ(persister->GetContentCount(), 0);
}

TEST_F(SlushyPersisterTest, ACupSavedOnTheWayOutIsRebuiltAfterARestart) {
    Load("slushy");
    Persister()->SaveContent(0, "cherry", -379);
    Persister()->SaveContent(1, "lime", -188);
    // Leaving the scene saves every persister; a restart reads the file again at Init.
    Controller()->ToScene("bare");
    Step(0.0f, 2);
    // Stands in for the restart: without it the layers still in memory would hide a failed save.
    Persister()->ResetData();
    Persister()->Init(Persisters().Serializer());
    // The cup is rebuilt from the record while its scene loads, so Init has to come before this.
    Reload("slushy");
    ASSERT_EQ(Cup()->TextureImages().size(), 2u);
    EXPECT_EQ(Cup()->TextureImages()[0].Get()->Sprite(), "art/layer_cherry");
    EXPECT_EQ(Cup()->LastType(), "lime");
    EXPECT_FLOAT_EQ(Cup()->LastYPosition(), -188.0f);
}

TEST_F(SlushyPersisterTest, WithoutAReadableFileInitStartsWithAnEmptyCup) {
    struct Case {
        const char* name;
        const char* text;  // none: no file
        int warnings;
    };
    const Case cases[] = {
        {"no file", nullptr, 0},
        {"not JSON", "{\"m_content\": [", 1},
        {"a list of the wrong kind", R"({"m_content": 5})", 1},
    };
    Load("slushy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(File());
        if (c.text) WriteFile(c.text);
        // A leftover layer, so that a count of zero proves Init clears memory even when there is
        // nothing to read.
        Persister()->SaveContent(0, "cherry", -400);
        // Created anew for each case, so one case's warning is not counted in the next.
        Velmora::Platform::LogCapture log;
        Persister()->Init(Persisters().Serializer());
        EXPECT_EQ(Persister()->GetContentCount(), 0);
        EXPECT_EQ(log.CountContaining("slushydata.txt is unreadable"), c.warnings);
        EXPECT_FALSE(std::filesystem::exists(File()))
            << "an unreadable file is moved aside, never read again";
    }
}

}  // namespace
}  // namespace Oakhaven::Coralbake::Testing
