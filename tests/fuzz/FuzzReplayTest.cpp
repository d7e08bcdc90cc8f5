// The fuzz harnesses run in the ordinary suite on what the fuzzer keeps: every seed of
// fuzz/corpus/<harness>/ and every input it found that crashed once, kept under
// tests/fixtures/fuzz/<harness>/ when its fault was mended (unmended/ holds those awaiting a
// mend; they are listed, not run).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "targets/FuzzTargets.h"

// Listed by name, not as the bytes of the record.
namespace Velmora::Fuzz {
void PrintTo(const Harness& harness, std::ostream* os) {
    *os << harness.name;
}
}  // namespace Velmora::Fuzz

namespace {

namespace fs = std::filesystem;
using Velmora::Fuzz::Harness;

const fs::path kFuzzDir = VELMORA_FUZZ_DIR;
const fs::path kFoundDir = fs::path(VELMORA_FIXTURES_DIR) / "fuzz";

// The files directly in a folder, sorted; none when it does not exist.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct HarnessName {
    std::string operator()(const ::testing::TestParamInfo<Harness>& info) const { return info.param.name; }
};

class FuzzReplay : public ::testing::TestWithParam<Harness> {};

// Every harness's seeds and found inputs: a reader has to stand any bytes, so each harness
// also gets the others' (a PNG as a scene file, a scene as a saved file).
std::vector<fs::path> EveryInput() {
    std::vector<fs::path> inputs;
    for (const Harness& h : Velmora::Fuzz::Harnesses()) {
        for (const fs::path& seed : FilesIn(kFuzzDir / "corpus" / h.name)) inputs.push_back(seed);
        for (const fs::path& found : FilesIn(kFoundDir / h.name)) inputs.push_back(found);
    }
    return inputs;
}

TEST_P(FuzzReplay, RunsEverySeedAndEveryFoundInput) {
    const Harness& harness = GetParam();
    ASSERT_FALSE(FilesIn(kFuzzDir / "corpus" / harness.name).empty()) << "no seeds in fuzz/corpus/" << harness.name;
    // What the readers log for broken inputs is their normal answer, not a test's news.
    Velmora::Platform::Log::SetStderrLevel(Velmora::Platform::LogLevel::Error);
    for (const fs::path& input : EveryInput()) {
        SCOPED_TRACE(input.string());
        const std::string bytes = ReadBytes(input);
        EXPECT_EQ(harness.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    }
    Velmora::Platform::Log::SetStderrLevel(Velmora::Platform::LogLevel::Info);
    const std::vector<fs::path> unmended = FilesIn(kFoundDir / harness.name / "unmended");
    if (!unmended.empty()) {
        std::ostringstream names;
        for (const fs::path& f : unmended) names << " " << f.filename().string();
        RecordProperty("unmended", names.str());
        std::printf("%zu known crash input(s) of %s awaiting a mend, not run:%s\n", unmended.size(), harness.name,
                    names.str().c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Harnesses, FuzzReplay, ::testing::ValuesIn(Velmora::Fuzz::Harnesses()), HarnessName());

// A corpus or a found-inputs folder named after no harness would never be run.
TEST(FuzzLayout, EveryCorpusAndFoundFolderBelongsToAHarnessWithADictionary) {
    std::set<std::string> names;
    for (const Harness& h : Velmora::Fuzz::Harnesses()) {
        names.insert(h.name);
        EXPECT_TRUE(fs::is_regular_file(kFuzzDir / "dict" / (std::string(h.name) + ".dict"))) << h.name;
    }
    for (const fs::path& parent : {kFuzzDir / "corpus", kFoundDir}) {
        std::error_code ec;
        if (!fs::is_directory(parent, ec)) continue;
        for (const auto& entry : fs::directory_iterator(parent, ec))
            EXPECT_TRUE(names.count(entry.path().filename().string())) << entry.path() << " belongs to no harness";
    }
}

TEST(FuzzLayout, SceneDictionaryMatchesTheTypeRegistry) {
    const std::string expected = Velmora::Fuzz::SceneDictionary();
    EXPECT_EQ(ReadBytes(kFuzzDir / "dict" / "scene_file.dict"), expected)
        << "fuzz/dict/scene_file.dict is out of date: build/test/fuzz/fuzz_scene_dictionary > "
           "fuzz/dict/scene_file.dict";
    // Every type the game registers is in it, and the fields of a type the game's scenes use.
    EXPECT_NE(expected.find("\"\\\"PtdGameController\\\"\""), std::string::npos);
    EXPECT_NE(expected.find("\"\\\"m_screenId\\\":\""), std::string::npos);
}

}  // namespace
