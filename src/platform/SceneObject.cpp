/*
 * Keeps a tree of owned nodes consistent while they are moved, shown, hidden, reordered and
 * destroyed. Each node stores its own wishes (active, destroy requested) beside effective flags
 * worked out from its parent, and changes to a wish or a parent push those flags down the subtree.
 * Roots in a world are owned by the World's root list and other attached nodes by their parent's
 * child list, so a move passes a unique_ptr from one list to another. A live node tells its World
 * about changes, while a detached one changes quietly.
 */
#include "platform/SceneObject.h"

#include <algorithm>
#include <deque>

#include "platform/DebugCheck.h"
#include "platform/World.h"

namespace Velmora::Platform {

// A new object starts with no parent and not live, and joins neither its parent's nor its world's
// list here.
SceneObject::SceneObject(World* world, std::string name)
    : m_world(world), m_name(std::move(name)), m_rect(*this) {}

SceneObject::~SceneObject() {
    // Destructors below may look at handles into this subtree: they read none from the start.
    if (Tracking()) UntrackSubtree();
    // Children first, then behaviours, so that nothing below refers to a half-gone parent.
    m_children.clear();
    m_behaviours.clear();
}

void SceneObject::UntrackSubtree() {
    Untrack();
    for (auto& b : m_behaviours) b->Untrack();
    for (auto& c : m_children) c->UntrackSubtree();
}

// Recomputes the flag instead of only setting it, so it can also be withdrawn: a child moved out
// of a dying parent becomes false again unless Destroy was called on it directly.
void SceneObject::RefreshDestroying(bool parentDestroying) {
    m_destroying = m_destroyRequested || parentDestroying;
    for (auto& c : m_children) c->RefreshDestroying(m_destroying);
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

// Counts this object as well, so a leaf gives 1 and a parent of two leaves gives 3.
std::uint64_t SceneObject::SubtreeCount() const {
    std::uint64_t n = 1;
    for (const auto& child : m_children) n += child->SubtreeCount();
    return n;
}

// The walk starts at the parent, so an object is not its own descendant; a null ancestor gives
// false.
bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = m_parent; o; o = o->m_parent)
        if (o == ancestor) return true;
    return false;
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    // One list per nesting level (a reaction to the change may change more), kept for reuse so
    // that showing and hiding during play allocates nothing; a deque keeps the outer ones where
    // they are while an inner one is added.
    static thread_local std::deque<std::vector<SceneObject*>> lists;
    static thread_local std::size_t depth = 0;
    if (lists.size() <= depth) lists.emplace_back();
    // The reference is taken before depth goes up, so a SetActive called from OnActiveChanged uses
    // the next list and leaves this one alone.
    std::vector<SceneObject*>& changed = lists[depth];
    changed.clear();
    ++depth;
    // Under an inactive parent nothing changes effectively, so the list stays empty and
    // OnActiveChanged is not called, although m_activeSelf has changed.
    RefreshActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true, changed);
    if (m_world && m_live) {
        m_world->MarkVisualDirty();
        if (!changed.empty()) m_world->OnActiveChanged(changed);
    }
    // Emptied after use as well, so that the reused list holds no pointers to objects that may be
    // destroyed later.
    changed.clear();
    --depth;
}

// Collects just the objects whose effective state flips, parents before children. If A has a child
// B that is switched off itself, hiding A lists A but neither B nor anything below B.
void SceneObject::RefreshActiveInHierarchy(bool parentActive, std::vector<SceneObject*>& changed) {
    bool now = parentActive && m_activeSelf;
    if (now != m_activeInHierarchy) {
        m_activeInHierarchy = now;
        changed.push_back(this);
    }
    for (auto& c : m_children) c->RefreshActiveInHierarchy(now, changed);
}

// Sets flags and nothing more; no behaviour or world is notified from here.
void SceneObject::SetLiveRecursive(bool live) {
    m_live = live;
    for (auto& c : m_children) c->SetLiveRecursive(live);
}

// Passes ownership to the caller and clears the parent link. The active, destroying and live flags
// and the cached layout stay as they were, so the caller must refresh them after placing the
// object. Returns null for an object that is in no list.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (m_parent)
        list = &m_parent->m_children;
    else if (m_world)
        list = &m_world->m_roots;
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
    // Only a detached root (the loader's output, a prototype) is in no list.
    VELMORA_CHECK(it != list->end() || (!m_parent && !m_live),
                  "a child is in its parent's list, a live root in the world's");
    if (it == list->end()) return nullptr;
    std::unique_ptr<SceneObject> self = std::move(*it);
    list->erase(it);
    m_parent = nullptr;
    return self;
}

bool SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    // The object itself is tested separately because IsDescendantOf does not count it. Either case
    // would make the tree own itself in a circle.
    if (parent == this || (parent && parent->IsDescendantOf(this))) return false;
    if (parent && parent->m_live != m_live) return false;
    // Nothing but the sibling order can change here, so the layout and the inherited flags need no
    // refresh.
    if (parent == m_parent) {
        SetAsLastSibling();
        return true;
    }
    // A detached object has no world list to join; it would be a root that is not live.
    if (!parent && !m_live) return false;
    // Read before detaching, since these values depend on the old chain of parents.
    Vector2 worldPos = m_rect.WorldPosition();
    Vector3 worldEuler = m_rect.WorldEulerAngles();
    Vector3 worldScale = m_rect.LossyScale();

    std::unique_ptr<SceneObject> self = DetachFromParent();
    if (!self) return false;
    m_parent = parent;
    if (parent)
        parent->m_children.push_back(std::move(self));
    else
        m_world->m_roots.push_back(std::move(self));
    VELMORA_CHECK(!IsDescendantOf(this), "re-parenting makes no cycle");
    VELMORA_CHECK(!parent || parent->m_live == m_live, "a child is live exactly when its parent is");

    if (worldPositionStays) {
        Vector3 parentEuler = parent ? parent->m_rect.WorldEulerAngles() : Vector3{};
        Vector3 parentScale = parent ? parent->m_rect.LossyScale() : Vector3{1, 1, 1};
        // A parent scale of 0 cannot be divided out, so the world value is then used as the local
        // one. Otherwise a world scale of 2 under a parent scale of 4 becomes 0.5.
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        m_rect.m_localEuler = worldEuler - parentEuler;
        m_rect.m_localScale = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                               div(worldScale.z, parentScale.z)};
        // Rotation and scale were written directly to the fields, so the cached layout is dropped
        // before the position is worked out under the new parent.
        m_rect.Invalidate();
        m_rect.SetWorldPosition(worldPos);
    } else {
        m_rect.Invalidate();
    }

    // Both inherited flags are worked out again from the new parent, with a root counting as
    // having an active parent that is not being destroyed. The world is told last, when links,
    // layout and flags already agree.
    RefreshDestroying(parent && parent->m_destroying);
    std::vector<SceneObject*> changed;
    RefreshActiveInHierarchy(parent ? parent->m_activeInHierarchy : true, changed);
    if (m_world && m_live) {
        m_world->MarkVisualDirty();
        if (!changed.empty()) m_world->OnActiveChanged(changed);
    }
    return true;
}

// A live parent leaves the whole job to World::Attach. Otherwise the links and inherited flags are
// set here, and the list of activity changes is thrown away because objects that are not live get
// no hooks.
SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    if (!child) return nullptr;
    if (m_live && m_world) return m_world->Attach(std::move(child), this);
    SceneObject* raw = child.get();
    raw->m_parent = this;
    m_children.push_back(std::move(child));
    raw->RefreshDestroying(m_destroying);
    std::vector<SceneObject*> ignored;
    raw->RefreshActiveInHierarchy(m_activeInHierarchy, ignored);
    raw->Rect().Invalidate();
    return raw;
}

// Gives 0 for a detached root too, so 0 alone does not prove that the object is in a list.
int SceneObject::SiblingIndex() const {
    const std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (m_parent)
        list = &m_parent->m_children;
    else if (m_world && m_live)
        list = &m_world->m_roots;
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (m_parent)
        list = &m_parent->m_children;
    else if (m_world && m_live)
        list = &m_world->m_roots;
    if (!list || list->empty()) return;
    int from = SiblingIndex();
    // Clamping lets callers pass any number: a negative one means first, and the 1 << 30 from
    // SetAsLastSibling means last.
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    std::unique_ptr<SceneObject> self = std::move((*list)[from]);
    list->erase(list->begin() + from);
    // The target is the index after the move, so it needs no correction for the erased slot.
    // Moving A from 0 to 2 in A B C D leaves B C D, and inserting at 2 gives B C A D.
    list->insert(list->begin() + to, std::move(self));
    if (m_world && m_live) m_world->MarkVisualDirty();
}

// Gathers names from this object up to the root, then joins them in reverse.
std::string SceneObject::Path() const {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = this; o; o = o->m_parent) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path.push_back('/');
        path += (*it)->m_name;
    }
    return path;
}

std::string SceneObject::LogPrefix() const {
    return Path().append(": ");
}

std::string SceneObject::LogPrefix(std::string_view who) const {
    std::string line(who);
    line.append(" on ").append(Path()).append(": ");
    return line;
}

// Passes over children on their way out, so a new child with the same name is found while the old
// one waits to be removed.
SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& c : m_children)
        if (c->m_name == name && !c->m_destroying) return c.get();
    return nullptr;
}

// Takes one name per round: "Main/Cup" looks up "Main" here, then "Cup" below it. An empty path
// returns this object. There is no backtracking, so if the first "Main" has no "Cup", a second
// "Main" is not tried.
SceneObject* SceneObject::Find(std::string_view relativePath) const {
    const SceneObject* current = this;
    while (!relativePath.empty()) {
        std::size_t slash = relativePath.find('/');
        std::string_view part = relativePath.substr(0, slash);
        current = current->FindChild(part);
        if (!current) return nullptr;
        if (slash == std::string_view::npos) break;
        relativePath.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

Behaviour* SceneObject::AddBehaviour(std::unique_ptr<Behaviour> behaviour) {
    Behaviour* raw = behaviour.get();
    // The owner is set before the world hears of the behaviour, so that its object can be reached
    // from then on.
    raw->m_object = this;
    m_behaviours.push_back(std::move(behaviour));
    if (m_world && m_live) m_world->OnBehaviourAdded(*raw);
    return raw;
}

void SceneObject::Destroy() {
    // Tests the direct request, not m_destroying. An object already going away with its parent
    // still records its own request, and so stays doomed if it is moved out; a repeated call does
    // not queue it twice.
    if (m_destroyRequested) return;
    m_destroyRequested = true;
    RefreshDestroying(true);
    if (m_world && m_live) m_world->QueueDestroy(*this);
}

void SceneObject::MarkSurviveSceneLoad() {
    // Only roots can survive on their own; a child survives with its root.
    Root()->m_surviveSceneLoad = true;
}

}  // namespace Velmora::Platform
