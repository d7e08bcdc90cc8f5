#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "pretend/IComponent.h"

namespace Velmora::Pretend {

// Base of every component: id and owner as plain properties, hooks that do nothing.
class PtdComponentBase : public Platform::Behaviour, public virtual IComponent {
public:
    template <class V>
    void Fields(V&) {}

    const std::string& ComponentId() const override { return m_componentId; }
    void SetComponentId(std::string id) override { m_componentId = std::move(id); }
    PtdObject* Owner() const override { return m_owner; }
    void SetOwner(PtdObject* owner) override { m_owner = owner; }

    void InitComponent(Core::ISceneStarter&, IGameController&) override {}
    void OnAwakeGame() override {}
    void OnStartGame() override {}
    void Reinit() override {}
    void OnLoaded() override {}

private:
    std::string m_componentId;
    // The object that gathered us: on our own scene object or an ancestor, which takes us with it.
    PtdObject* m_owner = nullptr;
};

}  // namespace Velmora::Pretend
