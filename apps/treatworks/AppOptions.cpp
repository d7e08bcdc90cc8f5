/*
 * Reads the command-line words into an AppOptions in one left-to-right pass, checking each option
 * as it is met and stopping at the first error. Values are written straight into the caller's
 * object, so after a failure it can hold a partial or refused setting and must not be used. A
 * repeated value overwrites the earlier one. Only the default for --every waits until the whole
 * line is read.
 */
#include "AppOptions.h"

#include <charconv>

namespace Oakhaven::Treatworks {

namespace {
// Succeeds only if the whole text is one number that fits T: "12" passes, while "", " 12" and
// "12px" fail. A failed "12px" still leaves 12 in out.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto res = std::from_chars(text.data(), end, out);
    return res.ec == std::errc() && res.ptr == end;
}
}  // namespace

const char* AppOptions::Usage() {
    return "usage: treatworks [--headless] [--content DIR] [--scene NAME] [--frames N] [--dt SECONDS]\n"
           "                  [--size WxH] [--data-dir DIR] [--seed N] [--input FILE] [--screenshot FILE]\n"
           "                  [--screenshots DIR --every K] [--dump FILE] [--log-level info|warning|error]\n"
           "                  [--audio] [--overlay] [--memory-every K]\n"
           "       treatworks --check [CONTENT_DIR]\n";
}

bool AppOptions::Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value so that the loop carries on after it. The next word is taken even
        // if it starts with dashes, which is how --frames -1 reaches its range check.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--audio") {
            out.audio = true;
        } else if (a == "--overlay") {
            out.overlay = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--check") {
            out.check = true;
            // The folder is optional: a next word starting with -- is left for the loop to read as
            // an option.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) out.checkDir = args[++i];
        } else if (a == "--content") {
            if (!value(out.contentDir)) return false;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.frames) || out.frames < 0) return error = "--frames takes a whole number", false;
        } else if (a == "--dt") {
            if (!value(v)) return false;
            float dt = 0;
            // The test is !(dt > 0) rather than dt <= 0 so that NaN, which from_chars can parse,
            // is refused too.
            if (!ParseNumber(v, dt) || !(dt > 0.0f) || dt > 1.0f) return error = "--dt takes seconds between 0 and 1", false;
            out.dt = dt;
        } else if (a == "--size") {
            if (!value(v)) return false;
            auto x = v.find('x');
            // 1280x720 splits at index 4 into 1280 and 720; 1280x720x2 fails because 720x2 is not
            // wholly a number.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), out.width) ||
                !ParseNumber(v.substr(x + 1), out.height) || out.width <= 0 || out.height <= 0 || out.width > 16384 ||
                out.height > 16384)
                return error = "--size takes WIDTHxHEIGHT in pixels", false;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // Goes through a local so that out.seed is set only on success; a seed of 0 stays
            // distinct from no seed.
            std::uint64_t s = 0;
            if (!ParseNumber(v, s)) return error = "--seed takes a whole number", false;
            out.seed = s;
        } else if (a == "--input") {
            if (!value(out.inputFile)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--screenshots") {
            if (!value(out.screenshotsDir)) return false;
        } else if (a == "--every") {
            if (!value(v)) return false;
            // 0 already means "not given", so it is refused as a value.
            if (!ParseNumber(v, out.every) || out.every <= 0) return error = "--every takes a whole number above 0", false;
        } else if (a == "--memory-every") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.memoryEvery) || out.memoryEvery <= 0)
                return error = "--memory-every takes a whole number above 0", false;
        } else if (a == "--dump") {
            if (!value(out.dumpFile)) return false;
        } else if (a == "--log-level") {
            if (!value(out.logLevel)) return false;
            if (out.logLevel != "info" && out.logLevel != "warning" && out.logLevel != "error")
                return error = "--log-level takes info, warning or error", false;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // Waits for the end of the loop so that --every may come before or after --screenshots.
    if (!out.screenshotsDir.empty() && out.every == 0) out.every = 1;
    return true;
}

}  // namespace Oakhaven::Treatworks
