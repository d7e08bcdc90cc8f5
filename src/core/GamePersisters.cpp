#include "core/GamePersisters.h"

#include "platform/SceneObject.h"

namespace Velmora::Serialization {

void GamePersisters::InitSystem() {
    m_persisters.clear();
    Object().GetBehavioursInChildren<IPersister>(m_persisters, true);
    // Every persister has loaded before any of them starts.
    for (IPersister* p : m_persisters) p->Init(m_serializer);
    for (IPersister* p : m_persisters) p->StartPersister(*this);
}

void GamePersisters::SaveAll() {
    for (IPersister* p : m_persisters) p->Save(m_serializer);
}

void GamePersisters::ResetPersisters() {
    for (IPersister* p : m_persisters) p->Reset(m_serializer);
}

}  // namespace Velmora::Serialization
