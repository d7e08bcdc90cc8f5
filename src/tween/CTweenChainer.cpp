/*
 * Keeps a list of tween references and turns selections of it into groups for m_tweener, which
 * does the playing. Add fills the list; the Play methods gather a group in the shared m_scratch,
 * hand it over with the callback and empty m_scratch again. Nothing here erases entries from
 * m_tweens, so each walk over it checks Get() and passes over references that give null.
 */
#include "tween/CTweenChainer.h"

#include <utility>

#include "platform/SceneObject.h"
#include "util/StringExt.h"

namespace Velmora::Tween {

// A matching entry counts only while Get() is non-null, so a tween whose old entry has gone dead
// is set up and appended again.
bool CTweenChainer::IsRegistered(const ITween& tween) const {
    for (const TweenRef& ref : m_tweens)
        if (ref.Refers(&tween) && ref.Get()) return true;
    return false;
}

CTweenChainer& CTweenChainer::Add(ITween& node) {
    if (IsRegistered(node)) return *this;
    // Runs after the check, so a live entry is not set up twice, and before the append, so a
    // Setup() that throws leaves nothing registered.
    node.Setup();
    m_tweens.emplace_back(&node);
    return *this;
}

CTweenChainer& CTweenChainer::Add(std::span<ITween* const> nodes) {
    for (ITween* node : nodes)
        if (node) Add(*node);
    return *this;
}

CTweenChainer& CTweenChainer::Add(std::span<Platform::SceneObject* const> objects) {
    for (Platform::SceneObject* object : objects)
        if (object) Add(*object, false);
    return *this;
}

CTweenChainer& CTweenChainer::Add(Platform::SceneObject& object, bool includeChildren) {
    std::vector<ITween*> found;
    if (includeChildren)
        object.GetBehavioursInChildren<ITween>(found, true);
    else
        object.GetBehaviours<ITween>(found);
    return Add(std::span<ITween* const>(found));
}

// The callback comes by reference and is moved only once a group exists; on false it is untouched.
// Ids form the outer loop, so ids {"b", "a"} put the "b" tweens first, whatever their registration
// order.
template <class Ids>
bool CTweenChainer::PlayIds(const Ids& ids, OnCompleteCallback& callback) {
    if (ids.size() == 0) return false;
    m_scratch.clear();
    for (const auto& id : ids) {
        for (const TweenRef& ref : m_tweens) {
            ITween* t = ref.Get();
            if (t && !t->IsPlaying() && StringExt::IsEqual(t->TweenId(), id)) m_scratch.push_back(ref);
        }
    }
    if (m_scratch.empty()) return false;
    m_tweener.Add(m_scratch, std::move(callback));
    m_scratch.clear();
    return true;
}

bool CTweenChainer::PlayExistingTween(std::span<const std::string> ids, OnCompleteCallback callback) {
    return PlayIds(ids, callback);
}

bool CTweenChainer::PlayExistingTween(std::initializer_list<std::string_view> ids,
                                      OnCompleteCallback callback) {
    return PlayIds(ids, callback);
}

void CTweenChainer::PlayExistingAll(OnCompleteCallback callback) {
    m_scratch.clear();
    for (const TweenRef& ref : m_tweens)
        if (ref.Get()) m_scratch.push_back(ref);
    m_tweener.Add(m_scratch, std::move(callback));
    m_scratch.clear();
}

// Bypasses m_tweens and runs no Setup(), so the tweens need not be registered. Null pointers are
// dropped, and an empty group is still handed on, unlike in PlayIds.
void CTweenChainer::PlayOnly(std::span<ITween* const> tweens, OnCompleteCallback callback) {
    m_scratch.clear();
    for (ITween* t : tweens)
        if (t) m_scratch.emplace_back(t);
    m_tweener.Add(m_scratch, std::move(callback));
    m_scratch.clear();
}

void CTweenChainer::PlayOnly(std::initializer_list<ITween*> tweens, OnCompleteCallback callback) {
    // The explicit span selects the other overload; passing the list itself would call this one
    // again.
    PlayOnly(std::span<ITween* const>(tweens.begin(), tweens.size()), std::move(callback));
}

bool CTweenChainer::IsTweenPlaying(std::string_view id) const {
    for (const TweenRef& ref : m_tweens) {
        const ITween* t = ref.Get();
        if (t && t->IsPlaying() && StringExt::IsEqual(t->TweenId(), id)) return true;
    }
    return false;
}

// One playing match is enough; an empty id list gives false.
template <class Ids>
bool CTweenChainer::AnyPlaying(const Ids& ids) const {
    for (const auto& id : ids)
        if (IsTweenPlaying(id)) return true;
    return false;
}

bool CTweenChainer::IsTweensPlaying(std::span<const std::string> ids) const {
    return AnyPlaying(ids);
}

bool CTweenChainer::IsTweensPlaying(std::initializer_list<std::string_view> ids) const {
    return AnyPlaying(ids);
}

// With several matches the earliest registered wins, playing or not.
ITween* CTweenChainer::GetExistingTween(std::string_view id) const {
    for (const TweenRef& ref : m_tweens) {
        ITween* t = ref.Get();
        if (t && StringExt::IsEqual(t->TweenId(), id)) return t;
    }
    return nullptr;
}

std::vector<ITween*> CTweenChainer::GetExistingTweens(std::string_view id) const {
    std::vector<ITween*> out;
    for (const TweenRef& ref : m_tweens) {
        ITween* t = ref.Get();
        if (t && StringExt::IsEqual(t->TweenId(), id)) out.push_back(t);
    }
    return out;
}

void CTweenChainer::StopTween(std::string_view id) {
    m_tweener.Remove(id);
}

std::size_t CTweenChainer::TweenCount() const {
    std::size_t n = 0;
    for (const TweenRef& ref : m_tweens)
        if (ref.Get()) ++n;
    return n;
}

}  // namespace Velmora::Tween
