#include "tween/TweenChunk.h"

#include <utility>

#include "util/StringExt.h"

namespace Velmora::Tween {

void TweenChunk::Init(std::span<const TweenRef> tweens, OnCompleteCallback callback) {
    m_tweens.clear();
    for (const TweenRef& ref : tweens) {
        bool known = false;
        for (const TweenRef& have : m_tweens) known = known || have.Refers(ref.Get());
        if (!known && ref.Get()) m_tweens.push_back(ref);
    }
    m_callback = std::move(callback);
}

void TweenChunk::Start() {
    for (std::size_t i = 0; i < m_tweens.size(); ++i)
        if (ITween* t = m_tweens[i].Get()) t->Play();
}

void TweenChunk::FastForward() {
    for (std::size_t i = 0; i < m_tweens.size(); ++i)
        if (ITween* t = m_tweens[i].Get()) t->FastForward();
}

void TweenChunk::Stop() {
    for (std::size_t i = 0; i < m_tweens.size(); ++i)
        if (ITween* t = m_tweens[i].Get()) t->Stop();
}

void TweenChunk::Stop(std::string_view tweenId) {
    for (std::size_t i = 0; i < m_tweens.size();) {
        ITween* t = m_tweens[i].Get();
        if (t && StringExt::IsEqual(t->TweenId(), tweenId)) {
            t->Stop();
            m_tweens.erase(m_tweens.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

bool TweenChunk::UpdateChunk(float dt) {
    bool running = false;
    const std::uint64_t generation = m_generation;
    // By index: a tween's own callback may stop tweens of this chunk meanwhile, or even have
    // the player reuse it for a new group, which must not be stepped or ended here.
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        if (ITween* t = m_tweens[i].Get()) running = t->UpdateTween(dt) || running;
        if (m_generation != generation) return true;
    }
    if (running) return true;
    if (m_callback) {
        // Moved out first: it fires once, and the callback may reuse this chunk for a new group.
        OnCompleteCallback callback = std::move(m_callback);
        m_callback = nullptr;
        callback();
    }
    return false;
}

}  // namespace Velmora::Tween
