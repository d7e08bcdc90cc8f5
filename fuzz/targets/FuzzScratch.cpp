/*
 * Keeps a harness's files under one root folder per process, created the first time a folder is
 * asked for and removed by the destructor of a static object. Folder hands out paths below that
 * root, which callers then pass to Write and Clear. Filesystem errors in setting up and clearing
 * folders are dropped, so a failure first shows when Write returns false.
 */
#include "targets/FuzzScratch.h"

#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace Velmora::Fuzz {

namespace fs = std::filesystem;

namespace {
struct ScratchRoot {
    fs::path path;
    ScratchRoot() {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
        if (ec || base.empty()) base = "/tmp";
        path = base / ("velmora-fuzz-" + std::to_string(::getpid()));
        // Process ids are reused, so a process that died without cleaning up may have left a
        // folder of this name.
        fs::remove_all(path, ec);
        fs::create_directories(path, ec);
    }
    ~ScratchRoot() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& Root() {
    static ScratchRoot root;
    return root.path;
}
}  // namespace

fs::path FuzzScratch::Folder(std::string_view name) {
    fs::path folder = Root() / std::string(name);
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

bool FuzzScratch::Write(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

void FuzzScratch::Clear(const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
}

}  // namespace Velmora::Fuzz
