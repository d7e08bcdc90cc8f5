// A WAV file's headers, read from memory as the game reads its clips' files.
#include <sstream>
#include <string>

#include "platform/WavFile.h"
#include "targets/FuzzTargets.h"

namespace Velmora::Fuzz {

int FuzzWavFile(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    if (auto wav = Platform::WavFile::Parse(in, error)) {
        (void)wav->Frames();
        (void)wav->LengthSeconds();
    }
    return 0;
}

}  // namespace Velmora::Fuzz
