// pngrepack IN.png OUT.png: the same picture, encoded for a fast start of the game. The art's
// full-screen backgrounds decode in about half the time of rsvg-convert's own encoding. A
// picture the game would refuse (too large, not a whole PNG) fails the build here, with the
// reason, rather than showing the checker in the game.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/PngCodec.h"
#include "platform/RegularFile.h"
#include "platform/SpriteCatalog.h"

int main(int argc, char** argv) {
    using namespace Velmora::Platform;
    if (argc != 3) {
        std::fprintf(stderr, "usage: pngrepack IN.png OUT.png\n");
        return 2;
    }
    const RegularFile::Result in = RegularFile::Read(argv[1], SpriteCatalog::kMaxFileBytes);
    if (!in.Ok()) {
        std::fprintf(stderr, "pngrepack: cannot read %s (%s)\n", argv[1], in.reason.c_str());
        return 1;
    }
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(in.bytes.data());
    if (!PngCodec::Decode({bytes, in.bytes.size()}, width, height, rgba, PngCodec::Order::Rgba, &error)) {
        std::fprintf(stderr, "pngrepack: %s is not a picture the game can draw (%s)\n", argv[1],
                     error.c_str());
        return 1;
    }
    return PngCodec::WriteFile(argv[2], rgba.data(), width, height, width * 4) ? 0 : 1;
}
