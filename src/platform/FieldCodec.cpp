/*
 * Converts colours and template paths between field values and JSON. A colour comes in as hex text
 * or as an array of three or four numbers and goes out as eight hex digits, so alpha is written
 * even when it is 1. The readers work on locals and assign the output after the last check, so a
 * rejected value leaves the field as it was.
 */
#include "platform/FieldCodec.h"

#include <algorithm>
#include <cstdio>

#include "platform/SaturatingCast.h"

namespace Velmora::Platform::FieldDetail {

// Six digits leave alpha at 1: "#FF8000" gives 1, 128/255, 0, 1.
bool ParseHexColor(std::string_view text, Color& out) {
    if (text.empty() || text[0] != '#') return false;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        int hi = HexDigit(text[2 * i]);
        int lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

void ReadColor(const Json& j, Color& out, ReadContext& ctx, const std::string& path) {
    if (j.is_string()) {
        Color c;
        if (ParseHexColor(j.get_ref<const std::string&>(), c))
            out = c;
        else
            ctx.Error(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // With three elements the fourth slot stays 1, which passes the range check below as an
        // opaque alpha.
        float v[4] = {1, 1, 1, 1};
        if (!ReadNumberArray(j, v, j.size(), ctx, path)) return;
        for (float channel : v) {
            // [255, 0, 0] is a common slip; it would silently read as white.
            if (!(channel >= 0.0f && channel <= 1.0f)) {
                ctx.Error(path, "expected colour channels in 0..1");
                return;
            }
        }
        out = {v[0], v[1], v[2], v[3]};
    } else {
        ctx.Error(path, ExpectedGotShape("a colour", j));
    }
}

void ReadTemplate(const Json& j, ObjectTemplate& out, ReadContext& ctx, const std::string& path) {
    if (!j.is_string()) {
        ctx.Error(path, ExpectedGot("a template path", j));
        return;
    }
    std::string p = j.get<std::string>();
    if (ctx.checkTemplate && !p.empty()) {
        // An empty reason means the path is usable; an empty path is stored without asking.
        std::string reason = ctx.checkTemplate(p);
        if (!reason.empty()) {
            ctx.Error(path, reason);
            return;
        }
    }
    out.path = std::move(p);
}

std::string ColorToHexText(const Color& c) {
    // A channel set at run time may be NaN, which no clamp moves into 0..1.
    auto byte = [](float v) {
        // Adding 0.5 before truncating rounds to nearest: 0.5 gives 128.0, printed as 80.
        return SaturatingCast::Truncate<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    char buf[16];
    std::snprintf(buf, sizeof(buf), "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

}  // namespace Velmora::Platform::FieldDetail
