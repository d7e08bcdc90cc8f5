// scripts/bench-compare.py, run on small hand-written result files: each figure beside the
// baseline's in one time unit with the ratio, repeated runs against single ones, benchmarks that
// are new, gone or failed, and files that are missing or broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/CommandRun.h"

namespace Velmora {
namespace {

// Runs the comparison script as a child process and checks its exit status and the table it
// prints. Compare builds the command line, RunCommand collects standard output and errors
// together, and Rows squeezes the padding out of each line, so that expectations can be written as
// plain cells whatever the column widths. A CompareCase pairs the fixture files with the lines
// that must appear and the fragments that must not. The last test looks at the messages for a
// missing baseline and for a run that cannot be read.
const std::filesystem::path kFixtures = std::filesystem::path(VELMORA_FIXTURES_DIR) / "bench_compare";

std::string Compare(const std::string& args) {
    // Climbs two levels from the fixtures folder to reach the folder that holds scripts. The macro
    // must not end in a slash, as the first parent_path would then strip only that slash.
    const std::filesystem::path script =
        std::filesystem::path(VELMORA_FIXTURES_DIR).parent_path().parent_path() / "scripts" /
        "bench-compare.py";
    return "python3 " + script.string() + " " + args;
}

// The output's lines with every run of blanks made one space, so that a row reads as its cells.
std::vector<std::string> Rows(const std::string& output) {
    std::vector<std::string> rows;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string row;
        // The space goes in front of every word but the first, so a row has none at either end. A
        // blank line gives an empty row.
        for (std::string w; words >> w;) row += (row.empty() ? "" : " ") + w;
        rows.push_back(row);
    }
    return rows;
}

struct CompareCase {
    const char* name;
    std::string now;
    std::string baseline;  // empty: none given
    // Stays 0 when the baseline is missing or broken, as the run can still be shown alone. Only an
    // unreadable run gives 1.
    int exitCode;
    std::vector<std::string> rows;    // each stands in the output as a whole line
    std::vector<std::string> absent;  // parts of lines that must not be there
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes. It has to stay in the same namespace as CompareCase.
void PrintTo(const CompareCase& c, std::ostream* os) {
    *os << c.name;
}

class BenchCompareTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(BenchCompareTest, PrintsEachFigureBesideTheBaselines) {
    const CompareCase& c = GetParam();
    std::string args = (kFixtures / c.now).string();
    if (!c.baseline.empty()) args += " " + (kFixtures / c.baseline).string();
    const Testing::CommandRun run = Testing::RunCommand(Compare(args));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    const std::vector<std::string> rows = Rows(run.output);
    // A whole row must match, so a wrong unit, ratio or mark fails even when the figures are
    // right.
    for (const std::string& expected : c.rows)
        EXPECT_NE(std::find(rows.begin(), rows.end(), expected), rows.end()) << expected << "\n"
                                                                             << run.output;
    // Searches the raw output, not the squeezed rows. A fragment with a space in it is found only
    // where the script prints exactly one space.
    for (const std::string& unwanted : c.absent)
        EXPECT_EQ(run.output.find(unwanted), std::string::npos) << unwanted << "\n" << run.output;
}

// Ratios are this run over the baseline: 3000 ns against 2000 ns gives 1.50 and is marked slower,
// 1500 against 2000 gives 0.75 and is marked faster, while 52 ms against 50 ms gives 1.04 and no
// mark. Counters get a ratio without a word, as 240 against 120 gives 2.00, and two zeros print an
// equals sign. Two cases swap the same files, so BM_Tap reads 80/100 = 0.80 one way and 100/80 =
// 1.25 the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, BenchCompareTest,
    ::testing::Values(
        CompareCase{"TimesInTheRunsUnitWithTheRatioMarkedWhenFarOff",
                    "now.json",
                    "baseline.json",
                    0,
                    {"benchmark figure now baseline now/baseline", "BM_Step time 3000 ns 2000 ns 1.50 slower",
                     "BM_Step cpu 1500 ns 2000 ns 0.75 faster", "BM_Load time 52 ms 50 ms 1.04",
                     "BM_Load cpu 40 ms 40 ms 1.00"},
                    {"another machine"}},
        CompareCase{"CountersBesideTheirsAndFiguresTheBaselineLacks",
                    "now.json",
                    "baseline.json",
                    0,
                    {"BM_Step allocs_per_step 0 0 =", "BM_Load objects 240 120 2.00",
                     "BM_Load bytes 4096 - new figure", "BM_Tap allocs_per_call 1 - new figure"},
                    {}},
        CompareCase{"ASingleRunAgainstTheMedianOfRepetitions",
                    "now.json",
                    "baseline.json",
                    0,
                    {"BM_Tap time 80 ns 100 ns 0.80 faster"},
                    {"BM_Tap_mean", "BM_Tap_cv"}},
        CompareCase{"RepetitionsAgainstASingleRun",
                    "baseline.json",
                    "now.json",
                    0,
                    {"BM_Tap_median time 100 ns 80 ns 1.25 slower",
                     "BM_Tap_mean time 110 ns 80 ns 1.38 slower", "BM_Tap_cv time 5.00 % - new"},
                    {}},
        CompareCase{"NewGoneAndFailedBenchmarks",
                    "now.json",
                    "baseline.json",
                    0,
                    {"BM_Fresh time 7 ms - new", "BM_Gone - not run", "BM_Broken time 9 ms error",
                     "BM_Alloc error - heap allocation in steady state"},
                    {}},
        CompareCase{"ABaselineFromAnotherMachineIsSaidToBeSo",
                    "now.json",
                    "other_machine.json",
                    0,
                    {"note: the baseline comes from another machine; the ratios say little",
                     "BM_Step time 3000 ns 2000 ns 1.50 slower"},
                    {}},
        CompareCase{"NoBaselineYetShowsTheRunAlone",
                    "now.json",
                    "missing.json",
                    0,
                    {"BM_Step time 3000 ns -", "BM_Fresh time 7 ms -"},
                    {"not run", "new"}},
        CompareCase{"AnUnreadableBaselineShowsTheRunAlone",
                    "now.json",
                    "broken.json",
                    0,
                    {"BM_Step time 3000 ns -"},
                    {"not run"}},
        CompareCase{"AnUnreadableRunIsAnError", "broken.json", "baseline.json", 1, {}, {"BM_Step"}}),
    [](const ::testing::TestParamInfo<CompareCase>& info) { return std::string(info.param.name); });

TEST(BenchCompareMessages, AMissingBaselineSaysHowToMakeOneAndABrokenFileIsNamed) {
    Testing::CommandRun run = Testing::RunCommand(
        Compare((kFixtures / "now.json").string() + " " + (kFixtures / "missing.json").string()));
    EXPECT_NE(run.output.find("no baseline yet"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scripts/bench --save writes one"), std::string::npos) << run.output;
    // No baseline is given here, so the complaint can only be about the run's own file.
    run = Testing::RunCommand(Compare((kFixtures / "broken.json").string()));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("cannot read the figures of this run"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("broken.json"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace Velmora
