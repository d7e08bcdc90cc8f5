#include "platform/SoftwareQuadBlitter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Velmora::Platform {
namespace {

// A corner in half pixels: pixel centres fall on odd numbers.
struct HalfPoint {
    long long x, y;
};

struct Texel {
    long long x, y;
};

// (b - a) x (c - a): twice the signed area of the triangle a, b, c.
long long Cross(const HalfPoint& a, const HalfPoint& b, long long cx, long long cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// A pixel centre exactly on an edge belongs to the triangle when the edge is a top or a left
// one, so that two triangles sharing the edge draw it once.
bool IsTopLeft(const HalfPoint& a, const HalfPoint& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// n = q * d + r with 0 <= r < d (d > 0).
void DivideDown(long long n, long long d, long long& q, long long& r) {
    q = n / d;
    r = n % d;
    if (r < 0) {
        r += d;
        --q;
    }
}

// A number that steps by a constant along a row, held as its quotient and remainder by the
// triangle's area: the texel coordinate without a division per pixel.
struct Stepper {
    long long q = 0, r = 0, stepQ = 0, stepR = 0, d = 1;
    void Start(long long n) { DivideDown(n, d, q, r); }
    // Without a branch: the carry is as good as random from one pixel to the next.
    void Step() {
        r += stepR;
        const long long carry = r >= d ? 1 : 0;
        q += stepQ + carry;
        r -= d & -carry;
    }
};

// dst = src * a + dst * (1 - a) over whole bytes, each step rounded down as SDL rounds it:
// the texel times the tint, its colour times its alpha, the destination times what is left.
std::uint32_t Blend(std::uint32_t texel, std::uint32_t dst, SoftwareQuadBlitter::Tint tint) {
    const std::uint32_t sa = (texel >> 24) * tint.a / 255u;
    if (sa == 0) return dst;
    std::uint32_t sr = ((texel >> 16) & 0xFFu) * tint.r / 255u;
    std::uint32_t sg = ((texel >> 8) & 0xFFu) * tint.g / 255u;
    std::uint32_t sb = (texel & 0xFFu) * tint.b / 255u;
    sr = sr * sa / 255u;
    sg = sg * sa / 255u;
    sb = sb * sa / 255u;
    const std::uint32_t keep = 255u - sa;
    const std::uint32_t da = sa + keep * (dst >> 24) / 255u;
    const std::uint32_t dr = sr + keep * ((dst >> 16) & 0xFFu) / 255u;
    const std::uint32_t dg = sg + keep * ((dst >> 8) & 0xFFu) / 255u;
    const std::uint32_t db = sb + keep * (dst & 0xFFu) / 255u;
    return (da << 24) | (dr << 16) | (dg << 8) | db;
}

#if defined(__SSE2__)
// x / 255 rounded down in each 16-bit lane, exact for every product of two bytes.
__m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Blend of two pixels in 16-bit lanes (b, g, r, a each), the same steps as Blend: a texel of
// no alpha leaves the destination as it was.
__m128i BlendTwo(__m128i texels, __m128i dst, __m128i tint) {
    const __m128i src = Div255(_mm_mullo_epi16(texels, tint));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i byAlpha =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(Div255(_mm_mullo_epi16(src, byAlpha)), Div255(_mm_mullo_epi16(dst, keep)));
}
#endif

// Blends a run of texels over as many pixels in a row, four at a time where the processor can.
void BlendRun(std::uint32_t* dst, const std::uint32_t* texels, int count, SoftwareQuadBlitter::Tint tint) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i tintLanes = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i low = BlendTwo(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(d, zero), tintLanes);
        const __m128i high = BlendTwo(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(d, zero), tintLanes);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) dst[i] = Blend(texels[i], dst[i], tint);
}

void Triangle(const SoftwareQuadBlitter::Target& target, const SoftwareQuadBlitter::Picture& picture,
              const SoftwareQuadBlitter::Clip& clip, SoftwareQuadBlitter::Tint tint, const HalfPoint& d0,
              const HalfPoint& d1, const HalfPoint& d2, Texel s0, Texel s1, Texel s2) {
    long long area = Cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;

    // Pixels whose centres may be inside: the corners' bounds, within the clip.
    const long long minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const long long minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    const long long boxX = minX >> 1, boxY = minY >> 1;
    const long long x0 = std::max(boxX, static_cast<long long>(clip.left));
    const long long x1 = std::min(boxX + ((maxX - minX) >> 1), static_cast<long long>(clip.right));
    const long long y0 = std::max(boxY, static_cast<long long>(clip.top));
    const long long y1 = std::min(boxY + ((maxY - minY) >> 1), static_cast<long long>(clip.bottom));
    if (x1 <= x0 || y1 <= y0) return;

    // Texel corners on the far edge of the picture are taken back to its last texel.
    const long long texMaxX = std::max({s0.x, s1.x, s2.x}), texMinX = std::min({s0.x, s1.x, s2.x});
    const long long texMaxY = std::max({s0.y, s1.y, s2.y}), texMinY = std::min({s0.y, s1.y, s2.y});
    for (Texel* s : {&s0, &s1, &s2}) {
        if (texMaxX > texMinX && s->x == texMaxX) --s->x;
        if (texMaxY > texMinY && s->y == texMaxY) --s->y;
    }

    const bool clockwise = area > 0;
    area = std::llabs(area);
    const long long sign = clockwise ? 1 : -1;
    // How the three edge functions change from one pixel to the next along x and along y.
    const long long w0StepX = sign * (d1.y - d2.y) * 2, w1StepX = sign * (d2.y - d0.y) * 2,
                    w2StepX = sign * (d0.y - d1.y) * 2;
    const long long w0StepY = sign * (d2.x - d1.x) * 2, w1StepY = sign * (d0.x - d2.x) * 2,
                    w2StepY = sign * (d1.x - d0.x) * 2;
    const long long px = x0 * 2 + 1, py = y0 * 2 + 1;
    long long w0Row = sign * Cross(d1, d2, px, py);
    long long w1Row = sign * Cross(d2, d0, px, py);
    long long w2Row = sign * Cross(d0, d1, px, py);
    const long long bias0 = IsTopLeft(d1, d2, clockwise) ? 0 : -1;
    const long long bias1 = IsTopLeft(d2, d0, clockwise) ? 0 : -1;
    const long long bias2 = IsTopLeft(d0, d1, clockwise) ? 0 : -1;

    // Texel = (w0 s0 + w1 s1 + w2 s2) / area, rounded down (every term is >= 0 inside).
    const long long s20x = s0.x - s2.x, s21x = s1.x - s2.x, s20y = s0.y - s2.y, s21y = s1.y - s2.y;
    Stepper tx, ty;
    tx.d = ty.d = area;
    DivideDown(w0StepX * s20x + w1StepX * s21x, area, tx.stepQ, tx.stepR);
    DivideDown(w0StepX * s20y + w1StepX * s21y, area, ty.stepQ, ty.stepR);

    // Locals, so that the stores into the image (which may alias an int) leave them in registers.
    const std::uint32_t* const texels = picture.pixels;
    const long long pictureW = picture.width, lastX = picture.width - 1, lastY = picture.height - 1;
    const long long pitch = target.pitch;
    std::uint32_t* row = target.pixels + y0 * pitch;
    // A row's texels are gathered first, then blended as one run.
    constexpr int kRun = 256;
    std::uint32_t run[kRun];
    // The image is far larger than the caches and a small picture touches a line or two of
    // each row: the rows a little further down are asked for ahead, so that the wait for
    // memory overlaps the drawing instead of stalling every row.
    constexpr long long kRowsAhead = 3, kPixelsPerLine = 16, kMaxLinesAhead = 4;
    const long long prefetchEnd = std::min(x1, x0 + kPixelsPerLine * kMaxLinesAhead);
    for (long long ahead = 1; ahead < kRowsAhead && y0 + ahead < y1; ++ahead)
        for (long long at = x0; at < prefetchEnd; at += kPixelsPerLine)
            __builtin_prefetch(row + ahead * pitch + at, 1);
    for (long long y = y0; y < y1; ++y, row += pitch) {
        if (y + kRowsAhead < y1)
            for (long long at = x0; at < prefetchEnd; at += kPixelsPerLine)
                __builtin_prefetch(row + kRowsAhead * pitch + at, 1);
        long long w0 = w0Row, w1 = w1Row, w2 = w2Row;
        w0Row += w0StepY;
        w1Row += w1StepY;
        w2Row += w2StepY;
        const auto inside = [&] { return w0 + bias0 >= 0 && w1 + bias1 >= 0 && w2 + bias2 >= 0; };
        long long x = x0;
        for (; x < x1 && !inside(); ++x, w0 += w0StepX, w1 += w1StepX, w2 += w2StepX) {
        }
        if (x == x1) continue;
        tx.Start(w0 * s20x + w1 * s21x + s2.x * area);
        ty.Start(w0 * s20y + w1 * s21y + s2.y * area);
        // The inside of a row is one run of pixels.
        long long runStart = x;
        int count = 0;
        for (;;) {
            const long long u = std::clamp(tx.q, 0LL, lastX), v = std::clamp(ty.q, 0LL, lastY);
            run[count++] = texels[v * pictureW + u];
            ++x;
            w0 += w0StepX;
            w1 += w1StepX;
            w2 += w2StepX;
            const bool more = x < x1 && inside();
            if (count == kRun || !more) {
                BlendRun(row + runStart, run, count, tint);
                runStart = x;
                count = 0;
            }
            if (!more) break;
            tx.Step();
            ty.Step();
        }
    }
}

}  // namespace

bool SoftwareQuadBlitter::Draw(const Target& target, const Picture& picture, const std::array<Point, 4>& quad,
                               Tint tint, Clip clip) {
    if (!target.pixels || !picture.pixels || picture.width <= 0 || picture.height <= 0 ||
        picture.width > kMaxPictureSide || picture.height > kMaxPictureSide)
        return false;
    for (const Point& p : quad)
        if (!(std::fabs(p.x) <= kMaxCoordinate) || !(std::fabs(p.y) <= kMaxCoordinate)) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        const Point& a = quad[i];
        const Point& b = quad[(i + 1) % 4];
        if (!(std::hypot(b.x - a.x, b.y - a.y) <= kMaxQuadSide)) return false;
    }
    clip.left = std::max(clip.left, 0);
    clip.top = std::max(clip.top, 0);
    clip.right = std::min(clip.right, target.width);
    clip.bottom = std::min(clip.bottom, target.height);
    if (clip.right <= clip.left || clip.bottom <= clip.top) return true;

    // Corners cut toward zero to whole pixels, as SDL takes them.
    std::array<HalfPoint, 4> d{};
    for (std::size_t i = 0; i < 4; ++i)
        d[i] = {static_cast<long long>(quad[i].x) * 2, static_cast<long long>(quad[i].y) * 2};
    const long long w = picture.width, h = picture.height;
    Triangle(target, picture, clip, tint, d[0], d[1], d[2], {0, 0}, {w, 0}, {w, h});
    Triangle(target, picture, clip, tint, d[0], d[2], d[3], {0, 0}, {w, h}, {0, h});
    return true;
}

}  // namespace Velmora::Platform
