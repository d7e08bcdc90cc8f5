/*
 * Hands the arguments, without the program name, to the tool and returns its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "sfxsynth/SfxsynthTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return Oakhaven::Sfxsynth::SfxsynthTool::Run(args, std::cout, std::cerr);
}
