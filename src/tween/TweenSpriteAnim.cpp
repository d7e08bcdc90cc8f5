/*
 * Plays a list of sprite clips on an Image by giving the tween one node per clip, each lasting
 * that clip's duration. Setup finds the image and creates the tween, with this object as its
 * target; Play fills the nodes and starts it. As it runs, SetTargetData reads the carrier's
 * current index as the clip to show, and the interpolated value itself is not used.
 */
#include "tween/TweenSpriteAnim.h"

#include <algorithm>

#include "platform/LayoutRect.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace Velmora::Tween {

void TweenSpriteAnim::Setup() {
    // Built once: another chainer registering it too must not replace a running animation.
    if (m_tween) return;
    Platform::SceneObject* go = m_tweenData.GetTweenObject(ObjectPtr());
    m_image.Reset(go ? go->GetBehaviour<Platform::Image>() : nullptr);
    m_tween = std::make_unique<CTween<TweenAnimData>>(static_cast<ITweenTarget<TweenAnimData>&>(*this),
                                                      m_tweenData.m_id);
    // Durations are captured here, one per clip, so later changes to a clip's duration do not
    // reach Play.
    m_clipTimes.clear();
    for (const SpriteAnimData& clip : m_clips)
        m_clipTimes.push_back(std::make_shared<TimeData>(clip.m_duration, 0.0f));
    if (!m_image)
        Platform::Log::Error("Tween \"" + m_tweenData.m_id + "\" on \"" +
                             (go ? go->Path() : std::string("(none)")) +
                             "\" is refused: the object has no Image");
    else if (m_clips.empty())
        Platform::Log::Error("Tween \"" + m_tweenData.m_id + "\" on \"" + go->Path() +
                             "\" is refused: it has no clips");
}

void TweenSpriteAnim::Play() {
    if (!m_tween) return;
    // Play reuses the node storage, and every node is initialised again from 0 to 1.
    m_nodes.resize(m_clipTimes.size());
    for (std::size_t i = 0; i < m_clipTimes.size(); ++i)
        m_nodes[i].Init(TweenValues{0.0f}, TweenValues{1.0f},
                        TweenData(TweenType::To, Easing::Linear, m_clipTimes[i]));
    // No clip has index -1, so the first update always applies its sprite and size, even when it
    // is the clip shown last time.
    m_shownClip = -1;
    // With no image or no clips nothing plays (CTween refuses a dead target or no nodes).
    m_tween->Play(m_nodes, m_loopData);
}

void TweenSpriteAnim::Replay() {
    Stop();
    Play();
}

void TweenSpriteAnim::Stop() {
    if (m_tween) m_tween->Stop();
}

void TweenSpriteAnim::FastForward() {
    if (m_tween) m_tween->FastForward();
}

TweenAnimData& TweenSpriteAnim::GetTargetData(TweenAnimData& data) {
    data.TargetData() = {0.0f};
    return data;
}

void TweenSpriteAnim::SetTargetData(const TweenAnimData& data) {
    const int i = data.CurIdx();
    if (i < 0 || i >= static_cast<int>(m_clips.size()) || !m_image) return;
    // Sprite and size only change with the frame: looking up a sprite's size costs a string.
    if (i != m_shownClip) ShowClip(i);
    // Positions are optional per clip: with three clips and two positions, the third clip stays
    // where the second one put it.
    if (i < static_cast<int>(m_clipPositions.size()))
        m_image->Object().Rect().SetAnchoredPosition(m_clipPositions[static_cast<std::size_t>(i)]);
}

// Expects a valid index and a live image, both checked by SetTargetData.
void TweenSpriteAnim::ShowClip(int index) {
    Platform::Image* image = m_image.Get();
    const SpriteAnimData& clip = m_clips[static_cast<std::size_t>(index)];
    m_shownClip = index;
    if (image->Sprite() != clip.m_sprite) image->SetSprite(clip.m_sprite);
    if (clip.m_maxSize > 0.0f) {
        // Measuring starts from the sprite's native size, so the previous clip's shrinking does
        // not carry over. The limit applies to the longer side and keeps proportions: 200 by 100
        // with a limit of 50 is scaled by 0.25 to 50 by 25. Smaller sprites are not enlarged.
        image->SetNativeSize();
        Platform::LayoutRect& rect = image->Object().Rect();
        const Platform::Vector2 size = rect.SizeDelta();
        const float larger = std::max(size.x, size.y);
        if (larger > clip.m_maxSize) rect.SetSizeDelta(size * (clip.m_maxSize / larger));
    }
}

}  // namespace Velmora::Tween
