#include "privacy/PrivacyTypes.h"

#include <string>

#include "platform/ContentChecks.h"
#include "platform/LinkOpener.h"
#include "platform/NameCheck.h"
#include "platform/TypeRegistry.h"
#include "privacy/PrivacyPolicyButton.h"
#include "privacy/PrivacyPolicyManager.h"
#include "privacy/PrivacyPolicyPersister.h"
#include "tween/TweenIdCheck.h"

namespace PrivacyPolicy {

using Velmora::Platform::NameCheck;

namespace {
// A grown-up taps it to read the document: a link that opens nothing would fail them silently.
void DocumentLink(NameCheck& check, const char* field, const std::string& url) {
    if (url.empty()) check.Invalid(field, "an empty link opens nothing");
    else if (!Velmora::Platform::LinkOpener::IsAllowed(url)) check.Invalid(field, "the link opener refuses this link");
}
}  // namespace

void RegisterPrivacyTypes(Velmora::Platform::TypeRegistry& r) {
    r.Register<PrivacyPolicyManager>("PrivacyPolicyManager");
    r.Register<PrivacyPolicyPersister>("PrivacyPolicyPersister");
    r.Register<PrivacyPolicyButton>("PrivacyPolicyButton");

    r.Checks().Add<PrivacyPolicyManager>([](const PrivacyPolicyManager& manager, NameCheck& check) {
        DocumentLink(check, "m_privacyPolicyURL", manager.m_privacyPolicyURL);
        DocumentLink(check, "m_termsOfServiceURL", manager.m_termsOfServiceURL);
        if (!(manager.m_appearDelay >= 0.0f)) check.Invalid("m_appearDelay", "a delay cannot be negative");
        // Without them the panel would appear and go at once, with no fade for the eye to follow.
        for (const char* id : {"tw_appear", "tw_disappear"})
            if (!Velmora::Tween::TweenIdCheck::HasTween(manager.Object(), id, true))
                check.Invalid("m_content", Velmora::Tween::TweenIdCheck::Reason(id, manager.Object(), true));
    });
}

}  // namespace PrivacyPolicy
