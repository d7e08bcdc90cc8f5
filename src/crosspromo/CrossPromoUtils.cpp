/*
 * Turns catalogue addresses into icon file names and loads those files as textures. GetFileName
 * only cuts the text; IsPlainFileName decides whether the result may be used, and LoadTexture
 * applies that test itself before building a path.
 */
#include "crosspromo/CrossPromoUtils.h"

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "platform/AppEnvironment.h"
#include "platform/RegularFile.h"
#include "platform/Texture2D.h"
#include "platform/UtcClock.h"

namespace CrossPromo {

namespace {
constexpr std::string_view kRaw = "?raw=1";
// An icon file is never larger than the largest body fetched for one.
constexpr std::size_t kMaxIconFileBytes = 2 * 1024 * 1024;
}  // namespace

std::string CrossPromoUtils::GetFileName(std::string_view filePath) {
    const std::size_t slash = filePath.find_last_of('/');
    std::string name(slash == std::string_view::npos ? filePath : filePath.substr(slash + 1));
    for (std::size_t at = name.find(kRaw); at != std::string::npos; at = name.find(kRaw, at))
        name.erase(at, kRaw.size());
    return name;
}

bool CrossPromoUtils::IsPlainFileName(std::string_view fileName) {
    if (fileName.empty() || fileName.size() > kMaxFileNameLength || fileName.front() == '.') return false;
    // Plain ASCII ranges keep the result independent of the locale.
    for (char c : fileName) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '-' || c == '_';
        if (!plain) return false;
    }
    return true;
}

std::shared_ptr<Velmora::Platform::Texture2D> CrossPromoUtils::LoadTexture(
    Velmora::Platform::AppEnvironment& environment, std::string_view fileName) {
    if (!IsPlainFileName(fileName)) return nullptr;
    const std::filesystem::path folder = environment.DataFolder() / kFolderName;
    // The size limit and the folder go along with the path; any failed read ends as no texture,
    // which callers must handle.
    const auto read = Velmora::Platform::RegularFile::Read(folder / std::string(fileName), kMaxIconFileBytes, folder);
    if (!read.Ok()) return nullptr;
    auto texture = std::make_shared<Velmora::Platform::Texture2D>();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(read.bytes.data());
    if (!texture->LoadImage(std::span<const std::uint8_t>(bytes, read.bytes.size()))) return nullptr;
    return texture;
}

std::int64_t CrossPromoUtils::GetCurrentSecond() { return Velmora::Platform::UtcClock::NowSeconds(); }

}  // namespace CrossPromo
