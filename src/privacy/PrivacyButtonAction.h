#pragma once
#include "platform/EnumNames.h"

namespace PrivacyPolicy {

// What a tap on a button of the consent panel does.
enum class PrivacyButtonAction { PrivacyPolicy = 0, TermsOfService = 1, Accept = 2 };
VELMORA_ENUM_NAMES(PrivacyButtonAction, {"PrivacyPolicy", 0}, {"TermsOfService", 1}, {"Accept", 2})

}  // namespace PrivacyPolicy
