#pragma once
#include <vector>

#include "core/IPersister.h"
#include "core/ISystem.h"
#include "core/JsonDataSerializer.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace Velmora::Serialization {

// The persisters system: every persister on its object and below (inactive ones included),
// loaded together at start and saved together.
class GamePersisters : public Platform::Behaviour, public Core::ISystem {
public:
    template <class V>
    void Fields(V&) {}

    void InitSystem() override;
    void StartSystem(Core::VelEngine&) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}

    template <class T>
    T* GetPersister() const {
        for (const Platform::Handle<IPersister>& p : m_persisters)
            if (T* t = dynamic_cast<T*>(p.Get())) return t;
        return nullptr;
    }
    // In hierarchy order; a persister destroyed since start reads as none.
    const std::vector<Platform::Handle<IPersister>>& Persisters() const { return m_persisters; }
    void SaveAll();
    void ResetPersisters();
    IDataSerializer& Serializer() { return m_serializer; }

private:
    // Handles although they sit on our object and below: a persister's object or the
    // persister alone may be destroyed while the system lives on.
    std::vector<Platform::Handle<IPersister>> m_persisters;
    JsonDataSerializer m_serializer;
};

}  // namespace Velmora::Serialization
