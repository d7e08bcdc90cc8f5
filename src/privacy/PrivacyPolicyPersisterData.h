#pragma once

namespace PrivacyPolicy {

// Whether the consent panel is still to be accepted.
class PrivacyPolicyPersisterData {
public:
    bool m_firstStart = true;

    template <class V>
    void Fields(V& v) {
        v("m_firstStart", m_firstStart);
    }

    void ResetData() { m_firstStart = true; }
};

}  // namespace PrivacyPolicy
