#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Gallery.h"

namespace Velmora::Platform {

// Keeps pictures in memory instead of on a disk, in the order they came: for tests.
class RecordingGallery : public Gallery {
public:
    struct Picture {
        std::string fileName;
        std::vector<std::uint8_t> png;
    };

    bool SavePicture(std::string_view fileName, std::span<const std::uint8_t> png) override;
    const std::vector<Picture>& Pictures() const { return m_pictures; }

private:
    std::vector<Picture> m_pictures;
};

}  // namespace Velmora::Platform
