/*
 * Forwards playback and stepping to one chainer, which Start fills before the first replay.
 */
#include "tween/TweenChainer.h"

#include "platform/SceneObject.h"

namespace Velmora::Tween {

void TweenChainer::Start() {
    // Assigned before Add, because replacing the chainer afterwards would drop the tweens
    // registered with it.
    m_tweener = CTweenChainer(m_tweenerType);
    m_tweener.Add(Object(), true);
    Replay();
}

void TweenChainer::Update(float dt) {
    m_tweener.Update(dt);
}

void TweenChainer::Replay() {
    m_tweener.FastForward();
    m_tweener.PlayExistingTween(m_playOnAwake);
}

void TweenChainer::Play(const std::string& tweenId) {
    m_tweener.PlayExistingTween(std::span<const std::string>(&tweenId, 1));
}

void TweenChainer::Stop() {
    m_tweener.Stop();
}

void TweenChainer::FastForward() {
    m_tweener.FastForward();
}

}  // namespace Velmora::Tween
