#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tween/ITween.h"
#include "tween/OnCompleteCallback.h"
#include "tween/TweenPlayer.h"
#include "tween/TweenRef.h"
#include "tween/TweenerType.h"

namespace Velmora::Platform {
class SceneObject;
}

namespace Velmora::Tween {

// A registry of tweens played in groups by id (ids match ignoring letter case). The owner
// calls Update(dt) once per frame; nothing moves otherwise.
//
// Interactive objects fill theirs with Add(sceneObject, false) for their own scene object and
// each plain descendant they gather: that runs Setup() on every tween behaviour found there.
class CTweenChainer {
public:
    CTweenChainer() : CTweenChainer(TweenerType::Simultaneous) {}
    explicit CTweenChainer(TweenerType type) : m_tweener(type) {}
    CTweenChainer(CTweenChainer&&) noexcept = default;
    CTweenChainer& operator=(CTweenChainer&&) noexcept = default;

    // Setup() then registration; a tween already registered is left as it is.
    CTweenChainer& Add(ITween& node);
    CTweenChainer& Add(std::span<ITween* const> nodes);
    // Every tween behaviour on each object (not on its children).
    CTweenChainer& Add(std::span<Platform::SceneObject* const> objects);
    // Every tween behaviour on the object and, with includeChildren, on all its descendants,
    // inactive ones included, in hierarchy order.
    CTweenChainer& Add(Platform::SceneObject& object, bool includeChildren);

    // One group of the registered tweens with these ids that are not playing now. False, with
    // nothing started and the callback never called, when there is none.
    bool PlayExistingTween(std::span<const std::string> ids, OnCompleteCallback callback = {});
    bool PlayExistingTween(std::initializer_list<std::string_view> ids, OnCompleteCallback callback = {});
    // One group of every registered tween (playing ones restart).
    void PlayExistingAll(OnCompleteCallback callback = {});
    void PlayOnly(std::span<ITween* const> tweens, OnCompleteCallback callback = {});
    void PlayOnly(std::initializer_list<ITween*> tweens, OnCompleteCallback callback = {});

    // One frame; true while any group remains.
    bool Update(float dt) { return m_tweener.UpdateContainer(dt); }
    bool IsPlaying() const { return m_tweener.Count() > 0; }
    bool IsTweenPlaying(std::string_view id) const;
    bool IsTweensPlaying(std::span<const std::string> ids) const;
    bool IsTweensPlaying(std::initializer_list<std::string_view> ids) const;
    ITween* GetExistingTween(std::string_view id) const;
    std::vector<ITween*> GetExistingTweens(std::string_view id) const;

    // Stops and removes the tweens with that id from every group; the groups stay, and one
    // left empty ends, with its callback, on the next Update.
    void StopTween(std::string_view id);
    // Neither calls a group's callback.
    void Stop() { m_tweener.Stop(); }
    void FastForward() { m_tweener.FastForward(); }
    // Forgets the groups; their tweens keep reporting IsPlaying until played or stopped.
    void Clear() { m_tweener.Clear(); }

    TweenPlayer& Player() { return m_tweener; }
    const TweenPlayer& Player() const { return m_tweener; }
    // Registered tweens that still exist, in registration order.
    std::size_t TweenCount() const;

private:
    template <class Ids>
    bool PlayIds(const Ids& ids, OnCompleteCallback& callback);
    template <class Ids>
    bool AnyPlaying(const Ids& ids) const;
    bool IsRegistered(const ITween& tween) const;

    TweenPlayer m_tweener;
    std::vector<TweenRef> m_tweens;
    std::vector<TweenRef> m_scratch;  // the group being made; kept to avoid allocating per play
};

}  // namespace Velmora::Tween
