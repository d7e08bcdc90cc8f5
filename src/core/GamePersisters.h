#pragma once
#include <vector>

#include "core/IPersister.h"
#include "core/ISystem.h"
#include "core/JsonDataSerializer.h"
#include "platform/Behaviour.h"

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
        for (IPersister* p : m_persisters)
            if (T* t = dynamic_cast<T*>(p)) return t;
        return nullptr;
    }
    const std::vector<IPersister*>& Persisters() const { return m_persisters; }
    void SaveAll();
    void ResetPersisters();
    IDataSerializer& Serializer() { return m_serializer; }

private:
    std::vector<IPersister*> m_persisters;
    JsonDataSerializer m_serializer;
};

}  // namespace Velmora::Serialization
