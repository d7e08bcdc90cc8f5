#pragma once
#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "tween/ITween.h"
#include "tween/LoopData.h"
#include "tween/TargetType.h"
#include "tween/TweenCommonData.h"

namespace Velmora::Tween {

// Common part of the typed tween behaviours: one authored tween on a scene object. It does
// nothing by itself; whoever registers it with a CTweenChainer (which calls Setup()) plays
// and steps it. Its tween has no completion callback: the chainer's group callback reports
// the end.
//
// One behaviour may be registered with several chainers (an object's tweener and a
// TweenChainer on or under it): the typed tween is built by the first Setup() only, so a later
// registration never replaces a tween that another chainer is playing.
class TweenBehaviourBase : public Platform::Behaviour, public ITween {
public:
    TweenCommonData m_tweenData;
    TargetType m_type = TargetType::Image;
    LoopData m_loopData;

    const std::string& TweenId() const override { return m_tweenData.m_id; }
    bool IsPlaying() const override { return m_tween && m_tween->IsPlaying(); }
    void Play() override {
        if (m_tween) m_tween->Play();
    }
    void Stop() override {
        if (m_tween) m_tween->Stop();
    }
    void FastForward() override {
        if (m_tween) m_tween->FastForward();
    }
    bool UpdateTween(float dt) override { return m_tween && m_tween->UpdateTween(dt); }
    void Setup() final {
        if (!m_tween) m_tween = MakeTween();
    }

protected:
    template <class V>
    void CommonFields(V& v) {
        v("m_tweenData", m_tweenData);
        v("m_type", m_type);
        v("m_loopData", m_loopData);
    }
    // The object animated: the other target when one is set, else this behaviour's object.
    Platform::SceneObject* TweenObject() const { return m_tweenData.GetTweenObject(ObjectPtr()); }
    // The typed tween over the animated object as it is now (its target is looked up here).
    virtual std::unique_ptr<ITween> MakeTween() = 0;

    // Built by Setup(); none before.
    std::unique_ptr<ITween> m_tween;
};

}  // namespace Velmora::Tween
