#pragma once
#include "core/ISystem.h"
#include "platform/Behaviour.h"

namespace Velmora::Pretend {

// Base of the game system: two app-wide switches. The ISystem operations do nothing; a
// derived system calls the base first and adds its own work.
class PtdSystem : public Platform::Behaviour, public Core::ISystem {
public:
    bool IsAmazon = false;   // store links use their Amazon variant
    bool m_active = true;    // the consent panel may show

    template <class V>
    void Fields(V& v) {
        v("IsAmazon", IsAmazon);
        v("m_active", m_active);
    }

    void InitSystem() override {}
    void StartSystem(Core::VelEngine&) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}
};

}  // namespace Velmora::Pretend
