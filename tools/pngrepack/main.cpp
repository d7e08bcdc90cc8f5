// pngrepack IN.png OUT.png: the same picture, encoded for a fast start of the game. The art's
// full-screen backgrounds decode in about half the time of rsvg-convert's own encoding.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/PngCodec.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pngrepack IN.png OUT.png\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    if (!Velmora::Platform::PngCodec::Decode(png, width, height, rgba)) {
        std::fprintf(stderr, "pngrepack: %s is not a readable PNG\n", argv[1]);
        return 1;
    }
    return Velmora::Platform::PngCodec::WriteFile(argv[2], rgba.data(), width, height, width * 4) ? 0 : 1;
}
