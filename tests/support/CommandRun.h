#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace Velmora::Testing {

// What a shell command printed (standard output and error together) and how it ended.
struct CommandRun {
    // Its exit status; 128 + the signal when a signal ended it; -1 when it could not start.
    int exitCode = -1;
    std::string output;
};

inline CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buf[8192];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof(buf), pipe)) > 0;) run.output.append(buf, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    return run;
}

// The game's own binary with these arguments.
inline CommandRun RunTreatworks(const std::string& args) {
    return RunCommand(std::string(VELMORA_TREATWORKS_BIN) + " " + args);
}

}  // namespace Velmora::Testing
