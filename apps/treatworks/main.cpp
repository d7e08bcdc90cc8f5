/*
 * Process entry: parses the arguments, answers bad usage or --help itself, and otherwise returns
 * AppRunner's result.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "AppRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Oakhaven::Treatworks::AppOptions options;
    std::string error;
    if (!Oakhaven::Treatworks::AppOptions::Parse(args, options, error)) {
        std::fprintf(stderr, "treatworks: %s\n%s", error.c_str(), Oakhaven::Treatworks::AppOptions::Usage());
        return 2;
    }
    // Reached only once the whole line has parsed, so --help beside an unknown option still exits
    // with 2.
    if (options.help) {
        std::printf("%s", Oakhaven::Treatworks::AppOptions::Usage());
        return 0;
    }
    return Oakhaven::Treatworks::AppRunner::Run(options, argv[0]);
}
