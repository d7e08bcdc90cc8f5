/*
 * Gathers the persisters once, in InitSystem, and passes the same serializer to each load, save
 * and reset; one added later is not picked up.
 */
#include "core/GamePersisters.h"

#include "platform/SceneObject.h"

namespace Velmora::Serialization {

void GamePersisters::InitSystem() {
    std::vector<IPersister*> found;
    Object().GetBehavioursInChildren<IPersister>(found, true);
    // Stored before the loops below, so GetPersister already works inside Init and StartPersister.
    m_persisters.assign(found.begin(), found.end());
    // Every persister has loaded before any of them starts.
    for (IPersister* p : found) p->Init(m_serializer);
    for (IPersister* p : found) p->StartPersister(*this);
}

void GamePersisters::SaveAll() {
    for (const Platform::Handle<IPersister>& h : m_persisters)
        if (IPersister* p = h.Get()) p->Save(m_serializer);
}

void GamePersisters::ResetPersisters() {
    for (const Platform::Handle<IPersister>& h : m_persisters)
        if (IPersister* p = h.Get()) p->Reset(m_serializer);
}

}  // namespace Velmora::Serialization
