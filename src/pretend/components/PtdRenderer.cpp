/*
 * Stamps pictures where the player taps, out of a pool that is reused. Between taps a stamp's
 * handle sits in m_renderers while hidden or in m_showings while shown: OnTap takes one through
 * NextStamp and appends it to m_showings, and Flush moves the shown ones back. InitComponent has
 * to run first, because it adds the tap listener, sets the capacity and puts the reference image
 * in as the first stamp.
 */
#include "pretend/components/PtdRenderer.h"

#include <algorithm>

#include "platform/ContentLimits.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/PtdObject.h"
#include "ui/CGestureHandler.h"

namespace Velmora::Pretend {

using Platform::ContentLimits;
using Platform::Image;
using Platform::Log;
using Platform::SceneObject;

void PtdRenderer::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_renderers.clear();
    m_showings.clear();
    // With a capacity of 0 and both lists empty NextStamp returns null, so if the reference is
    // missing and this method returns early, taps do nothing.
    m_capacity = 0;
    m_made = 0;
    if (PtdObject* owner = Owner()) {
        owner->InitGestureHandler();
        if (UI::CGestureHandler* gestures = owner->Gestures()) {
            gestures->SetTappable();
            gestures->OnTapListeners().Add(this, [this](Platform::Vector2 pos) { OnTap(pos); });
            // Kept so that OnDestroy takes the listener off the same object it was added to.
            m_listenedOwner.Reset(owner);
        }
    }
    Image* reference = m_reference.Get();
    if (!reference) {
        Log::Error(Object().LogPrefix("PtdRenderer") + "no m_reference image; taps stamp nothing");
        return;
    }
    if (!m_parentArea)
        Log::Warning(Object().LogPrefix("PtdRenderer") +
                     "no m_parentArea; stamps stay under the parent of the reference image");
    // However long a child taps, the stamps stay within what a scene may hold.
    m_capacity = ContentLimits::CopiesThatFit(reference->Object().SubtreeCount(), ContentLimits::kMaxClones);
    m_renderers.reserve(static_cast<std::size_t>(m_capacity));
    m_showings.reserve(static_cast<std::size_t>(m_capacity));
    reference->Object().SetActive(false);
    // The reference is itself a stamp and counts in m_made: with a capacity of 5, four copies can
    // follow it.
    m_renderers.emplace_back(reference);
    m_made = 1;
}

void PtdRenderer::OnDestroy() {
    // The handler belongs to the object and may outlive this component.
    PtdObject* owner = m_listenedOwner.Get();
    // The listener captures this component, so a tap after its destruction would call into a dead
    // object if the listener stayed.
    if (UI::CGestureHandler* gestures = owner ? owner->Gestures() : nullptr)
        gestures->OnTapListeners().RemoveOwner(this);
    m_listenedOwner.Reset();
}

bool PtdRenderer::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (!FirstMatch(m_flushEvs, ev, scope)) return false;
    Flush();
    return true;
}

void PtdRenderer::Flush() {
    // Newest first, so the oldest stamp ends up at the back of m_renderers, where NextStamp takes
    // from: shown A, B, C are added as C, B, A, and A is used next.
    while (!m_showings.empty()) {
        Image* stamp = m_showings.back().Get();
        m_showings.pop_back();
        if (!stamp) continue;  // gone with its object
        stamp->Object().SetActive(false);
        m_renderers.emplace_back(stamp);
    }
}

Image* PtdRenderer::NextStamp() {
    while (!m_renderers.empty()) {
        Image* stamp = m_renderers.back().Get();
        m_renderers.pop_back();
        if (stamp) return stamp;
    }
    if (m_made < m_capacity) {
        Image* reference = m_reference.Get();
        SceneObject* original = reference ? &reference->Object() : nullptr;
        Platform::World* world = original ? original->GetWorld() : nullptr;
        SceneObject* copy = world ? world->Instantiate(*original, original->Parent()) : nullptr;
        Image* stamp = copy ? copy->GetBehaviour<Image>() : nullptr;
        if (stamp) {
            copy->SetName("renderer");
            ++m_made;
            return stamp;
        }
    }
    // Full: the stamp made longest ago moves to the new place.
    m_showings.erase(std::remove_if(m_showings.begin(), m_showings.end(), [](const auto& h) { return !h; }),
                     m_showings.end());
    // Nothing hidden, nothing new and nothing shown to move, so OnTap drops the tap.
    if (m_showings.empty()) return nullptr;
    Image* oldest = m_showings.front().Get();
    m_showings.erase(m_showings.begin());
    return oldest;
}

void PtdRenderer::OnTap(Platform::Vector2 pos) {
    if (!IsActive()) return;
    Image* stamp = NextStamp();
    if (!stamp) return;
    // Appending keeps m_showings oldest first, which the reuse in NextStamp relies on. At a
    // capacity of 3 with A, B, C shown, the next tap takes A from the front and leaves B, C, A.
    m_showings.emplace_back(stamp);
    SceneObject& o = stamp->Object();
    Platform::LayoutRect& rt = o.Rect();
    rt.SetWorldPosition(pos);
    if (Platform::LayoutRect* area = m_parentArea.Get()) o.SetParent(&area->Owner(), true);
    o.SetAsLastSibling();  // the newest stamp on top
    // Set after the change of parent, so the stamp has scale 1 whatever the move did to it.
    rt.SetLocalScale({1, 1, 1});
    o.SetActive(true);
    if (m_hasRenderedEv) BroadcastEvent(m_onRenderedEv);
}

}  // namespace Velmora::Pretend
