#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "tween/CTweenChainer.h"
#include "tween/TweenerType.h"

namespace Velmora::Tween {

// Plays the tween behaviours of an object that is not an interactive object (and of all its
// descendants): m_playOnAwake when the scene starts and on Replay(), anything else by id.
class TweenChainer : public Platform::Behaviour {
public:
    TweenerType m_tweenerType = TweenerType::Simultaneous;
    std::vector<std::string> m_playOnAwake;

    template <class V>
    void Fields(V& v) {
        v("m_tweenerType", m_tweenerType);
        v("m_playOnAwake", m_playOnAwake);
    }

    void Start() override;
    void Update(float dt) override;

    // Every tween at its end values, then m_playOnAwake again.
    void Replay();
    void Play(const std::string& tweenId);
    // Neither calls a group's callback.
    void Stop();
    void FastForward();

    CTweenChainer& Tweener() { return m_tweener; }

private:
    CTweenChainer m_tweener;
};

}  // namespace Velmora::Tween
