#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/LayoutRect.h"

namespace Velmora::Platform {

class World;

// A named node of the scene graph. Children are owned and ordered (sibling order is drawing
// order); behaviours are owned and ordered. Every scene object carries a layout rectangle.
// An object is live when it is part of a world's scene (or survives scene loads); template
// prototypes and objects being built by the loader are not live: their behaviours get no hooks.
class SceneObject : public Tracked {
public:
    SceneObject(World* world, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    World* GetWorld() const { return m_world; }
    LayoutRect& Rect() { return m_rect; }
    const LayoutRect& Rect() const { return m_rect; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    SceneObject* Parent() const { return m_parent; }
    SceneObject* Root();
    std::size_t ChildCount() const { return m_children.size(); }
    SceneObject* Child(std::size_t i) const { return m_children[i].get(); }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return m_children; }
    bool IsDescendantOf(const SceneObject* ancestor) const;
    // This object and everything under it: what a copy of it adds to the scene.
    std::uint64_t SubtreeCount() const;

    // Moves this object under parent (nullptr: a root of its world), as the last child.
    // With worldPositionStays the world position, rotation and scale are kept; otherwise the
    // local layout values are. Refused (false) for a parent inside this object's own subtree,
    // between a live and a detached tree, and for making a detached object a world root.
    bool SetParent(SceneObject* parent, bool worldPositionStays = true);
    // Takes ownership of a detached subtree as this object's last child (it becomes live
    // when this object is live).
    SceneObject* AddChild(std::unique_ptr<SceneObject> child);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    // Path of names from the root, "Canvas/Main/Cup".
    std::string Path() const;
    // How a log line about this object begins: "Canvas/Main/Cup: ", or naming what speaks,
    // "AspectRatioFitter on Canvas/Main/Cup: ".
    std::string LogPrefix() const;
    std::string LogPrefix(std::string_view who) const;
    // Descendant by a relative path of names ("Main/Cup"); first match in sibling order.
    SceneObject* Find(std::string_view relativePath) const;
    SceneObject* FindChild(std::string_view name) const;

    template <class T, class... Args>
    T* AddBehaviour(Args&&... args) {
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = b.get();
        AddBehaviour(std::move(b));
        return raw;
    }
    Behaviour* AddBehaviour(std::unique_ptr<Behaviour> behaviour);
    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return m_behaviours; }

    template <class T>
    T* GetBehaviour() const {
        for (const auto& b : m_behaviours)
            if (auto* t = dynamic_cast<T*>(b.get()); t && !b->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    void GetBehaviours(std::vector<T*>& out) const {
        for (const auto& b : m_behaviours)
            if (auto* t = dynamic_cast<T*>(b.get()); t && !b->IsDestroying()) out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        GetBehaviours(out);
        return out;
    }
    // This object first, then its descendants depth first, parent before children,
    // children in sibling order. Inactive objects are included unless told otherwise.
    template <class T>
    T* GetBehaviourInChildren(bool includeInactive = true) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetBehaviour<T>()) return t;
        for (const auto& c : m_children)
            if (T* t = c->GetBehaviourInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetBehavioursInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        GetBehaviours(out);
        for (const auto& c : m_children) c->GetBehavioursInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetBehavioursInChildren(bool includeInactive = true) const {
        std::vector<T*> out;
        GetBehavioursInChildren(out, includeInactive);
        return out;
    }
    // This object, then its ancestors.
    template <class T>
    T* GetBehaviourInParent() const {
        for (const SceneObject* o = this; o; o = o->m_parent)
            if (T* t = o->GetBehaviour<T>()) return t;
        return nullptr;
    }

    // Deferred: the object and its subtree go away at the end of the frame. From now on they
    // are on their way out (no more Start or Update, skipped by lookups by name); a descendant
    // moved out from under it before the frame ends is spared.
    void Destroy();
    bool IsDestroying() const { return m_destroying; }
    bool IsLive() const { return m_live; }
    void MarkSurviveSceneLoad();
    bool SurvivesSceneLoad() const { return m_surviveSceneLoad; }

private:
    friend class World;
    friend class LayoutRect;

    void RefreshActiveInHierarchy(bool parentActive, std::vector<SceneObject*>& changed);
    void RefreshDestroying(bool parentDestroying);
    void UntrackSubtree();
    void SetLiveRecursive(bool live);
    std::unique_ptr<SceneObject> DetachFromParent();

    World* m_world;
    std::string m_name;
    LayoutRect m_rect;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroying = false;        // asked for here or above
    bool m_destroyRequested = false;  // Destroy() called on this object itself
    bool m_live = false;
    bool m_surviveSceneLoad = false;
    SceneObject* m_parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Behaviour>> m_behaviours;
};

}  // namespace Velmora::Platform
