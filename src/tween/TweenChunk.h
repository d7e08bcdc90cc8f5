#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tween/ITween.h"
#include "tween/OnCompleteCallback.h"
#include "tween/TweenRef.h"

namespace Velmora::Tween {

class TweenPlayer;

// A group of tweens played together, with one callback when the last of them ends.
class TweenChunk {
public:
    TweenChunk() = default;
    TweenChunk(std::span<const TweenRef> tweens, OnCompleteCallback callback) {
        Init(tweens, std::move(callback));
    }

    // Copies the tweens (each once, in order); the storage is kept for the next group.
    void Init(std::span<const TweenRef> tweens, OnCompleteCallback callback);
    void Start();
    void FastForward();
    void Stop();
    // Stops and removes the tweens with that id; the chunk itself stays.
    void Stop(std::string_view tweenId);
    // Steps every tween, ended ones too; false once none runs, after the callback.
    bool UpdateChunk(float dt);

    const std::vector<TweenRef>& Tweens() const { return m_tweens; }
    bool HasCallback() const { return static_cast<bool>(m_callback); }

private:
    friend class TweenPlayer;

    std::vector<TweenRef> m_tweens;
    OnCompleteCallback m_callback;
    std::uint64_t m_generation = 0;   // bumped on every reuse by the player
    std::uint64_t m_addedInPass = 0;  // the player's update pass during which it was added
};

}  // namespace Velmora::Tween
