/*
 * Runs one scene's objects and the controllers that work on them. InitSceneController fetches the
 * persister, and StartSceneController then creates the controllers, registers the objects found
 * under the main screen, initialises them, indexes who may hear which event, loads saved data and
 * starts the game. After that each update passes through the controllers and then the objects.
 * Broadcast events reach objects through the index, while components and interactions are handed
 * on to the controllers. Objects are held by handles, so each use first checks that the object
 * still exists.
 */
#include "pretend/PtdGameController.h"

#include <algorithm>
#include <bit>

#include "core/GamePersisters.h"
#include "core/ISceneStarter.h"
#include "core/VelEngine.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "pretend/IComponent.h"
#include "pretend/PtdObject.h"
#include "pretend/controllers/PtdCollisionController.h"
#include "pretend/controllers/PtdDestructionController.h"
#include "pretend/controllers/PtdDrawingController.h"
#include "pretend/controllers/PtdGroundController.h"
#include "pretend/controllers/PtdLayerController.h"
#include "pretend/events/EventIdBits.h"
#include "pretend/persistence/PtdPersister.h"

namespace Velmora::Pretend {

PtdGameController::PtdGameController() = default;
PtdGameController::~PtdGameController() = default;

void PtdGameController::InitSceneController(Core::ISceneStarter& sceneStarter) {
    Core::VelEngine* engine = sceneStarter.Engine();
    if (!engine) {
        Platform::Log::Error("ptd game controller of " + m_screenId + " found no engine");
        return;
    }
    // The scene still plays without a persister: StartGame then gives saveable objects fresh data,
    // and Save returns without doing anything.
    m_persisters.Reset(engine->GetSystem<Serialization::GamePersisters>());
    m_persister.Reset(m_persisters ? m_persisters->GetPersister<PtdPersister>() : nullptr);
    if (m_persister)
        m_persister->SetSceneData(m_screenId);
    else
        Platform::Log::Error("ptd game controller of " + m_screenId + " found no ptd persister");
}

void PtdGameController::CreateControllers() {
    // The scene's object controllers, in the order every pass over them uses.
    m_controllers.push_back(std::make_unique<PtdCollisionController>(*this));
    m_controllers.push_back(std::make_unique<PtdGroundController>(*this));
    m_controllers.push_back(std::make_unique<PtdDestructionController>(*this));
    m_controllers.push_back(std::make_unique<PtdLayerController>(m_layerGroup));
    m_controllers.push_back(std::make_unique<PtdDrawingController>());
}

// Takes ownership and ignores null. Controllers run in the order they were added, so one added
// before StartSceneController runs ahead of the built-in ones, and one added after StartGame gets
// no OnStartGame from here.
void PtdGameController::AddController(std::unique_ptr<IComponentController> controller) {
    if (controller) m_controllers.push_back(std::move(controller));
}

void PtdGameController::StartSceneController(Core::ISceneStarter& sceneStarter) {
    CreateControllers();

    std::vector<PtdObject*> found;
    if (Platform::SceneObject* main = m_mainScreen.Get())
        main->GetBehavioursInChildren<PtdObject>(found, true);
    for (PtdObject* obj : found) {
        obj->Setup();
        obj->OnAwakeGame();
        const std::string& id = obj->ObjectId();
        // The first object found keeps the id. A later one with the same id has been set up and
        // awakened by now, but it joins no list, so it is not initialised, updated, saved or sent
        // broadcasts.
        if (m_objects.count(id)) {
            Platform::Log::Error("ptd object with game object name = " + obj->Object().Name() +
                                 " already exists");
            continue;
        }
        m_objects.emplace(id, obj);
        m_objectOrder.emplace_back(obj);
        if (obj->m_isSaveable) m_saveableObjects.emplace_back(obj);
    }
    // A separate pass, so that every object can already be found by id when the first InitObject
    // runs.
    for (const auto& h : m_objectOrder)
        if (PtdObject* obj = h.Get()) obj->InitObject(sceneStarter, *this);
    IndexHearers();
    StartGame();
}

void PtdGameController::StartGame() {
    // All saveable objects are loaded before any object starts, so OnStartGame can rely on
    // restored state in the others too.
    for (const auto& h : m_saveableObjects) {
        PtdObject* obj = h.Get();
        if (!obj) continue;
        PtdPersister* persister = m_persister.Get();
        std::shared_ptr<SaveObjectData> data =
            persister ? persister->GetObjectData(obj->ObjectId()) : nullptr;
        // An object with nothing saved still gets OnLoad, with new data that carries only its id.
        obj->OnLoad(data ? data : std::make_shared<SaveObjectData>(obj->ObjectId()));
    }
    for (const auto& h : m_objectOrder)
        if (PtdObject* obj = h.Get()) obj->OnStartGame();
    for (auto& c : m_controllers) c->OnStartGame();
    m_gameStarted = true;
}

void PtdGameController::UpdateSceneController(float dt) {
    for (auto& c : m_controllers) c->UpdateController(dt);
    for (const auto& h : m_objectOrder)
        if (PtdObject* obj = h.Get()) obj->UpdateObject(dt);
    if (Platform::World* world = GetWorld(); world && world->Keys().WentDown("S")) Save();
}

void PtdGameController::OnAppLeave(Platform::AppLeave) {
    // Leaving before the start has finished must not save, as objects not yet loaded would replace
    // the stored progress with their initial state.
    if (m_gameStarted) Save();
}

void PtdGameController::Save() {
    PtdPersister* persister = m_persister.Get();
    Serialization::GamePersisters* persisters = m_persisters.Get();
    // Both are checked before anything is cleared, so an incomplete setup leaves the persister's
    // data as it was.
    if (!persister || !persisters) return;
    persister->ClearSaveables();
    for (const auto& h : m_saveableObjects)
        if (PtdObject* obj = h.Get()) persister->SetObjectData(obj->OnSave());
    persisters->SaveAll();
}

void PtdGameController::ToScene(const std::string& sceneId) {
    // Saving comes first, while the objects are still there to be read and before the controllers
    // wind down.
    Save();
    for (auto& c : m_controllers) c->OnExitGame();
    if (Platform::World* world = GetWorld()) world->Scenes().LoadScene(sceneId);
}

void PtdGameController::RetainComponent(IComponent& comp) {
    // A component retained again is listed once as a data provider, but the controllers are told
    // each time.
    if (auto* provider = dynamic_cast<IDataProvider*>(&comp)) {
        if (std::find(m_dataProviders.begin(), m_dataProviders.end(), provider) == m_dataProviders.end())
            m_dataProviders.emplace_back(provider);
    }
    for (auto& c : m_controllers) c->RetainComponent(comp);
}

// The controller that processed the component is left out; a null processor leaves out none.
void PtdGameController::OnComponentProcessed(IComponentController* processor, IComponent& comp) {
    for (auto& c : m_controllers)
        if (c.get() != processor) c->OnProcessedComponent(comp);
}

void PtdGameController::BeginComponentInteraction(PtdObject& obj) {
    for (auto& c : m_controllers) c->BeginInteraction(obj);
}

void PtdGameController::ProcessComponentInteraction(PtdObject& obj) {
    for (auto& c : m_controllers) c->ProcessInteraction(obj);
}

// Lists hold positions in m_objectOrder, so that order must not change afterwards. An object at
// position 2 that may hear bits 5 and 9 puts a 2 in lists 5 and 9. Positions rise within a list,
// which keeps delivery in object order.
void PtdGameController::IndexHearers() {
    for (std::vector<std::uint32_t>& list : m_hearersByBit) list.clear();
    for (std::size_t i = 0; i < m_objectOrder.size(); ++i) {
        const PtdObject* obj = m_objectOrder[i].Get();
        for (std::size_t bit = 0; bit < 64; ++bit)
            if (!obj || obj->MayHear(1ull << bit))
                m_hearersByBit[bit].push_back(static_cast<std::uint32_t>(i));
    }
    m_hearersBuilt = true;
}

// The receiver must not be null. The sender hears its own event too, as Internal.
void PtdGameController::Deliver(PtdObject& sender, PtdObject* receiver, const BaseSenderEv& ev) {
    EventScope scope = receiver == &sender           ? EventScope::Internal
                       : receiver->IsSibling(sender) ? EventScope::Sibling
                                                     : EventScope::Global;
    receiver->OnReceiveEvent(ev, scope);
}

void PtdGameController::BroadcastEvent(PtdObject& obj, const BaseSenderEv& ev) {
    if (!ev.IsSendable()) return;
    // At least one bit must be set for the list lookups below. With bits 5 and 9 set, countr_zero
    // gives 5 and 63 - 54 gives 9; with a single bit both name the same list.
    const std::uint64_t bits = EventIdBits(ev.m_eventId);
    // Index loops: delivery is complete and nested deliveries may run from inside them.
    if (!m_hearersBuilt) {
        for (std::size_t i = 0; i < m_objectOrder.size(); ++i) {
            PtdObject* receiver = m_objectOrder[i].Get();
            if (receiver && receiver->MayHear(bits)) Deliver(obj, receiver, ev);
        }
        return;
    }
    // Every object that may hear the id has both of its bits, so either list holds them all.
    const std::vector<std::uint32_t>& first =
        m_hearersByBit[static_cast<std::size_t>(std::countr_zero(bits))];
    const std::vector<std::uint32_t>& last =
        m_hearersByBit[static_cast<std::size_t>(63 - std::countl_zero(bits))];
    // The shorter list means fewer objects to test. It may include objects that share just one of
    // the bits, which the MayHear test below drops.
    const std::vector<std::uint32_t>& hearers = first.size() <= last.size() ? first : last;
    for (std::size_t i = 0; i < hearers.size(); ++i) {
        // Looked up at each step, because an earlier delivery may have removed the object.
        PtdObject* receiver = m_objectOrder[hearers[i]].Get();
        if (receiver && receiver->MayHear(bits)) Deliver(obj, receiver, ev);
    }
}

// Null both for an unknown id and for an object that has since gone.
PtdObject* PtdGameController::GetObjectById(const std::string& id) const {
    auto it = m_objects.find(id);
    return it == m_objects.end() ? nullptr : it->second.Get();
}

}  // namespace Velmora::Pretend
