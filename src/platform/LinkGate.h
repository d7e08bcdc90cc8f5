#pragma once
#include <string>

namespace Velmora::Platform {

class LinkOpener;

// What stands between the game and every link that leaves it: a question that a grown-up
// answers in seconds and a young child cannot answer by chance. The link opener asks the
// installed gate (GameContext::InstallLinkGate) before it hands any link to the platform;
// only a passed gate opens it, through OpenPassed. A gate that is off lets links through.
class LinkGate {
public:
    virtual ~LinkGate() = default;

    virtual bool IsOn() const = 0;
    // Shows the gate for an allowed link; true when it shows. Cancelling opens nothing.
    virtual bool Ask(const std::string& url) = 0;

protected:
    // Opens the link of a passed gate through that opener; false when the opener refuses it.
    static bool OpenPassed(LinkOpener& opener, const std::string& url);
};

}  // namespace Velmora::Platform
