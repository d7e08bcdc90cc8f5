/*
 * Registers the gate's system and view with the type registry and adds a content check on the
 * length of the view's key list.
 */
#include "ui/LinkGateTypes.h"

#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/TypeRegistry.h"
#include "ui/LinkGateSystem.h"
#include "ui/LinkGateView.h"

namespace Velmora::UI {

void RegisterLinkGateTypes(Platform::TypeRegistry& r) {
    r.Register<LinkGateSystem>("LinkGateSystem");
    r.Register<LinkGateView>("LinkGateView");

    using Platform::NameCheck;
    // With eight keys there would be none for 9, and a prompt containing it could not be passed.
    r.Checks().Add<LinkGateView>([](const LinkGateView& view, NameCheck& check) {
        if (view.m_keys.size() != LinkGateView::kKeys)
            check.Invalid("m_keys", "the gate needs " + std::to_string(LinkGateView::kKeys) +
                                        " keys (the digits 1 to 9), not " +
                                        std::to_string(view.m_keys.size()));
    });
}

}  // namespace Velmora::UI
