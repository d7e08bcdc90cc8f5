// The slushy layer record: append-or-overwrite by layer index, reset, and the persister that
// keeps it in memory for the run, found through the persisters system.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SlushyTestSupport.h"
#include "game/SlushyPersisterData.h"

namespace Oakhaven::Coralbake::Testing {
namespace {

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
    data.SaveContent(2, "lime", -300);
    EXPECT_EQ(Describe(data.GetContent()), "lime@-300");
}

class SlushyPersisterTest : public SlushySceneTest {};

TEST_F(SlushyPersisterTest, IsFoundThroughThePersistersAndKeepsTheRecordInMemoryOnly) {
    Load("slushy");
    SlushyPersister* persister = Persister();
    ASSERT_NE(persister, nullptr);
    EXPECT_EQ(persister->GetContentCount(), 0) << "every run starts with an empty cup";
    persister->SaveContent(0, "cherry", -400);
    persister->SaveContent(1, "lime", -300);
    EXPECT_EQ(persister->GetContentCount(), 2);

    auto* persisters = Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::Serialization::GamePersisters>();
    persisters->SaveAll();
    persisters->ResetPersisters();
    EXPECT_EQ(Describe(persister->GetContent()), "cherry@-400 lime@-300") << "saving and resetting keep it";
    // Only the scene-state file is in the data folder: nothing of the cup is written.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir)) files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"ptddata.txt"});

    persister->FlushSaveObjects();
    EXPECT_EQ(persister->GetContentCount(), 0);
    persister->SaveContent(0, "grape", -420);
    persister->ResetData();
    EXPECT_TRUE(persister->GetContent().empty());
}

TEST_F(SlushyPersisterTest, InitStartsAnEmptyRecordWhateverWasThere) {
    Load("slushy");
    SlushyPersister* persister = Persister();
    persister->SaveContent(0, "cherry", -400);
    persister->Init(Velmora::Core::VelEngine::Instance()
                        ->GetSystem<Velmora::Serialization::GamePersisters>()
                        ->Serializer());
    EXPECT_EQ(persister->GetContentCount(), 0);
}

}  // namespace
}  // namespace Oakhaven::Coralbake::Testing
