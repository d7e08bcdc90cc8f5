// The libFuzzer entry of one harness; VELMORA_FUZZ_TARGET names its function.
#include <cstddef>
#include <cstdint>

#include "platform/Log.h"
#include "targets/FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Content faults are the normal outcome of most inputs: logging each would slow the
    // fuzzer down to the speed of the terminal.
    Velmora::Platform::Log::SetStderrLevel(Velmora::Platform::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Velmora::Fuzz::VELMORA_FUZZ_TARGET(data, size);
}
