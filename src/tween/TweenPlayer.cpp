#include "tween/TweenPlayer.h"

#include <algorithm>
#include <utility>

namespace Velmora::Tween {

TweenChunk* TweenPlayer::Acquire() {
    TweenChunk* chunk;
    if (m_free.empty()) {
        m_store.push_back(std::make_unique<TweenChunk>());
        chunk = m_store.back().get();
    } else {
        chunk = m_free.back();
        m_free.pop_back();
    }
    ++chunk->m_generation;
    return chunk;
}

void TweenPlayer::Release(TweenChunk* chunk) {
    chunk->m_tweens.clear();
    chunk->m_callback = nullptr;
    ++chunk->m_generation;
    m_free.push_back(chunk);
}

bool TweenPlayer::Detach(TweenChunk* chunk, std::size_t& index) {
    auto it = std::find(m_chunks.begin(), m_chunks.end(), chunk);
    if (it == m_chunks.end()) return false;
    index = static_cast<std::size_t>(it - m_chunks.begin());
    m_chunks.erase(it);
    Release(chunk);
    return true;
}

void TweenPlayer::Add(std::span<const TweenRef> tweens, OnCompleteCallback callback) {
    TweenChunk* chunk = Acquire();
    chunk->Init(tweens, std::move(callback));
    // The pass in progress (if any) leaves it for the next one.
    chunk->m_addedInPass = m_pass;
    const std::uint64_t generation = chunk->m_generation;
    chunk->Start();
    // A tween's Play() may have cleared this player meanwhile; the chunk is only listed if
    // it is still the group that was made here.
    if (chunk->m_generation == generation) m_chunks.push_back(chunk);
}

bool TweenPlayer::UpdateContainer(float dt) {
    // Groups added by callbacks during this pass wait for the next one, so a callback that
    // replays a group that ends at once cannot keep this loop going for ever.
    const std::uint64_t pass = ++m_pass;
    std::size_t i = 0;
    while (i < m_chunks.size()) {
        TweenChunk* chunk = m_chunks[i];
        if (chunk->m_addedInPass == pass) {
            if (m_type == TweenerType::StepByStep) break;
            ++i;
            continue;
        }
        const std::uint64_t generation = chunk->m_generation;
        if (chunk->UpdateChunk(dt)) {
            if (m_type == TweenerType::StepByStep) break;
            ++i;
            continue;
        }
        // Ended, and its callback has run. Unless the callback already removed or reused it,
        // take it out; the chunk that follows now sits at its index and steps in this call.
        std::size_t at = i;
        if (chunk->m_generation == generation && Detach(chunk, at)) i = at;
        i = std::min(i, m_chunks.size());
    }
    return !m_chunks.empty();
}

void TweenPlayer::FastForward() {
    while (!m_chunks.empty()) {
        TweenChunk* chunk = m_chunks.front();
        m_chunks.erase(m_chunks.begin());
        chunk->FastForward();
        Release(chunk);
    }
}

void TweenPlayer::Stop() {
    while (!m_chunks.empty()) {
        TweenChunk* chunk = m_chunks.front();
        m_chunks.erase(m_chunks.begin());
        chunk->Stop();
        Release(chunk);
    }
}

void TweenPlayer::Remove(std::string_view tweenId) {
    for (std::size_t i = 0; i < m_chunks.size(); ++i) m_chunks[i]->Stop(tweenId);
}

void TweenPlayer::Clear() {
    for (TweenChunk* chunk : m_chunks) Release(chunk);
    m_chunks.clear();
}

}  // namespace Velmora::Tween
