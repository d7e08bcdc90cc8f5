#pragma once
#include <string>
#include <utility>

#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "tween/CTween.h"
#include "tween/ITween.h"
#include "tween/LoopData.h"
#include "tween/OnCompleteCallback.h"
#include "tween/TargetType.h"

namespace Velmora::Tween {

// A typed tween over carrier kind T: an id, a loop setting for the next Play() and an
// optional completion callback. Tracked, so a chainer that still lists a destroyed tween
// skips it instead of calling into freed memory.
template <class T>
class CTweenBase : public ITween, public Platform::Tracked {
public:
    CTweenBase(std::string id, TargetType type, Platform::SceneObject* go)
        : m_tween(type, go, std::move(id)), m_object(go) {}
    CTweenBase(std::string id, TargetType type, Platform::SceneObject* go, const LoopData& loop)
        : m_tween(type, go, std::move(id)), m_loop(loop), m_object(go) {}

    const std::string& TweenId() const override { return m_tween.Id(); }
    bool IsPlaying() const override { return m_tween.IsPlaying(); }
    void Setup() override {}
    void Stop() override { m_tween.Stop(); }
    void FastForward() override { m_tween.FastForward(); }
    // The callback runs on every call that returns false, also after the end and before any
    // Play(): owners stop stepping a tween at its first false.
    bool UpdateTween(float dt) override {
        const bool running = m_tween.UpdateTween(dt);
        if (!running && m_callback) m_callback();
        return running;
    }
    void Play() override {}

    CTweenBase& SetLoop(const LoopData& loop) {
        m_loop = loop;
        return *this;
    }
    CTweenBase& SetLoop(int count, Loop type) { return SetLoop(LoopData(count, type)); }
    CTweenBase& SetCompleteCallback(OnCompleteCallback callback) {
        m_callback = std::move(callback);
        return *this;
    }
    CTweenBase& Start() {
        Play();
        return *this;
    }

    CTween<T>& Inner() { return m_tween; }
    const CTween<T>& Inner() const { return m_tween; }
    const LoopData& LoopSetting() const { return m_loop; }

protected:
    static std::string NameOf(const Platform::SceneObject* go) { return go ? go->Name() : std::string(); }

    // Typed tweens refuse an empty step list when they are made, in the same way as a missing
    // target: one error line, and playing it ends at once.
    void RefuseIfNoSteps(bool empty) {
        if (empty && m_tween.HasTarget()) {
            const Platform::SceneObject* go = m_object.Get();
            Platform::Log::Error("Tween \"" + m_tween.Id() + "\" on \"" +
                                 (go ? go->Path() : std::string("(none)")) +
                                 "\" is refused: it has no steps");
            m_noSteps = true;
        } else {
            m_noSteps = empty;
        }
    }
    // False when nothing can play; an earlier run is stopped so the tween reads as ended.
    bool CanPlay() {
        if (m_noSteps || !m_tween.IsTargetAlive()) {
            m_tween.Stop();
            return false;
        }
        return true;
    }

    CTween<T> m_tween;
    LoopData m_loop;
    OnCompleteCallback m_callback;
    Platform::Handle<Platform::SceneObject> m_object;  // the object animated, for messages
    bool m_noSteps = false;
};

}  // namespace Velmora::Tween
