/*
 * Words type mismatches as "expected X, got Y"; both Json variants end in ExpectedGotText.
 */
#include "platform/JsonTypeError.h"

namespace Velmora::Platform {

std::string ExpectedGot(std::string_view expected, const Json& got) {
    return ExpectedGotText(expected, JsonText::KindName(got));
}

std::string ExpectedGotShape(std::string_view expected, const Json& got) {
    if (!got.is_array()) return ExpectedGot(expected, got);
    // The length tells arrays apart: three elements give "got an array of 3".
    return ExpectedGotText(expected, "an array of " + std::to_string(got.size()));
}

std::string ExpectedGotText(std::string_view expected, std::string_view got) {
    std::string out;
    // 15 is "expected " (9) plus ", got " (6).
    out.reserve(expected.size() + got.size() + 15);
    out.append("expected ").append(expected).append(", got ").append(got);
    return out;
}

}  // namespace Velmora::Platform
