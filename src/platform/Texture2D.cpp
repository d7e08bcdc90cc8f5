/*
 * Keeps a picture as one byte array with rows from the top, while GetPixel and SetPixel count y
 * from the bottom and flip the row on each access. SetPixel and SetRgba leave the version alone,
 * so a caller ends a batch of edits with Apply(); LoadImage calls it itself.
 */
#include "platform/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "platform/PngCodec.h"

namespace Velmora::Platform {
namespace {
// Clamping comes first, so 1.5 gives 255 instead of wrapping; 0.5 gives 127.5, which rounds to
// 128.
std::uint8_t ToByte(float c) { return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Texture2D::Texture2D(int width, int height, const Color& fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)) {
    m_rgba.resize(static_cast<std::size_t>(m_width) * m_height * 4);
    const std::uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < m_rgba.size(); i += 4) std::copy(px, px + 4, m_rgba.begin() + static_cast<std::ptrdiff_t>(i));
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {0, 0, 0, 0};
    // In a picture 4 wide and 3 high, pixel (1, 0) lies in stored row 2, at byte (2 * 4 + 1) * 4 =
    // 36.
    const std::uint8_t* p = m_rgba.data() + (static_cast<std::size_t>(m_height - 1 - y) * m_width + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& colour) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    std::uint8_t* p = m_rgba.data() + (static_cast<std::size_t>(m_height - 1 - y) * m_width + x) * 4;
    p[0] = ToByte(colour.r);
    p[1] = ToByte(colour.g);
    p[2] = ToByte(colour.b);
    p[3] = ToByte(colour.a);
}

bool Texture2D::SetRgba(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width < 0 || height < 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return false;
    m_width = width;
    m_height = height;
    m_rgba = std::move(rgba);
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPng() const {
    std::vector<std::uint8_t> out;
    PngCodec::Encode(m_rgba.data(), m_width, m_height, m_width * 4, out);
    return out;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> png) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    if (!PngCodec::Decode(png, w, h, rgba)) return false;
    SetRgba(w, h, std::move(rgba));
    Apply();
    return true;
}

}  // namespace Velmora::Platform
