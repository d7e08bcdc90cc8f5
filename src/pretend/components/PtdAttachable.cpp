/*
 * Moves the owner under another object when an attach entry matches, and keeps a trace of it from
 * which the place can be found again. OnReceiveEvent stores the entry's event id under
 * StickToOther in the owner's object data; ProvideData reads that id from a saved record and looks
 * it up in the same m_attachEvs. An id that no longer stands in the list therefore yields no area.
 */
#include "pretend/components/PtdAttachable.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"
#include "pretend/persistence/SaveKeys.h"
#include "util/StringExt.h"

namespace Velmora::Pretend {

bool PtdAttachable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    // The base class gets the event before the active test, so it is told even while this
    // component is inactive.
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    PtdObject* owner = Owner();
    if (!owner) return false;
    for (const AttachEv& entry : m_attachEvs) {
        if (!entry.Matches(ev, scope, false)) continue;
        owner->SetParent(entry.m_parent.Get());
        if (Platform::LayoutRect* area = entry.m_parentArea.Get(); area && owner->RootTransform())
            owner->RootTransform()->Owner().SetParent(&area->Owner(), true);
        else
            Platform::Log::Error(Object().LogPrefix() + "PtdAttachable entry " + entry.m_eventId +
                                 " has no m_parentArea; the object stays where it is");
        owner->ObjectData().RemovePair(SaveKeys::ColliderArea);
        owner->ObjectData().InsertPair(KVData(SaveKeys::StickToOther, entry.m_eventId));
        BroadcastEvent(entry.m_onAttachedEv);
        return true;
    }
    return false;
}

std::optional<ParentAreaData> PtdAttachable::ProvideData(const SaveObjectData& data) {
    const PtdObject* owner = Owner();
    if (!owner || !StringExt::IsEqual(data.id, owner->ObjectId())) return std::nullopt;
    std::string eventId;
    if (!data.TryGetString(SaveKeys::StickToOther, eventId)) return std::nullopt;
    // The first entry with the saved id decides: if it has no parent area the answer is empty, and
    // later entries with that id are not tried.
    for (const AttachEv& entry : m_attachEvs)
        if (StringExt::IsEqual(entry.m_eventId, eventId))
            return entry.m_parentArea ? std::optional<ParentAreaData>(ParentAreaData{entry.m_parentArea.Get()})
                                      : std::nullopt;
    return std::nullopt;
}

}  // namespace Velmora::Pretend
