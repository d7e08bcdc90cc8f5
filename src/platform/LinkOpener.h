#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Handle.h"

namespace Velmora::Platform {

class LinkGate;

// Opens a web or store link in the platform's browser or store app. Links come from content
// and from a downloaded catalogue, so only well-formed addresses of these forms are opened:
//   http://HOST[:PORT][REST]  https://HOST[:PORT][REST]   (scheme in any letter case)
//       HOST: dot-separated names of letters, digits and hyphens (no name empty or starting
//       or ending with a hyphen), or a bracketed IPv6 literal such as [2001:db8::1];
//       PORT: 1 to 65535; REST: starts with '/', '?' or '#' and holds URL characters only
//   market://details?id=VALUE   market://search?q=VALUE
//   amzn://apps/android?p=VALUE amzn://apps/android?s=VALUE
//       VALUE: one or more URL characters, no '#'
// URL characters are letters, digits, - . _ ~ ! & * + , ; = : @ / ? and %XX escapes, with
// at most one '#'. Anything else is percent-encoded or refused: spaces, control characters,
// bytes outside ASCII (so no bidirectional overrides), and $ ' ( ), which the desktop's
// link helper, a shell script, could give a meaning. A link is at most kMaxLength characters
// and never starts with '-', so the helper cannot take it for an option. A refused link is
// logged once, as a warning, with its control characters escaped and cut to a sane length.
class LinkOpener {
public:
    static constexpr std::size_t kMaxLength = 2048;

    virtual ~LinkOpener() = default;

    // True when the link was handed to the platform, or to the gate that asks a grown-up
    // first (see LinkGate): with a gate installed and on, nothing opens until it is passed.
    bool Open(std::string_view url);
    static bool IsAllowed(std::string_view url);

    // The gate every link goes through; none (or a gate gone with its scene) lets links
    // straight through. GameContext keeps it across a change of opener.
    void SetGate(LinkGate* gate);
    LinkGate* Gate() const { return m_gate.Get(); }

protected:
    // Called only with allowed links.
    virtual bool OpenAllowed(const std::string& url) = 0;

private:
    friend class LinkGate;
    Handle<LinkGate> m_gate;
};

}  // namespace Velmora::Platform
