#pragma once
#include <vector>

#include "audio/IAudioManager.h"
#include "core/ISystem.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace Velmora::Audio {

// The long-lived audio system: the managers on its object and below, stepped in hierarchy order.
class AudioSystem : public Platform::Behaviour, public Core::ISystem {
public:
    // Collects the managers (inactive ones too) and initialises each.
    void InitSystem() override;
    void StartSystem(Core::VelEngine&) override {}
    void UpdateSystem(float dt) override;
    void OnChangeScene(int index) override;

    // The first manager that is a T, or none.
    template <class T>
    T* GetManager() const {
        for (const Platform::Handle<IAudioManager>& h : m_managers)
            if (T* t = dynamic_cast<T*>(h.Get())) return t;
        return nullptr;
    }
    std::size_t ManagerCount() const { return m_managers.size(); }

private:
    std::vector<Platform::Handle<IAudioManager>> m_managers;
};

}  // namespace Velmora::Audio
