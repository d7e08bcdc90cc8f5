#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace PrivacyPolicy {

// Registers the consent panel's system, its persister and its buttons for scene files, with
// the checks of the links and tweens they name.
void RegisterPrivacyTypes(Velmora::Platform::TypeRegistry& registry);

}  // namespace PrivacyPolicy
