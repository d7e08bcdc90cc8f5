/*
 * Exercises a PtdPersister from outside: a test puts bytes in the data folder or leaves it empty,
 * runs Init, then compares the store in memory, the log lines and the files left in the folder.
 * Init reads the file or creates it with defaults, the setters and records change the store, and
 * Save writes it back. A restart is played by a second persister on the same folder, so state
 * passes between the two through the file alone. A scene has to be selected after Init before
 * objects can be stored or found. Bad input falls into two groups: a file refused whole is moved
 * aside, while a wrong plain field just keeps its default.
 */
#include "pretend/persistence/PtdPersister.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/GamePersisters.h"
#include "core/JsonDataSerializer.h"
#include "platform/AppEnvironment.h"
#include "platform/FileSystem.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/UtcClock.h"
#include "platform/World.h"

namespace Velmora::Pretend {
namespace {

namespace fs = std::filesystem;
using Platform::LogCapture;
using Platform::LogLevel;

// Matched as part of a log line. Its presence tells a store made anew from one that was read, so a
// change to the logged wording has to be made here too.
constexpr const char* kCreateLine = "ptd data doesnt exist, create new";
// Compared byte for byte, so key order and the missing spaces count. The temporary store has no
// key here because it is not saved. The text also serves as a valid file to cut short or to pad in
// the tests of bad files.
constexpr const char* kDefaultFile =
    R"({"m_stopRateGame":false,"m_soundVolume":1,"m_bgmVolume":1,"m_sceneData":[],)"
    R"("m_records":{"id":"rec","kv":[]},"m_processedRecords":{"id":"processed_rec","kv":[]}})";

// Gives a test an empty folder and a world whose environment points at it. Persisters made in one
// test share both, which is how a second one can read what the first one wrote.
class PtdPersisterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Shared by the tests of one process, so each SetUp gets a new number, while the process
        // id keeps apart test programs that run at the same time. The folder names end in "-0",
        // "-1" and so on.
        static int counter = 0;
        m_dir = fs::temp_directory_path() /
                ("velmora-ptd-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process id can come round again, and a file left by a run that died would turn a first
        // start into an ordinary load.
        fs::remove_all(m_dir);
        ASSERT_TRUE(fs::create_directories(m_dir));
        // Has to come before a persister is initialised, since the file path is taken from this
        // folder.
        world.Context().Environment().SetDataFolder(m_dir);
    }

    void TearDown() override {
        // The override is set on the clock class and not on this world, so a time pinned by one
        // test would carry over into the next. Resetting it here also covers tests that leave
        // early on a failed ASSERT.
        Platform::UtcClock::SetOverride(std::nullopt);
        std::error_code ec;
        // The error_code form does not throw, so a failed clean-up does not fail a test that
        // passed.
        fs::remove_all(m_dir, ec);
    }

    // Spelled out here instead of asking the persister, so that the path test has something
    // independent to compare GetPath with.
    fs::path FilePath() const { return m_dir / "ptddata.txt"; }

    // Binary mode keeps the bytes as they are for the exact comparisons. A file that cannot be
    // opened gives an empty string, not an error.
    std::string ReadFile(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Replaces whatever the file held. The stream closes when the function returns, so the text is
    // complete on disk before Init reads it.
    void WriteFile(const std::string& text) const {
        std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
        out << text;
    }

    // Sorted because directory_iterator gives no fixed order. Folders are listed as well as files,
    // so a stray temporary file or a copy moved aside shows up in the comparison.
    std::vector<std::string> NamesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A persister on an object of its own in the test's world, as the persisters system has it.
    PtdPersister& NewPersister() { return *world.CreateObject("Ptd")->AddBehaviour<PtdPersister>(); }

    Platform::World world;
    fs::path m_dir;
    Serialization::JsonDataSerializer m_serializer;
};

TEST_F(PtdPersisterTest, PathIsInTheDataFolder) {
    EXPECT_EQ(fs::path(NewPersister().GetPath()), FilePath());
}

TEST_F(PtdPersisterTest, FirstStartCreatesTheFileWithTheDefaults) {
    LogCapture log;
    PtdPersister& persister = NewPersister();
    persister.Init(m_serializer);

    EXPECT_EQ(log.CountContaining(kCreateLine), 1);
    // Together with the line before, this shows that the create line is the one Info message of a
    // first start.
    EXPECT_EQ(log.Count(LogLevel::Info), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    // Save has not been called yet: Init itself writes the defaults when there is no file.
    EXPECT_EQ(ReadFile(FilePath()), kDefaultFile);
    EXPECT_EQ(NamesInFolder(), std::vector<std::string>{"ptddata.txt"});

    EXPECT_EQ(persister.SoundVolume(), 1.0f);
    EXPECT_EQ(persister.BGMVolume(), 1.0f);
    EXPECT_FALSE(persister.StopRateGame());
    EXPECT_TRUE(persister.Data().m_sceneData.empty());
    EXPECT_EQ(persister.GetRecord().id, "rec");
    EXPECT_EQ(persister.GetProcessedRecord().id, "processed_rec");
    EXPECT_EQ(persister.GetTemp().id, "temporary");
    EXPECT_EQ(
        persister.GetRecord().Count() + persister.GetProcessedRecord().Count() + persister.GetTemp().Count(),
        0);

    // An existing file is read, not recreated.
    log.Clear();
    PtdPersister& again = NewPersister();
    again.Init(m_serializer);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(PtdPersisterTest, FirstStartThroughThePersistersSystemOnAnInactiveChild) {
    Platform::SceneObject* system = world.CreateObject("Persisters");
    auto* persisters = system->AddBehaviour<Serialization::GamePersisters>();
    Platform::SceneObject* child = world.CreateObject("Ptd", system);
    // Switched off before the behaviour is added. The system must still find and initialise a
    // persister whose object is inactive.
    child->SetActive(false);
    auto* persister = child->AddBehaviour<PtdPersister>();

    persisters->InitSystem();
    ASSERT_EQ(persisters->GetPersister<PtdPersister>(), persister);
    EXPECT_EQ(ReadFile(FilePath()), kDefaultFile);

    persister->GetRecord().AddPair(KVData("tracker0", "done"));
    // The record is changed through the reference that GetRecord returns, so the pair reaches the
    // file only if that reference is the store itself and not a copy.
    persisters->SaveAll();
    EXPECT_NE(ReadFile(FilePath()).find(R"("m_records":{"id":"rec","kv":[{"k":"tracker0","v":"done"}]})"),
              std::string::npos);
}

// The file format itself: keys in declaration order, every value inside records a string,
// whole-number floats without a fraction.
TEST_F(PtdPersisterTest, SavedFileIsExactlyTheCompactJson) {
    const std::string expected =
        R"({"m_stopRateGame":false,"m_soundVolume":1,"m_bgmVolume":1,"m_sceneData":[{"m_sceneId":"kitchen",)"
        R"("m_saveables":[{"id":"Cup","kv":[{"k":"active1","v":"0"},{"k":"x","v":"120"},{"k":"y","v":"-35"},)"
        R"({"k":"parent","v":""}]}]}],"m_records":{"id":"rec","kv":[]},"m_processedRecords":{"id":"processed_rec",)"
        R"("kv":[]}})";

    PtdPersister& persister = NewPersister();
    persister.Init(m_serializer);
    // Selecting an unknown scene adds its entry, and that entry is what receives the objects
    // below. With no scene selected, SetObjectData would store nothing.
    persister.SetSceneData("kitchen");
    auto cup = std::make_shared<SaveObjectData>("Cup");
    // The number 0 is written as the string "0", as are 120 and -35 below. The empty parent is
    // kept as a pair with an empty value, not left out.
    cup->InsertPair(KVData(std::string("active") + "1", 0));
    cup->InsertPair(KVData("x", 120));
    cup->InsertPair(KVData("y", -35));
    cup->InsertPair(KVData("parent", std::string()));
    // Clearing comes before storing. In the other order the cup would be wiped from the scene's
    // list again and the saved list would be empty.
    persister.ClearSaveables();
    persister.SetObjectData(cup);
    persister.Save(m_serializer);
    EXPECT_EQ(ReadFile(FilePath()), expected);

    // Read back and written again, nothing changes.
    PtdPersister& reloaded = NewPersister();
    reloaded.Init(m_serializer);
    reloaded.Save(m_serializer);
    EXPECT_EQ(ReadFile(FilePath()), expected);
}

TEST_F(PtdPersisterTest, VolumesAndFlagSurviveAReload) {
    PtdPersister& persister = NewPersister();
    persister.Init(m_serializer);
    persister.SetSoundVolume(0.25f);
    // Zero is a real setting and must come back as 0, not as the default of 1 that a missing field
    // gets.
    persister.SetBGMVolume(0.0f);
    persister.SetStopRateGame(true);
    persister.Save(m_serializer);
    // The 63 characters end just inside the next key, so the comma after the 0 is covered too.
    // That proves the volume is written as "0" and not "0.0".
    EXPECT_EQ(ReadFile(FilePath()).substr(0, 63),
              R"({"m_stopRateGame":true,"m_soundVolume":0.25,"m_bgmVolume":0,"m_)");

    PtdPersister& reloaded = NewPersister();
    reloaded.Init(m_serializer);
    EXPECT_EQ(reloaded.SoundVolume(), 0.25f);
    EXPECT_EQ(reloaded.BGMVolume(), 0.0f);
    EXPECT_TRUE(reloaded.StopRateGame());
}

TEST_F(PtdPersisterTest, SceneSelectionIgnoresCaseAndTakesTheLastMatch) {
    // Entries 0 and 2 differ only in the case of their id and hold x as 1 and 2, so the value read
    // back tells which of them was picked. The fields left out of the file take their defaults.
    WriteFile(R"({"m_sceneData":[)"
              R"({"m_sceneId":"Kitchen","m_saveables":[{"id":"Cup","kv":[{"k":"x","v":"1"}]}]},)"
              R"({"m_sceneId":"garden","m_saveables":[]},)"
              R"({"m_sceneId":"kitchen","m_saveables":[{"id":"Cup","kv":[{"k":"x","v":"2"}]}]}]})");
    PtdPersister& persister = NewPersister();
    persister.Init(m_serializer);
    ASSERT_EQ(persister.Data().m_sceneData.size(), 3u);

    // Loading selects no scene. Until SetSceneData runs, a lookup gives null even though the file
    // holds a "Cup".
    EXPECT_EQ(persister.CurrentSceneData(), nullptr);
    EXPECT_EQ(persister.GetObjectData("Cup"), nullptr);

    persister.SetSceneData("KITCHEN");
    EXPECT_EQ(persister.Data().m_sceneData.size(), 3u);
    // Compares addresses: the current scene is the entry in the store itself, so changes made
    // through it are saved. Both kitchens match "KITCHEN", and the last one, at index 2, wins.
    EXPECT_EQ(persister.CurrentSceneData(), &persister.Data().m_sceneData[2]);
    std::shared_ptr<SaveObjectData> cup = persister.GetObjectData("cUP");
    ASSERT_NE(cup, nullptr);
    int x = 0;
    EXPECT_TRUE(cup->TryGetInt("x", x));
    EXPECT_EQ(x, 2);
    // The whole id has to match apart from case: neither a longer id nor a mere beginning of "Cup"
    // finds it.
    EXPECT_EQ(persister.GetObjectData("Cup2"), nullptr);
    EXPECT_EQ(persister.GetObjectData("Cu"), nullptr);

    persister.SetSceneData("Garden");
    EXPECT_EQ(persister.CurrentSceneData(), &persister.Data().m_sceneData[1]);
    EXPECT_EQ(persister.GetObjectData("Cup"), nullptr);

    // A scene never saved gets its own entry at the end, under the id as given.
    persister.SetSceneData("Bubbles");
    ASSERT_EQ(persister.Data().m_sceneData.size(), 4u);
    EXPECT_EQ(persister.Data().m_sceneData[3].m_sceneId, "Bubbles");
    EXPECT_EQ(persister.CurrentSceneData(), &persister.Data().m_sceneData[3]);
    // The entry just added is found again in another case, so the count stays at 4 instead of
    // gaining a near duplicate.
    persister.SetSceneData("bubbles");
    EXPECT_EQ(persister.Data().m_sceneData.size(), 4u);
}

TEST_F(PtdPersisterTest, AForgottenSceneOpensAsAuthoredAndTheRunningSceneStaysSelected) {
    WriteFile(R"({"m_sceneData":[)"
              R"({"m_sceneId":"Scoop","m_saveables":[{"id":"Treat","kv":[{"k":"x","v":"1"}]}]},)"
              R"({"m_sceneId":"garden","m_saveables":[{"id":"Pot","kv":[{"k":"x","v":"7"}]}]},)"
              R"({"m_sceneId":"scoop","m_saveables":[{"id":"Treat","kv":[{"k":"x","v":"2"}]}]}]})");
    PtdPersister& persister = NewPersister();
    persister.Init(m_serializer);
    persister.SetSceneData("garden");

    // Every entry of the scene goes, whatever its letter case; the garden, which has moved
    // to the front, is still the running scene.
    EXPECT_TRUE(persister.ForgetScene("SCOOP"));
    ASSERT_EQ(persister.Data().m_sceneData.size(), 1u);
    ASSERT_EQ(persister.CurrentSceneData(), &persister.Data().m_sceneData[0]);
    EXPECT_NE(persister.GetObjectData("Pot"), nullptr);
    EXPECT_FALSE(persister.ForgetScene("scoop")) << "nothing left to forget";

    // Both "Scoop" and "scoop" were removed, so this selection makes a new, empty entry. An older
    // entry left behind would show up here as a saved "Treat".
    persister.SetSceneData("scoop");
    EXPECT_EQ(persister.GetObjectData("Treat"), nullptr);
    // Forgetting the running scene leaves it selected with nothing saved.
    persister.SetObjectData(std::make_shared<SaveObjectData>("Treat"));
    EXPECT_TRUE(persister.ForgetScene("scoop"));
    ASSERT_NE(persister.CurrentSceneData(), nullptr);
    EXPECT_EQ(persister.CurrentSceneData()->m_sceneId, "scoop");
    EXPECT_EQ(persister.GetObjectData("Treat"), nullptr);
}

TEST_F(PtdPersisterTest, ObjectRecordsAreSharedWithTheStore) {
    PtdPersister& persister = NewPersister();
    persister.Init(m_serializer);
    persister.SetSceneData("slushy");
    auto cup = std::make_shared<SaveObjectData>("Cup");
    persister.SetObjectData(cup);
    // A null record is ignored. The count below stays at 1, with no empty slot that Save would
    // later run into.
    persister.SetObjectData(nullptr);
    ASSERT_EQ(persister.CurrentSceneData()->m_saveables.size(), 1u);
    // The same pointer comes back, not an equal copy. The write to the cup further down relies on
    // this.
    EXPECT_EQ(persister.GetObjectData("cup"), cup);

    // A component writing after the scene save is still in the next file write.
    cup->InsertPair(KVData("active0", 1));
    persister.Save(m_serializer);
    PtdPersister& reloaded = NewPersister();
    reloaded.Init(m_serializer);
    // The selected scene is not part of the file, so a restarted game has to choose it again
    // before looking up objects.
    reloaded.SetSceneData("slushy");
    std::shared_ptr<SaveObjectData> loaded = reloaded.GetObjectData("Cup");
    ASSERT_NE(loaded, nullptr);
    std::string value;
    EXPECT_TRUE(loaded->TryGetString("active0", value));
    EXPECT_EQ(value, "1");

    // Empties the list of the current scene but keeps its entry and the selection, unlike
    // FlushSaveObjects, which drops the scenes altogether.
    persister.ClearSaveables();
    EXPECT_TRUE(persister.CurrentSceneData()->m_saveables.empty());
    EXPECT_EQ(persister.GetObjectData("Cup"), nullptr);
    EXPECT_EQ(persister.Data().m_sceneData.size(), 1u);
}

TEST_F(PtdPersisterTest, RecordsSurviveARestartAndTheTemporaryStoreDoesNot) {
    {
        PtdPersister& persister = NewPersister();
        persister.Init(m_serializer);
        // Stored as the number 3 here and as the string "3" in the processed record. Both are
        // strings in the file, and TryGetInt turns the text back into a number after the restart.
        persister.GetRecord().AddPair(KVData("slushy_made", 3));
        persister.GetProcessedRecord().AddPair(KVData("slushy_made", "3"));
        persister.GetTemp().AddPair(KVData("bubble_count", 12));
        persister.Save(m_serializer);
        EXPECT_EQ(ReadFile(FilePath()).find("bubble_count"), std::string::npos);
    }
    PtdPersister& restarted = NewPersister();
    restarted.Init(m_serializer);
    int made = 0;
    EXPECT_TRUE(restarted.GetRecord().TryGetInt("slushy_made", made));
    EXPECT_EQ(made, 3);
    EXPECT_EQ(restarted.GetProcessedRecord().GetStrings("slushy_made"), std::vector<std::string>{"3"});
    EXPECT_EQ(restarted.GetTemp().id, "temporary");
    EXPECT_EQ(restarted.GetTemp().Count(), 0);
}

TEST_F(PtdPersisterTest, FlushesEmptyTheirStoresOnly) {
    PtdPersister& persister = NewPersister();
    persister.Init(m_serializer);
    persister.SetSoundVolume(0.5f);
    persister.SetStopRateGame(true);
    persister.SetSceneData("kitchen");
    persister.SetObjectData(std::make_shared<SaveObjectData>("Cup"));
    persister.GetRecord().AddPair(KVData("a", 1));
    persister.GetProcessedRecord().AddPair(KVData("b", 2));
    persister.GetTemp().AddPair(KVData("c", 3));

    // Empties the temporary store but keeps its id. The records and the saved objects are left
    // alone.
    persister.FlushTempRecord();
    EXPECT_EQ(persister.GetTemp().id, "temporary");
    EXPECT_EQ(persister.GetTemp().Count(), 0);
    EXPECT_EQ(persister.GetRecord().Count(), 1);
    EXPECT_NE(persister.GetObjectData("Cup"), nullptr);

    // Filled again so that the next flush has something in the temporary store that it could
    // wrongly remove.
    persister.GetTemp().AddPair(KVData("c", 3));
    // Goes further than the saved objects: it drops the scenes, the selection and the pairs of
    // both records. The ids of the records, the temporary store, the volumes and the flag stay.
    persister.FlushSaveObjects();
    EXPECT_TRUE(persister.Data().m_sceneData.empty());
    EXPECT_EQ(persister.CurrentSceneData(), nullptr);
    EXPECT_EQ(persister.GetObjectData("Cup"), nullptr);
    EXPECT_EQ(persister.GetRecord().id, "rec");
    EXPECT_EQ(persister.GetRecord().Count(), 0);
    EXPECT_EQ(persister.GetProcessedRecord().id, "processed_rec");
    EXPECT_EQ(persister.GetProcessedRecord().Count(), 0);
    EXPECT_EQ(persister.GetTemp().Count(), 1);
    EXPECT_EQ(persister.SoundVolume(), 0.5f);
    EXPECT_TRUE(persister.StopRateGame());

    // With no scene selected the scene save has nowhere to go.
    persister.ClearSaveables();
    persister.SetObjectData(std::make_shared<SaveObjectData>("Cup"));
    persister.Save(m_serializer);
    EXPECT_NE(ReadFile(FilePath()).find(R"("m_sceneData":[],)"), std::string::npos);
}

TEST_F(PtdPersisterTest, UnreadableFileIsMovedAsideAndTheStoreStartsFresh) {
    const std::string valid = kDefaultFile;
    struct Case {
        const char* name;
        std::string content;
    };
    // Half of the cases hold well-formed JSON of the wrong shape. A wrong type where a list or
    // record belongs refuses the whole file, so the valid volume of 0.5 in some of them is not
    // taken either.
    const Case cases[] = {
        {"empty", ""},
        {"not JSON", "volume=1\n"},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"a JSON array", R"([{"m_soundVolume":0.5}])"},
        {"a JSON string", R"("ptd")"},
        {"scenes not a list", R"({"m_soundVolume":0.5,"m_sceneData":"oops"})"},
        {"records not a record", R"({"m_soundVolume":0.5,"m_records":5})"},
        {"a saveable not a record", R"({"m_sceneData":[{"m_sceneId":"kitchen","m_saveables":[7]}]})"},
        {"pairs not a list", R"({"m_processedRecords":{"id":"processed_rec","kv":{"k":"a"}}})"},
    };
    constexpr std::int64_t kNow = 1700000000;
    // The name of the file moved aside ends in the current time in seconds. Pinning the clock
    // makes it predictable: "ptddata.txt.unreadable-1700000000".
    Platform::UtcClock::SetOverride(kNow);
    const fs::path aside = m_dir / ("ptddata.txt.unreadable-" + std::to_string(kNow));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock stands still, so the cases share one name. The copy from the case before has
        // to go first, or it could be mistaken for this one's.
        fs::remove(aside);
        WriteFile(c.content);
        LogCapture log;
        PtdPersister& persister = NewPersister();
        persister.Init(m_serializer);

        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        // The path may appear in one log line alone, which is the warning, so the player's file is
        // named once.
        EXPECT_EQ(log.CountContaining(FilePath().string()), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(log.CountContaining(kCreateLine), 1);
        EXPECT_EQ(NamesInFolder(), (std::vector<std::string>{"ptddata.txt", aside.filename().string()}));
        // The refused bytes are kept unchanged, so nothing the user had is lost when the defaults
        // take the file's place.
        EXPECT_EQ(ReadFile(aside), c.content);
        EXPECT_EQ(ReadFile(FilePath()), kDefaultFile);
        EXPECT_EQ(persister.SoundVolume(), 1.0f);
        EXPECT_TRUE(persister.Data().m_sceneData.empty());
        EXPECT_EQ(persister.GetRecord().id, "rec");
    }
}

TEST_F(PtdPersisterTest, WrongPlainFieldKeepsItsDefaultAndTheRestLoads) {
    const std::string content =
        R"({"m_stopRateGame":true,"m_soundVolume":"loud","m_bgmVolume":0.5,"m_future":{"a":[1]},)"
        R"("m_sceneData":[{"m_sceneId":"kitchen","m_saveables":[{"id":"Cup","kv":[{"k":"x","v":"120"}]}]}],)"
        R"("m_records":{"id":"rec","kv":[{"k":"made","v":"2"}]}})";
    WriteFile(content);
    LogCapture log;
    PtdPersister& persister = NewPersister();
    persister.Init(m_serializer);

    EXPECT_FALSE(log.Contains(kCreateLine));
    EXPECT_EQ(NamesInFolder(), std::vector<std::string>{"ptddata.txt"});
    // Init does not write a readable file back, even when it had to replace a value. The bad
    // "loud" and the unknown "m_future" are still on disk afterwards.
    EXPECT_EQ(ReadFile(FilePath()), content);
    EXPECT_EQ(persister.SoundVolume(), 1.0f);
    EXPECT_EQ(persister.BGMVolume(), 0.5f);
    EXPECT_TRUE(persister.StopRateGame());
    ASSERT_EQ(persister.Data().m_sceneData.size(), 1u);
    persister.SetSceneData("kitchen");
    std::shared_ptr<SaveObjectData> cup = persister.GetObjectData("Cup");
    ASSERT_NE(cup, nullptr);
    int x = 0;
    EXPECT_TRUE(cup->TryGetInt("x", x));
    EXPECT_EQ(x, 120);
    EXPECT_EQ(persister.GetRecord().GetStrings("made"), std::vector<std::string>{"2"});
    // Missing from the file: the new record's default.
    EXPECT_EQ(persister.GetProcessedRecord().id, "processed_rec");
    EXPECT_EQ(persister.GetProcessedRecord().Count(), 0);
}

// A key given twice, as a hand edit or a damaged write may leave it: the start goes on, the file
// stays where it is, and everything else in it is kept (the parsed tree's reading: the last
// value counts).
TEST_F(PtdPersisterTest, AKeyGivenTwiceNeitherStopsTheStartNorLosesTheRest) {
    const std::string topping =
        R"("m_sceneData":[{"m_sceneId":"slushy","m_saveables":[{"id":"Topping","kv":[{"k":"x","v":"120"},)"
        R"({"k":"y","v":"-35"},{"k":"parent","v":"Cup"}]}]}])";
    struct Case {
        const char* name;
        std::string content;
        float soundVolume;
        bool stopRateGame;
        // How many "keeping the default" lines the case logs. A field with a wrong type earns one;
        // a repeated key earns none, as its last value is simply used.
        int notes;
    };
    const Case cases[] = {
        {"a plain field holding an object with a list given twice",
         R"({"m_stopRateGame":{"a":[],"a":[],"b":1}})", 1.0f, false, 1},
        {"a plain field holding an object whose key is given twice",
         R"({"m_soundVolume":{"a":[],"a":5},)" + topping + "}", 1.0f, false, 1},
        {"a plain field given twice",
         R"({"m_soundVolume":0.25,"m_stopRateGame":true,"m_soundVolume":0.5,)" + topping + "}", 0.5f, true,
         0},
        {"a list given twice", R"({"m_sceneData":[],"m_soundVolume":0.5,)" + topping + "}", 0.5f, false, 0},
        {"a record's key given twice",
         R"({"m_sceneData":[{"m_sceneId":"slushy","m_sceneId":"slushy","m_saveables":[{"id":"Topping","kv":[]}],)"
         R"("m_saveables":[{"id":"Topping","kv":[{"k":"x","v":"120"},{"k":"y","v":"-35"},{"k":"parent","v":"Cup"}]}]}]})",
         1.0f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.content);
        LogCapture log;
        PtdPersister& persister = NewPersister();
        persister.Init(m_serializer);

        EXPECT_FALSE(log.Contains(kCreateLine));
        EXPECT_FALSE(log.Contains("unreadable"));
        EXPECT_EQ(log.CountContaining("keeping the default"), c.notes);
        EXPECT_EQ(NamesInFolder(), std::vector<std::string>{"ptddata.txt"});
        EXPECT_EQ(ReadFile(FilePath()), c.content);
        EXPECT_EQ(persister.SoundVolume(), c.soundVolume);
        EXPECT_EQ(persister.StopRateGame(), c.stopRateGame);
        // The first case has no scene in its content, so there is no saved object to look for.
        if (c.content.find("Topping") == std::string::npos) continue;
        persister.SetSceneData("slushy");
        std::shared_ptr<SaveObjectData> saved = persister.GetObjectData("Topping");
        ASSERT_NE(saved, nullptr);
        int x = 0;
        std::string parent;
        EXPECT_TRUE(saved->TryGetInt("x", x));
        EXPECT_EQ(x, 120);
        EXPECT_TRUE(saved->TryGetString("parent", parent));
        EXPECT_EQ(parent, "Cup");
    }
}

// A file of tens of kilobytes holding one deeply nested value: refused like any unreadable file
// before anything is built from it, wherever the value stands.
TEST_F(PtdPersisterTest, DeeplyNestedValueIsRefusedLikeAnUnreadableFile) {
    // Builds the openings and then as many closings, so deep(2, "[", "]") gives "[[]]".
    auto deep = [](int levels, const std::string& open, const std::string& close) {
        std::string out;
        for (int i = 0; i < levels; ++i) out += open;
        for (int i = 0; i < levels; ++i) out += close;
        return out;
    };
    struct Case {
        const char* name;
        std::string content;
    };
    // The depth counts wherever it occurs, even under a key that no field reads. The 0.5 after the
    // deep value must not be loaded, since the file is refused as a whole.
    const Case cases[] = {
        {"in a plain field", R"({"m_soundVolume":)" + deep(100000, "[", "]") + R"(,"m_bgmVolume":0.5})"},
        {"in the list of scenes", R"({"m_sceneData":)" + deep(30000, "[", "]") + R"(,"m_bgmVolume":0.5})"},
        {"under a key no field has",
         R"({"m_unknown":)" + deep(20000, "{\"a\":", "}") + R"(,"m_bgmVolume":0.5})"},
        {"in a pair", R"({"m_records":{"id":"rec","kv":[{"k":)" + deep(257, "[", "]") + R"(}]}})"},
    };
    constexpr std::int64_t kNow = 1700000100;
    Platform::UtcClock::SetOverride(kNow);
    const fs::path aside = m_dir / ("ptddata.txt.unreadable-" + std::to_string(kNow));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(aside);
        WriteFile(c.content);
        LogCapture log;
        PtdPersister& persister = NewPersister();
        persister.Init(m_serializer);

        EXPECT_EQ(log.CountContaining("nested deeper than 256 levels"), 1);
        EXPECT_EQ(log.CountContaining(kCreateLine), 1);
        EXPECT_EQ(ReadFile(aside), c.content);
        EXPECT_EQ(ReadFile(FilePath()), kDefaultFile);
        EXPECT_EQ(persister.BGMVolume(), 1.0f);
    }
    // One level less is still a file that reads, its deep value a wrong plain value.
    WriteFile(R"({"m_soundVolume":)" + deep(255, "[", "]") + R"(,"m_bgmVolume":0.5})");
    PtdPersister& persister = NewPersister();
    persister.Init(m_serializer);
    EXPECT_EQ(persister.BGMVolume(), 0.5f);
}

// In the file's place: a folder, a FIFO (which no writer will ever fill), a file too large to
// be ours. The start never waits on it; the thing is moved aside and the defaults are written.
TEST_F(PtdPersisterTest, WhatIsNoReadableFileIsMovedAsideAndTheStoreStartsFresh) {
    constexpr std::int64_t kNow = 1700000200;
    Platform::UtcClock::SetOverride(kNow);
    const fs::path aside = m_dir / ("ptddata.txt.unreadable-" + std::to_string(kNow));
    struct Case {
        const char* name;
        // Called inside the loop, once the place is free. An ASSERT needs a function returning
        // void, and when it fails it leaves just this function, not the test.
        std::function<void()> make;
        bool isFolder;
    };
    const Case cases[] = {
        {"a folder", [&] { fs::create_directory(FilePath()); }, true},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(FilePath().c_str(), 0644), 0); }, false},
        {"too large",
         [&] {
             WriteFile(kDefaultFile);
             // Growing the file fills it with zero bytes up to one byte over the limit, the
             // smallest size that is too large.
             fs::resize_file(FilePath(), Platform::FileSystem::kMaxFileBytes + 1);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(aside);
        // The case before left a file of defaults here, and mkfifo and create_directory need the
        // name to be free.
        fs::remove_all(FilePath());
        c.make();
        LogCapture log;
        PtdPersister& persister = NewPersister();
        persister.Init(m_serializer);

        EXPECT_EQ(log.CountContaining("is unreadable"), 1);
        EXPECT_EQ(log.CountContaining(kCreateLine), 1);
        EXPECT_EQ(fs::is_directory(aside), c.isFolder);
        // Looks at the entry without opening it. Reading the contents, as the test above does,
        // would wait for a writer in the case of the FIFO.
        EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(FilePath())));
        EXPECT_EQ(ReadFile(FilePath()), kDefaultFile);
        EXPECT_EQ(persister.SoundVolume(), 1.0f);
    }
}

// Numbers that no float holds are wrong values like any other: the field keeps its default,
// with a note that names the file and the field, and the rest of the file loads.
TEST_F(PtdPersisterTest, NumbersOutOfAFloatsRangeKeepTheDefault) {
    // 1e308 fits a double but no float, and -3.5e38 lies just past the lowest float of about
    // -3.4028235e38, so both ends of the range are tested.
    const std::string content = R"({"m_stopRateGame":true,"m_soundVolume":1e308,"m_bgmVolume":-3.5e38})";
    WriteFile(content);
    LogCapture log;
    PtdPersister& persister = NewPersister();
    persister.Init(m_serializer);
    EXPECT_EQ(persister.SoundVolume(), 1.0f);
    EXPECT_EQ(persister.BGMVolume(), 1.0f);
    EXPECT_TRUE(persister.StopRateGame());
    EXPECT_EQ(log.CountContaining(FilePath().string() +
                                  ": /m_soundVolume: number out of range; keeping the default"),
              1);
    EXPECT_EQ(
        log.CountContaining(FilePath().string() + ": /m_bgmVolume: number out of range; keeping the default"),
        1);
    EXPECT_EQ(NamesInFolder(), std::vector<std::string>{"ptddata.txt"});
    // Written back, the volumes are numbers again (not null, which would make the file unreadable).
    persister.Save(m_serializer);
    EXPECT_EQ(ReadFile(FilePath()).substr(0, 61),
              R"({"m_stopRateGame":true,"m_soundVolume":1,"m_bgmVolume":1,"m_s)");

    // The largest float is still a float.
    WriteFile(R"({"m_soundVolume":3.4028235e+38,"m_bgmVolume":-3.4028235e38})");
    PtdPersister& edge = NewPersister();
    edge.Init(m_serializer);
    EXPECT_EQ(edge.SoundVolume(), std::numeric_limits<float>::max());
    EXPECT_EQ(edge.BGMVolume(), -std::numeric_limits<float>::max());
}

}  // namespace
}  // namespace Velmora::Pretend
