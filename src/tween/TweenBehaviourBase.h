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

protected:
    template <class V>
    void CommonFields(V& v) {
        v("m_tweenData", m_tweenData);
        v("m_type", m_type);
        v("m_loopData", m_loopData);
    }
    // The object animated: the other target when one is set, else this behaviour's object.
    Platform::SceneObject* TweenObject() const { return m_tweenData.GetTweenObject(ObjectPtr()); }

    // Built by Setup(); none before.
    std::unique_ptr<ITween> m_tween;
};

}  // namespace Velmora::Tween
