#pragma once
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "tween/ITweenTarget.h"
#include "tween/LoopData.h"
#include "tween/TargetType.h"
#include "tween/TweenLerpData.h"
#include "tween/TweenLerper.h"
#include "tween/TweenTargetFactory.h"
#include "tween/TweenValues.h"

namespace Velmora::Tween {

// A node list bound to a target, with pause. Stepped by its owner; nothing reaches the target
// outside UpdateTween, FastForward and the Values setter.
template <class T>
class CTween {
public:
    // Owns its target.
    CTween(std::unique_ptr<ITweenTarget<T>> target, std::string id)
        : m_ownedTarget(std::move(target)), m_target(m_ownedTarget.get()), m_id(std::move(id)) {}
    // A target that outlives the tween (a behaviour that is its own target).
    CTween(ITweenTarget<T>& target, std::string id) : m_target(&target), m_id(std::move(id)) {}
    // A target made from an authored type. A type that does not drive this kind, a type
    // outside 0 to 3 or an object without the component gives no target: the tween is refused
    // here with one error line and afterwards neither reads nor writes, and playing it ends at
    // once.
    CTween(TargetType type, Platform::SceneObject* go, std::string id) : m_id(std::move(id)) {
        std::string reason;
        m_ownedTarget = TweenTargetFactory<T>().Create(type, go, &reason);
        m_target = m_ownedTarget.get();
        if (!m_target)
            Platform::Log::Error("Tween \"" + m_id + "\" on \"" + (go ? go->Path() : std::string("(none)")) +
                                 "\" is refused: " + reason);
    }
    // These play at once and have no id.
    CTween(std::unique_ptr<ITweenTarget<T>> target, std::span<const TweenLerpData> nodes,
           const LoopData& loop)
        : CTween(std::move(target), std::string()) {
        Play(nodes, loop);
    }
    CTween(std::unique_ptr<ITweenTarget<T>> target, std::span<const TweenLerpData> nodes)
        : CTween(std::move(target), nodes, LoopData()) {}
    CTween(std::unique_ptr<ITweenTarget<T>> target, const TweenLerpData& node)
        : CTween(std::move(target), std::span<const TweenLerpData>(&node, 1), LoopData()) {}

    // The lerper points at m_values: the tween stays where it was made.
    CTween(const CTween&) = delete;
    CTween& operator=(const CTween&) = delete;

    const std::string& Id() const { return m_id; }
    void SetId(std::string id) { m_id = std::move(id); }
    // A target was found when the tween was made (it may have been destroyed since).
    bool HasTarget() const { return m_target != nullptr; }
    bool IsTargetAlive() const { return m_target && m_target->IsTargetAlive(); }
    ITweenTarget<T>* Target() const { return m_target; }

    // Reads the target now.
    const TweenValues& Values() {
        if (m_target) m_target->GetTargetData(m_values);
        return m_values.TargetData();
    }
    // Applies now.
    void SetValues(const TweenValues& values) {
        m_values.SetTargetData(values);
        Apply();
    }
    T& Carrier() { return m_values; }

    bool IsPlaying() const { return m_isPlaying; }
    bool IsPaused() const { return m_isPaused; }

    // Restarts from the nodes given. Nothing reaches the target before the next UpdateTween.
    // Without a live target or with no nodes nothing plays.
    void Play(std::span<const TweenLerpData> nodes, const LoopData& loop) {
        if (m_isPlaying) Stop();
        if (!IsTargetAlive() || nodes.empty()) return;
        m_lerper.Init(m_values, nodes, loop);
        m_isPlaying = true;
    }
    void Play(const TweenLerpData& node, const LoopData& loop) {
        Play(std::span<const TweenLerpData>(&node, 1), loop);
    }

    void Pause() { m_isPaused = true; }
    void Resume() { m_isPaused = false; }

    // The target keeps what it last received; nobody is called back.
    void Stop() { m_isPlaying = false; }

    // Straight to the last node's end values, whatever loops were left.
    void FastForward() {
        if (!m_isPlaying) return;
        m_lerper.FastForward();
        Apply();
        Stop();
    }

    // True while playing (or paused).
    bool UpdateTween(float dt) {
        if (m_isPaused) return true;
        if (!m_isPlaying) return false;
        if (m_lerper.Lerping(dt)) {
            Apply();
            return true;
        }
        m_lerper.SetDone();
        Apply();
        Stop();
        return false;
    }

    const TweenLerper& Lerper() const { return m_lerper; }

private:
    // Adapters check their own handles, so a destroyed target just ignores the write.
    void Apply() {
        if (m_target) m_target->SetTargetData(m_values);
    }

    std::unique_ptr<ITweenTarget<T>> m_ownedTarget;
    ITweenTarget<T>* m_target = nullptr;
    T m_values;
    TweenLerper m_lerper;
    bool m_isPlaying = false;
    bool m_isPaused = false;
    std::string m_id;
};

}  // namespace Velmora::Tween
