/*
 * Parses into a scratch value and moves it to out only once it is known to be an object; a null
 * error just drops the reason.
 */
#include "platform/RecordJson.h"

#include "platform/JsonTypeError.h"

namespace Velmora::Platform {

bool RecordJson::ParseObject(const std::string& text, Json& out, std::string* error) {
    Json parsed;
    std::string reason;
    if (!JsonText::Parse(text, parsed, &reason)) {
        if (error) *error = "not valid JSON: " + reason;
        return false;
    }
    if (!parsed.is_object()) {
        if (error) *error = ExpectedGot("an object", parsed);
        return false;
    }
    out = std::move(parsed);
    return true;
}

}  // namespace Velmora::Platform
