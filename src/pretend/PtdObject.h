#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/LayoutRect.h"
#include "pretend/events/BaseSenderEv.h"
#include "pretend/events/EventScope.h"
#include "pretend/persistence/SaveObjectData.h"
#include "tween/CTweenChainer.h"
#include "util/CComponentable.h"

namespace Velmora::Core {
class ISceneStarter;
}

namespace Velmora::UI {
class CGestureHandler;
}

namespace Velmora::Pretend {

class IActiveComponent;
class IComponent;
class IGameController;
class IUpdateableComponent;

// An interactive scene object. Everything it does comes from its components (behaviours on
// its own scene object and on plain descendants that are not objects themselves).
class PtdObject : public Platform::Behaviour {
public:
    bool m_isSaveable = false;

    template <class V>
    void Fields(V& v) {
        v("m_isSaveable", m_isSaveable);
    }

    PtdObject();
    ~PtdObject() override;

    const std::string& ObjectId() const { return m_objectId; }
    PtdObject* Parent() const { return m_parent.Get(); }
    bool IsInAction() const { return m_isInAction; }
    void SetIsInAction(bool busy) { m_isInAction = busy; }
    bool IsDestroyed() const { return m_isDestroyed; }
    void SetIsDestroyed(bool destroyed) { m_isDestroyed = destroyed; }
    Platform::LayoutRect* RootTransform() const { return m_rootTransform; }
    Generic::CComponentable<IComponent>& ComponentSystem() { return m_componentSystem; }
    const Generic::CComponentable<IComponent>& ComponentSystem() const { return m_componentSystem; }
    // The object's saved record. After loading it is the persister's own record, shared, so
    // that whatever components write into it is in the next file write.
    SaveObjectData& ObjectData() { return *m_objectData; }
    // Every tween behaviour gathered with the components, played together by id.
    Tween::CTweenChainer& Tweener() { return m_tweener; }
    // None until a component asks for touch with InitGestureHandler.
    UI::CGestureHandler* Gestures() const { return m_gestures.get(); }
    // Creates Gestures over the scene object of RootTransform; keeps an existing one.
    void InitGestureHandler();
    const std::shared_ptr<SaveObjectData>& ObjectDataPtr() const { return m_objectData; }
    const std::vector<Platform::Handle<IUpdateableComponent>>& UpdateableComponents() const { return m_updateableComps; }
    const std::vector<Platform::Handle<IActiveComponent>>& ActiveComponents() const { return m_activeComps; }
    // False when none of the components can hear an event with these id bits (EventIdBits).
    bool MayHear(std::uint64_t eventIdBits) const { return (m_receiverBits & eventIdBits) == eventIdBits; }
    IGameController* GameController() const { return m_gameController.Get(); }

    // Called by the game controller, in this order.
    void Setup();
    void OnAwakeGame();
    void InitObject(Core::ISceneStarter& sceneStarter, IGameController& controller);
    void OnLoad(std::shared_ptr<SaveObjectData> data);
    void OnStartGame();
    void UpdateObject(float dt);
    void OnReceiveEvent(const BaseSenderEv& ev, EventScope scope);
    const std::shared_ptr<SaveObjectData>& OnSave();

    // With this object the receiver and other the sender.
    bool IsSibling(const PtdObject& other) const;
    // The logical parent only; the layout rectangle stays where it is.
    void SetParent(PtdObject* parent) { m_parent.Reset(parent); }

private:
    void Gather(Platform::SceneObject& sceneObject);

    std::string m_objectId;
    Platform::Handle<PtdObject> m_parent;
    bool m_isInAction = false;
    bool m_isDestroyed = false;
    Platform::LayoutRect* m_rootTransform = nullptr;  // our own object's
    Generic::CComponentable<IComponent> m_componentSystem{false};
    Tween::CTweenChainer m_tweener{Tween::TweenerType::Simultaneous};
    std::unique_ptr<UI::CGestureHandler> m_gestures;
    std::shared_ptr<SaveObjectData> m_objectData = std::make_shared<SaveObjectData>();
    // Handles: a component's scene object may be destroyed while the object lives on.
    std::vector<Platform::Handle<IUpdateableComponent>> m_updateableComps;
    std::vector<Platform::Handle<IActiveComponent>> m_activeComps;
    // The union of the id bits of the active components' filters; everything until they are known.
    std::uint64_t m_receiverBits = ~0ull;
    // The scene's game controller, on another object; none once it is gone.
    Platform::Handle<IGameController> m_gameController;
};

}  // namespace Velmora::Pretend
