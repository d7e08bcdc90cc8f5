/*
 * Makes a scene object and its plain descendants act as one unit that starts, loads, updates,
 * hears events and saves through its components. Setup and OnAwakeGame collect the components,
 * InitObject numbers them and picks out the active ones, and the later calls work on the lists
 * those steps leave behind, so the order of calls matters. The record in m_objectData is shared
 * with the callers: OnLoad adopts the one it is given, and OnSave writes the position and parent
 * into that same record.
 */
#include "pretend/PtdObject.h"

#include <charconv>
#include <cmath>

#include "platform/SaturatingCast.h"
#include "platform/SceneObject.h"
#include "pretend/IActiveComponent.h"
#include "pretend/IGameController.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/ParentAreaData.h"
#include "pretend/persistence/SaveKeys.h"
#include "pretend/ReceiverBits.h"
#include "ui/CGestureHandler.h"

namespace Velmora::Pretend {

PtdObject::PtdObject() = default;
PtdObject::~PtdObject() = default;

void PtdObject::Gather(Platform::SceneObject& sceneObject) {
    // Tween behaviours join the object's tweener first, then the components.
    m_tweener.Add(sceneObject, false);
    for (const auto& b : sceneObject.Behaviours()) {
        auto* comp = dynamic_cast<IComponent*>(b.get());
        // A behaviour already being destroyed never joins, and one the component system turns down
        // gets neither this owner nor a place in the update list.
        if (!comp || b->IsDestroying()) continue;
        if (!m_componentSystem.AddComponent(comp)) continue;
        comp->SetOwner(this);
        if (auto* updateable = dynamic_cast<IUpdateableComponent*>(comp)) m_updateableComps.emplace_back(updateable);
    }
}

void PtdObject::Setup() {
    m_objectId = Object().Name();
    m_objectData = std::make_shared<SaveObjectData>(m_objectId);
    m_rootTransform = &Object().Rect();
    m_componentSystem = Generic::CComponentable<IComponent>(false);
    m_tweener = Tween::CTweenChainer(Tween::TweenerType::Simultaneous);
    m_updateableComps.clear();
    m_activeComps.clear();
    Gather(Object());
}

// Runs in two passes, so that components on plain descendants join without hearing OnAwakeGame.
// The first pass loops over a copy of the list, which stays valid if a component changes the
// system meanwhile.
void PtdObject::OnAwakeGame() {
    // Only the components of the object's own scene object hear OnAwakeGame.
    std::vector<IComponent*> own = m_componentSystem.Components();
    for (IComponent* c : own) c->OnAwakeGame();

    // Then the plain descendants join; a descendant object is a child object instead.
    std::vector<Platform::SceneObject*> stack;
    // Children go on the stack last to first, so they come off in scene order, each followed by
    // its own subtree. InitObject turns that order into component ids.
    for (auto it = Object().Children().rbegin(); it != Object().Children().rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        Platform::SceneObject* o = stack.back();
        stack.pop_back();
        if (PtdObject* child = o->GetBehaviour<PtdObject>()) {
            child->SetParent(this);
            // The walk does not enter the child object's subtree; whatever lies below belongs to
            // that child.
            continue;
        }
        Gather(*o);
        for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) stack.push_back(it->get());
    }
}

void PtdObject::InitObject(Core::ISceneStarter& sceneStarter, IGameController& controller) {
    m_gameController.Reset(&controller);
    const std::vector<IComponent*>& comps = m_componentSystem.Components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        IComponent* c = comps[i];
        // The id is the position in gathering order, "0" for the first, so adding or moving a
        // component shifts the ids of those after it.
        c->SetComponentId(std::to_string(i));
        c->InitComponent(sceneStarter, controller);
        controller.RetainComponent(*c);
        if (auto* active = dynamic_cast<IActiveComponent*>(c)) m_activeComps.emplace_back(active);
    }
    // Computed after every InitComponent call, so filters changed there are counted. The union may
    // let through an event that nobody reacts to, but does not hold back one a filter names: with
    // filters on bits 3, 9 and 20, 40, an event on 3, 20 passes MayHear and one on 3, 50 does not.
    m_receiverBits = 0;
    for (const auto& handle : m_activeComps) {
        auto* behaviour = dynamic_cast<Platform::Behaviour*>(handle.Get());
        m_receiverBits |= behaviour ? ReceiverBits::Of(*behaviour) : kHearsEveryEvent;
    }
}

namespace {
// Accepts only text that is an int from end to end: "-12" passes, while "", "12px", "+5" and
// out-of-range numbers fail.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto res = std::from_chars(text.data(), end, out);
    return !text.empty() && res.ec == std::errc() && res.ptr == end;
}
}  // namespace

// The order matters: the parent comes first, then the components react, and the position comes
// last, so that it holds in the final layout parent and overrides any move made by the earlier
// steps.
void PtdObject::OnLoad(std::shared_ptr<SaveObjectData> data) {
    if (!data) data = std::make_shared<SaveObjectData>(m_objectId);
    m_objectData = std::move(data);
    std::string parentId;
    if (m_objectData->TryGetString(SaveKeys::Parent, parentId)) {
        // An empty id is what OnSave writes for an object without a parent, so it clears the link.
        // A missing key or an id the controller does not know leaves the current parent alone.
        if (parentId.empty()) {
            m_parent.Reset();
        } else if (IGameController* gc = m_gameController.Get();
                   PtdObject* parent = gc ? gc->GetObjectById(parentId) : nullptr) {
            m_parent.Reset(parent);
            if (auto area = gc->GetProviderData<ParentAreaData>(*m_objectData); area && area->m_area)
                Object().SetParent(&area->m_area->Owner(), true);
        }
    }
    for (const auto& c : m_activeComps)
        if (IActiveComponent* comp = c.Get()) comp->OnLoaded();
    std::string xs, ys;
    int x = 0, y = 0;
    // Both coordinates must be present and readable; otherwise neither is applied.
    if (m_objectData->TryGetString(SaveKeys::PosX, xs) && m_objectData->TryGetString(SaveKeys::PosY, ys) &&
        ParseInt(xs, x) && ParseInt(ys, y))
        m_rootTransform->SetAnchoredPosition({static_cast<float>(x), static_cast<float>(y)});
}

void PtdObject::OnStartGame() {
    for (IComponent* c : m_componentSystem.Components()) c->OnStartGame();
}

// Tweens advance after the components, so one started on the tweener during this update already
// moves by dt.
void PtdObject::UpdateObject(float dt) {
    for (const auto& c : m_updateableComps)
        if (IUpdateableComponent* comp = c.Get()) comp->UpdateComponent(dt);
    m_tweener.Update(dt);
    if (m_gestures) m_gestures->UpdateHandler(dt);
}

void PtdObject::InitGestureHandler() {
    if (m_gestures) return;
    // Components may ask before Setup has taken the rectangle; it is this object's either way.
    Platform::SceneObject& sceneObject = m_rootTransform ? m_rootTransform->Owner() : Object();
    m_gestures = std::make_unique<UI::CGestureHandler>(sceneObject);
}

void PtdObject::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    // Index loop: a nested delivery may run from inside a component's reaction.
    for (std::size_t i = 0; i < m_activeComps.size(); ++i)
        if (IActiveComponent* comp = m_activeComps[i].Get()) comp->OnReceiveEvent(ev, scope);
}

const std::shared_ptr<SaveObjectData>& PtdObject::OnSave() {
    Platform::Vector2 pos = m_rootTransform->AnchoredPosition();
    // A position dragged or tweened far out of the int range is kept at its edge, not wrapped.
    m_objectData->InsertPair(KVData(SaveKeys::PosX, Platform::SaturatingCast::Truncate<int>(pos.x)));
    m_objectData->InsertPair(KVData(SaveKeys::PosY, Platform::SaturatingCast::Truncate<int>(pos.y)));
    PtdObject* parent = Parent();
    m_objectData->InsertPair(KVData(SaveKeys::Parent, parent ? parent->ObjectId() : std::string()));
    // The area and stick entries only mean something under a parent; left in place, they would
    // outlive the link in the saved record.
    if (!parent) {
        m_objectData->RemovePair(SaveKeys::ColliderArea);
        m_objectData->RemovePair(SaveKeys::StickToOther);
    }
    return m_objectData;
}

// If other has a parent, this object must be that parent or share it. If other has none, it must
// itself be this object's parent. With P above A and B, the pairs A and B, P and A, and A and P
// all match.
bool PtdObject::IsSibling(const PtdObject& other) const {
    const PtdObject* otherParent = other.Parent();
    if (otherParent) return this == otherParent || (Parent() && Parent() == otherParent);
    return Parent() == &other;
}

}  // namespace Velmora::Pretend
