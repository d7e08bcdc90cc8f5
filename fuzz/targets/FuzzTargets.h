#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The fuzz harnesses, one per reader of outside data. Each takes the fuzzer's bytes, runs
// them through the real reader and what the game does next with the result, and returns 0;
// a fault shows as a crash or a sanitizer report. The libFuzzer programs call them, and so
// does the ordinary test suite when it replays the corpora and the found crashes.
namespace Velmora::Fuzz {

// A scene file, then (each after a NUL byte) up to four templates, "templates/t1.json" to
// "templates/t4.json": checked by the content checker, then loaded into a world through every
// type the game registers and stepped a few frames.
int FuzzSceneFile(const std::uint8_t* data, std::size_t size);
// A saved file, read into each persisted record (ptddata.txt, slushydata.txt) by the
// streaming reader and by the tree reader.
int FuzzSavedData(const std::uint8_t* data, std::size_t size);
// An input script, read and then played into a small world.
int FuzzInputScript(const std::uint8_t* data, std::size_t size);
// A sound recipe of the content tool.
int FuzzSfxRecipe(const std::uint8_t* data, std::size_t size);
// A WAV file's headers, as the game reads them from its clips.
int FuzzWavFile(const std::uint8_t* data, std::size_t size);
// A PNG file, decoded as the game decodes its pictures.
int FuzzPngImage(const std::uint8_t* data, std::size_t size);

struct Harness {
    const char* name;  // the folder of its corpus and found inputs: fuzz/corpus/<name>/
    int (*run)(const std::uint8_t*, std::size_t);
};
// Every harness, in a stable order.
const std::vector<Harness>& Harnesses();

// The scene format's dictionary for the fuzzer (fuzz/dict/scene_file.dict): the loader's own
// keys, and every type name and field name of the types the game registers.
std::string SceneDictionary();

}  // namespace Velmora::Fuzz
