#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "tween/OnCompleteCallback.h"
#include "tween/TweenChunk.h"
#include "tween/TweenRef.h"
#include "tween/TweenerType.h"

namespace Velmora::Tween {

// The groups of tweens playing, in the order they were added. Ended groups go back to a
// pool and are reused, so playing and ending groups allocates nothing once warmed up.
class TweenPlayer {
public:
    explicit TweenPlayer(TweenerType type = TweenerType::Simultaneous) : m_type(type) {}
    TweenPlayer(TweenPlayer&&) noexcept = default;
    TweenPlayer& operator=(TweenPlayer&&) noexcept = default;

    // Starts a new group of the tweens (each tween's Play()) and appends it.
    void Add(std::span<const TweenRef> tweens, OnCompleteCallback callback);
    // One step of the groups; true while any group remains.
    bool UpdateContainer(float dt);
    // Neither of these calls a group's callback.
    void FastForward();
    void Stop();
    void Remove(std::string_view tweenId);
    // Forgets the groups without touching their tweens.
    void Clear();

    std::size_t Count() const { return m_chunks.size(); }
    TweenerType Type() const { return m_type; }
    const TweenChunk* Chunk(std::size_t i) const { return m_chunks[i]; }

private:
    TweenChunk* Acquire();
    void Release(TweenChunk* chunk);
    // Removes the chunk from the playing list if it is still there; false when not.
    bool Detach(TweenChunk* chunk, std::size_t& index);

    TweenerType m_type;
    std::vector<TweenChunk*> m_chunks;  // playing, in order
    std::vector<std::unique_ptr<TweenChunk>> m_store;
    std::vector<TweenChunk*> m_free;
    std::uint64_t m_pass = 0;  // counts update passes
};

}  // namespace Velmora::Tween
