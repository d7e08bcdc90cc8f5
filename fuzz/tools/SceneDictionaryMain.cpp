// Prints the scene format's fuzz dictionary: fuzz_scene_dictionary > fuzz/dict/scene_file.dict
#include <cstdio>

#include "targets/FuzzTargets.h"

int main() {
    const std::string dictionary = Velmora::Fuzz::SceneDictionary();
    std::fwrite(dictionary.data(), 1, dictionary.size(), stdout);
    return 0;
}
