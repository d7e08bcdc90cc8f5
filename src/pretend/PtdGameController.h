#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ISceneController.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/LayoutRectRef.h"
#include "platform/SceneObject.h"
#include "pretend/IComponentController.h"
#include "pretend/IGameController.h"

namespace Velmora::Serialization {
class GamePersisters;
}

namespace Velmora::Pretend {

class PtdObject;
class PtdPersister;

// The scene controller of a play scene: owns its objects and object controllers, routes
// events between objects, restores the scene's saved state at start and saves it on S, when
// the scene is left through ToScene, and whenever the player may be leaving the app (a quit,
// the app going to the background, the window losing the focus).
class PtdGameController : public Platform::Behaviour, public Core::ISceneController, public IGameController {
public:
    std::string m_screenId;
    Platform::Handle<Platform::SceneObject> m_mainScreen;
    Platform::LayoutRectRef m_objectRoot;
    Platform::LayoutRectRef m_layerGroup;

    template <class V>
    void Fields(V& v) {
        v("m_screenId", m_screenId);
        v("m_mainScreen", m_mainScreen);
        v("m_objectRoot", m_objectRoot);
        v("m_layerGroup", m_layerGroup);
    }

    PtdGameController();
    ~PtdGameController() override;

    // ISceneController
    void InitSceneController(Core::ISceneStarter& sceneStarter) override;
    void StartSceneController(Core::ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;

    // IGameController
    Platform::LayoutRect* MainRoot() const override { return m_objectRoot.Get(); }
    void RetainComponent(IComponent& comp) override;
    void OnComponentProcessed(IComponentController* processor, IComponent& comp) override;
    void BeginComponentInteraction(PtdObject& obj) override;
    void ProcessComponentInteraction(PtdObject& obj) override;
    void BroadcastEvent(PtdObject& obj, const BaseSenderEv& ev) override;
    void ToScene(const std::string& sceneId) override;
    PtdObject* GetObjectById(const std::string& id) const override;

    // Platform::Behaviour: the same save as leaving the scene, once the game has started (a
    // scene that has not started yet holds nothing to save, and saving it would empty its
    // stored state).
    void OnAppLeave(Platform::AppLeave why) override;

    void Save();
    const std::vector<Platform::Handle<PtdObject>>& Objects() const { return m_objectOrder; }
    const std::vector<Platform::Handle<PtdObject>>& SaveableObjects() const { return m_saveableObjects; }
    const std::vector<std::unique_ptr<IComponentController>>& Controllers() const { return m_controllers; }
    // Adds an object controller after the built-in ones (in creation order).
    void AddController(std::unique_ptr<IComponentController> controller);

protected:
    const std::vector<Platform::Handle<IDataProvider>>& DataProviders() const override {
        return m_dataProviders;
    }

private:
    void CreateControllers();
    void StartGame();
    void IndexHearers();
    static void Deliver(PtdObject& sender, PtdObject* receiver, const BaseSenderEv& ev);

    // Handles: a registered object whose scene object is destroyed during play drops out.
    std::unordered_map<std::string, Platform::Handle<PtdObject>> m_objects;
    std::vector<Platform::Handle<PtdObject>> m_objectOrder;
    // For each event-id bit, the positions in m_objectOrder of the objects that may hear an id
    // with that bit, in order: a broadcast walks the shorter list of its id's two bits. Built
    // once every object is initialised; until then a broadcast walks every object.
    std::array<std::vector<std::uint32_t>, 64> m_hearersByBit;
    bool m_hearersBuilt = false;
    std::vector<Platform::Handle<PtdObject>> m_saveableObjects;
    std::vector<std::unique_ptr<IComponentController>> m_controllers;
    // Components of the scene's objects, which may be destroyed during play.
    std::vector<Platform::Handle<IDataProvider>> m_dataProviders;
    // Systems of the engine: either may be destroyed while the scene runs, and then nothing is saved.
    Platform::Handle<Serialization::GamePersisters> m_persisters;
    Platform::Handle<PtdPersister> m_persister;
    bool m_gameStarted = false;
};

}  // namespace Velmora::Pretend
