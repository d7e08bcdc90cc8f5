/*
 * Carries an object through a fall, a landing and a possible bounce by moving its root rectangle.
 * While it falls, OnFalling builds up m_speed; SetBeganLanded then turns that speed into a bounce
 * or a push back onto the canvas, and HasGrounded plays this out frame by frame until it returns
 * true. Speed is positive downwards while y grows upwards, hence the minus signs where the two
 * meet.
 */
#include "pretend/components/PtdGravityable.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"
#include "util/LayoutRectExt.h"

namespace Velmora::Pretend {

using Platform::Vector2;

void PtdGravityable::InitComponent(Core::ISceneStarter&, IGameController&) {
    m_groundArea = Platform::LayoutRectRef(GroundedArea() ? &GroundedArea()->Owner() : nullptr);
    if (m_useOtherArea) {
        // Built once: initialising again keeps the area made the first time.
        if (!m_otherAreaBuilt) {
            // Set before Generate, so an area that cannot be made is not tried again and the
            // object's own root stays in use.
            m_otherAreaBuilt = true;
            if (std::optional<ColliderData> area = m_otherArea.Generate()) m_builtArea = area->m_area;
        }
        if (m_builtArea) m_groundArea = m_builtArea;
    }
    m_speed = m_initialSpeed;
}

Platform::LayoutRect* PtdGravityable::GroundedArea() const {
    const PtdObject* owner = Owner();
    return owner ? owner->RootTransform() : nullptr;
}

Platform::Rect PtdGravityable::GroundBound() const {
    const Platform::LayoutRect* area = m_groundArea.Get();
    return area ? LayoutRectExt::RectAgainstRoot(*area) : Platform::Rect{};
}

void PtdGravityable::SetShouldFall(bool shouldFall) {
    m_shouldFall = shouldFall;
    if (shouldFall) return;
    // The next fall starts from the initial speed, not from what the last one left behind.
    m_speed = m_initialSpeed;
    m_beganLanded = false;
}

void PtdGravityable::OnFalling(float dt) {
    Platform::LayoutRect* root = GroundedArea();
    if (!root) return;
    m_speed += m_gravitySpeed;
    LayoutRectExt::AddPosY(*root, -m_speed * dt);
}

void PtdGravityable::SetBeganLanded(bool beganLanded) {
    m_beganLanded = beganLanded;
    Platform::LayoutRect* root = GroundedArea();
    if (!root) return;
    if (LayoutRectExt::IsOutOfHeight(*root, Vector2{0.0f, -m_minDistanceFromBottom})) {
        // Beyond the canvas: pushed back up to rest just above its bottom.
        m_shouldBounce = true;
        m_posY = LayoutRectExt::AnchoredPosFromRoot(*root, Vector2{0.0f, -1.0f}, Vector2{0.0f, m_minDistanceFromBottom}).y;
        // The push grows with the distance to climb but is at least 500 upwards: 100 units give
        // -700, while 40 would give -280 and become -500.
        m_speed = std::min((m_posY - LayoutRectExt::Y(*root)) * -7.0f, -m_minSpeedToPushUp);
    } else if (beganLanded && m_speed >= m_minSpeedToBounce) {
        m_shouldBounce = true;
        m_speed = m_speed / -3.0f;
        m_posY = LayoutRectExt::Y(*root);
    }
}

bool PtdGravityable::HasGrounded(float dt) {
    Platform::LayoutRect* root = GroundedArea();
    if (!root) return true;
    const bool wasBouncing = m_shouldBounce;
    if (m_shouldBounce) {
        m_speed += m_gravitySpeed;
        float y = LayoutRectExt::Y(*root) - m_speed * dt;
        // Settles on the way down only; on the way up y may still be below m_posY, as it is at the
        // start of a push-up.
        if (m_speed > 0.0f && y <= m_posY) {
            y = m_posY;
            m_speed = 0.0f;
            m_shouldBounce = false;
        }
        LayoutRectExt::SetY(*root, y);
    }
    // Sideways return runs alongside a bounce and holds back the landing until the object is
    // within the width again.
    if (LayoutRectExt::IsOutOfWidth(*root)) {
        const float x = LayoutRectExt::X(*root);
        const float towardsCentre = x > 0.0f ? -1.0f : (x < 0.0f ? 1.0f : 0.0f);
        LayoutRectExt::AddPosX(*root, towardsCentre * m_backSpeed * dt);
        return false;
    }
    // A bounce settles first; the landing completes on the following frame.
    return !wasBouncing;
}

}  // namespace Velmora::Pretend
