#pragma once
#include <string>
#include <string_view>

#include "platform/Json.h"

namespace Velmora::Platform {

// The reason given for a JSON value of the wrong kind, the same wording wherever content,
// settings, saved records or input scripts are read.

// "expected an object, got a string".
std::string ExpectedGot(std::string_view expected, const Json& got);
// Names a list by its length where its kind alone would not say what is wrong:
// "expected a colour, got an array of 2".
std::string ExpectedGotShape(std::string_view expected, const Json& got);
// What was found, in words: "expected a whole number, got a fraction".
std::string ExpectedGotText(std::string_view expected, std::string_view got);

}  // namespace Velmora::Platform
