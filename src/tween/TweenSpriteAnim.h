#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Image.h"
#include "platform/Vector2.h"
#include "tween/CTween.h"
#include "tween/ITween.h"
#include "tween/ITweenTarget.h"
#include "tween/LoopData.h"
#include "tween/SpriteAnimData.h"
#include "tween/TweenAnimData.h"
#include "tween/TweenCommonData.h"
#include "tween/TweenLerpData.h"
#include "util/TimeData.h"

namespace Velmora::Tween {

// A flip-book on a UI image: one node per clip, each shown for its duration. The frame
// shown is the node index current after each step; optional per-frame positions move the
// image, and a clip's maximum size fits its sprite.
class TweenSpriteAnim : public Platform::Behaviour, public ITween, public ITweenTarget<TweenAnimData> {
public:
    TweenCommonData m_tweenData;
    LoopData m_loopData;
    std::vector<SpriteAnimData> m_clips;
    std::vector<Platform::Vector2> m_clipPositions;

    template <class V>
    void Fields(V& v) {
        v("m_tweenData", m_tweenData);
        v("m_loopData", m_loopData);
        v("m_clips", m_clips);
        v("m_clipPositions", m_clipPositions);
    }

    const std::string& TweenId() const override { return m_tweenData.m_id; }
    bool IsPlaying() const override { return m_tween && m_tween->IsPlaying(); }
    // Finds the image of the animated object; without one the animation is refused with one
    // error line and never plays.
    void Setup() override;
    void Play() override;
    void Replay();
    void Stop() override;
    void FastForward() override;
    bool UpdateTween(float dt) override { return m_tween && m_tween->UpdateTween(dt); }

    TweenAnimData& GetTargetData(TweenAnimData& data) override;
    void SetTargetData(const TweenAnimData& data) override;
    bool IsTargetAlive() const override { return static_cast<bool>(m_image); }

    Platform::Image* GetImage() const { return m_image.Get(); }

private:
    void ShowClip(int index);

    Platform::Handle<Platform::Image> m_image;
    std::unique_ptr<CTween<TweenAnimData>> m_tween;
    std::vector<std::shared_ptr<TimeData>> m_clipTimes;  // made once, so replays allocate nothing
    std::vector<TweenLerpData> m_nodes;
    int m_shownClip = -1;
};

}  // namespace Velmora::Tween
