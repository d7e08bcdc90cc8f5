#pragma once
#include <vector>

#include "core/CMessenger.h"
#include "core/ISystem.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/ObjectTemplate.h"

namespace Velmora::Platform {
class World;
}

namespace Velmora::Core {

// The engine, one per game context: creates the long-lived systems from their templates, starts them,
// updates them every frame, tells them about scene loads and lets anyone find one by type.
// A second engine (in a later scene) removes itself at once.
class VelEngine : public Platform::Behaviour {
public:
    std::vector<Platform::ObjectTemplate> m_systemTemplates;

    template <class V>
    void Fields(V& v) {
        v("m_systemTemplates", m_systemTemplates);
    }

    // The engine of the current game context (the world made or stepped last), or none: the
    // one look-up that needs no world. Code that has its world uses Of.
    static VelEngine* Instance();
    // The engine of the world's context, or none.
    static VelEngine* Of(const Platform::World& world);

    // The first system that is a T, in creation order, or none.
    template <class T>
    T* GetSystem() const {
        for (const Platform::Handle<ISystem>& h : m_systems)
            if (T* t = dynamic_cast<T*>(h.Get())) return t;
        return nullptr;
    }
    // In creation order; a system whose object has been destroyed reads none.
    const std::vector<Platform::Handle<ISystem>>& Systems() const { return m_systems; }

    void AddGlobalObserver(Generic::IObserver<>* observer) { m_globalMessenger.AddObserver(observer); }
    void RemoveGlobalObserver(Generic::IObserver<>* observer) { m_globalMessenger.RemoveObserver(observer); }
    template <class T>
    void BroadcastGlobalEvent(const T& ev) {
        m_globalMessenger.BroadcastMessage(ev);
    }

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(int buildIndex);

    // Children the engine made, held by handle all the same: each can be destroyed on its own,
    // and the engine goes on calling and handing out the others.
    std::vector<Platform::Handle<ISystem>> m_systems;
    Generic::CMessenger m_globalMessenger;
    int m_sceneListener = 0;
};

}  // namespace Velmora::Core
