/*
 * Decides whether a link may leave the game and passes an allowed one on, to the gate when one is
 * installed and on, otherwise straight to OpenAllowed. IsAllowed accepts only what it recognises:
 * it first rejects by length, leading hyphen and byte range, then picks the web or store form by
 * prefix and has the helpers check each piece. The helpers work on views into the caller's text,
 * so that text must stay alive during the check.
 */
#include "platform/LinkOpener.h"

#include <array>

#include "platform/AsciiCase.h"
#include "platform/LinkGate.h"
#include "platform/Log.h"
#include "platform/LogText.h"

namespace Velmora::Platform {

namespace {

// Plain ASCII ranges give the same answer in every locale, and a negative char just fails them,
// where std::isalnum would be undefined.
constexpr bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool IsHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Removes a case-insensitive prefix from text; false when it is not there.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    // On failure text is left untouched, so the caller can try another prefix on the same view.
    if (text.size() < prefix.size() || !AsciiCase::Equal(text.substr(0, prefix.size()), prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Letters, digits, - . _ ~ ! & * + , ; = : @ / ? and %XX, with at most one '#' when allowed.
bool IsUrlText(std::string_view text, bool fragmentAllowed) {
    bool fragment = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsAlnum(c)) continue;
        switch (c) {
            case '-':
            case '.':
            case '_':
            case '~':
            case '!':
            case '&':
            case '*':
            case '+':
            case ',':
            case ';':
            case '=':
            case ':':
            case '@':
            case '/':
            case '?':
                continue;
            case '%':
                // Both digits must lie inside the text: in a text of 5 with '%' at index 3, i + 2
                // is 5 and the escape is refused as cut short.
                if (i + 2 >= text.size() || !IsHex(text[i + 1]) || !IsHex(text[i + 2])) return false;
                // Skips the two digits; the loop's own step then moves past the last of them.
                i += 2;
                continue;
            case '#':
                if (!fragmentAllowed || fragment) return false;
                fragment = true;
                continue;
            default:
                return false;
        }
    }
    return true;
}

// Dot-separated names of letters, digits and hyphens, none empty, none starting or ending
// with a hyphen, none longer than 63.
bool IsHostName(std::string_view host) {
    if (host.empty()) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = host.find('.', start);
        // Without a further dot the count is npos, which takes the rest of the host as the last
        // label.
        const std::string_view label = host.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (char c : label)
            if (!IsAlnum(c) && c != '-') return false;
        if (dot == std::string_view::npos) return true;
        // After a trailing dot start equals the host's size, so the next label is empty and
        // "example.com." is refused.
        start = dot + 1;
    }
}

// The inside of [...]: hex digits, colons (at least two) and dots for an IPv4 tail.
bool IsIpv6Literal(std::string_view inside) {
    // The shortest address is "::", and 45 characters is the longest text form, with an IPv4 tail.
    if (inside.size() < 2 || inside.size() > 45) return false;
    int colons = 0;
    for (char c : inside) {
        if (c == ':')
            ++colons;
        else if (!IsHex(c) && c != '.')
            return false;
    }
    return colons >= 2;
}

bool IsPort(std::string_view port) {
    // Five digits keep the value at 99999 or less, so the sum cannot overflow before the range
    // test.
    if (port.empty() || port.size() > 5) return false;
    unsigned value = 0;
    for (char c : port) {
        if (!IsDigit(c)) return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value >= 1 && value <= 65535;
}

// What follows "http://": HOST[:PORT], then nothing or a path, query or fragment.
bool IsWebAddress(std::string_view rest) {
    // The host part ends at the first of these characters. A user name before the host does not
    // get through: "user@host" is no host name, and "user:1@host" splits at the colon and leaves
    // "1@host", which is no port.
    const std::size_t end = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, end);
    const std::string_view tail = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    std::string_view host = authority, port;
    bool hasPort = false;
    // An IPv6 address has colons of its own, so the port's colon is looked for only after the
    // closing bracket.
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos || !IsIpv6Literal(authority.substr(1, close - 1))) return false;
        host = authority.substr(0, close + 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return false;
            hasPort = true;
            port = after.substr(1);
        }
    } else {
        const std::size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            // Kept apart from the port text so that "host:" with nothing after the colon is
            // refused instead of passing as a host without a port.
            hasPort = true;
            port = authority.substr(colon + 1);
        }
        if (!IsHostName(host)) return false;
    }
    if (hasPort && !IsPort(port)) return false;
    return IsUrlText(tail, true);
}

}  // namespace

bool LinkOpener::IsAllowed(std::string_view url) {
    // The empty test has to come first, as front() on an empty view is undefined.
    if (url.empty() || url.size() > kMaxLength || url.front() == '-') return false;
    // As unsigned char, bytes above ASCII are 128 to 255; as a signed char they would be negative
    // and miss the upper bound.
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7F) return false;

    std::string_view rest = url;
    if (TakePrefix(rest, "http://") || TakePrefix(rest, "https://")) return IsWebAddress(rest);

    // The store apps' own link forms, and nothing else of their schemes.
    static constexpr std::array<std::string_view, 4> kStoreForms = {
        "market://details?id=", "market://search?q=", "amzn://apps/android?p=", "amzn://apps/android?s="};
    for (std::string_view form : kStoreForms) {
        const std::size_t scheme = form.find(':');
        if (!AsciiCase::Equal(url.substr(0, scheme), form.substr(0, scheme))) continue;
        // A link no longer than the form has an empty value, so it is refused here.
        if (url.size() <= form.size() || url.substr(scheme, form.size() - scheme) != form.substr(scheme))
            continue;
        return IsUrlText(url.substr(form.size()), false);
    }
    return false;
}

bool LinkOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("link refused (only well-formed http, https, market and amzn links open): \"" +
                     LogText::Printable(url) + "\"");
        return false;
    }
    // The gate's answer says only whether it is showing; the link itself opens later, through
    // LinkGate::OpenPassed.
    if (LinkGate* gate = m_gate.Get(); gate && gate->IsOn()) return gate->Ask(std::string(url));
    return OpenAllowed(std::string(url));
}

void LinkOpener::SetGate(LinkGate* gate) { m_gate.Reset(gate); }

}  // namespace Velmora::Platform
