/*
 * Keeps a pool of scene objects whose released state is mirrored in the owner's save data.
 * InitComponent must run first, since it builds the save key and prunes the list that the other
 * methods walk. A matching event then goes to ReleaseItem, which marks an item and saves its
 * object id; UpdateComponent undoes both once the object is flagged destroyed. OnLoaded replays
 * the saved ids onto the items.
 */
#include "pretend/components/PtdPoolable.h"

#include <cstddef>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"
#include "pretend/persistence/SaveKeys.h"
#include "util/StringExt.h"

namespace Velmora::Pretend {

void PtdPoolable::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_saveKey = std::string(SaveKeys::PoolableRelease) + ComponentId();

    // An item without an object, or an object listed twice, would be handed out as nothing or
    // twice at once: such entries are left out of the pool.
    std::vector<PoolItemData> items;
    items.reserve(m_items.size());
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        PtdObject* item = m_items[i].m_item.Get();
        if (!item) {
            Platform::Log::Warning(Object().LogPrefix() + "PtdPoolable item " + std::to_string(i) +
                                   " names no object (m_item); it is left out of the pool");
            continue;
        }
        bool listed = false;
        // Compared with the entries already kept, so the first listing wins: A, B, A becomes A, B.
        for (const PoolItemData& kept : items) listed = listed || kept.m_item.Get() == item;
        if (listed) {
            Platform::Log::Warning(Object().LogPrefix() + "PtdPoolable lists " + item->Object().Path() +
                                   " again at item " + std::to_string(i) + "; it is in the pool once");
            continue;
        }
        items.push_back(m_items[i]);
    }
    m_items = std::move(items);

    for (PoolItemData& item : m_items) {
        item.InitPoolItem();
        item.m_item.Get()->Object().SetActive(m_showOnStart);
    }
}

bool PtdPoolable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    // One event hands out at most one item, even when several filters match it.
    for (const PoolableEv& filter : m_poolEvs) {
        if (!filter.Matches(ev, scope, false)) continue;
        ReleaseItem();
        return true;
    }
    return false;
}

// Walks the list from the front on each call, so an item that was taken back is offered again
// before later ones.
void PtdPoolable::ReleaseItem() {
    for (PoolItemData& item : m_items) {
        if (item.IsReleased()) continue;
        PtdObject* object = item.m_item.Get();
        if (!object) continue;
        item.Release();
        // Saved before the event goes out: a reaction may leave the scene, which saves.
        if (PtdObject* owner = Owner()) owner->ObjectData().AddPairWithValue(m_saveKey, object->ObjectId());
        BroadcastEvent(item.m_onReleaseEv);
        return;
    }
    // Reached only when no entry is both unreleased and still backed by an object.
    if (m_hasRunOutEv) BroadcastEvent(m_runOutEv);
}

void PtdPoolable::UpdateComponent(float /*dt*/) {
    for (PoolItemData& item : m_items) {
        PtdObject* object = item.m_item.Get();
        // Both states are needed: an object destroyed while still in the pool is not taken back
        // here.
        if (!object || !object->IsDestroyed() || !item.IsReleased()) continue;
        // If the flag stayed set, the next release of this item would be undone by the following
        // update.
        object->SetIsDestroyed(false);
        item.Retain(m_showOnStart);
        // The pair goes before the event, so a reaction to m_retainEv finds the save data already
        // up to date.
        if (PtdObject* owner = Owner())
            owner->ObjectData().RemovePairWithValue(m_saveKey, object->ObjectId());
        if (m_hasRetainEv) BroadcastEvent(m_retainEv);
    }
}

void PtdPoolable::OnLoaded() {
    PtdComponentActive::OnLoaded();
    PtdObject* owner = Owner();
    if (!owner) return;
    SaveObjectData& data = owner->ObjectData();
    for (const std::string& id : data.GetStrings(m_saveKey)) {
        bool found = false;
        for (PoolItemData& item : m_items) {
            const PtdObject* object = item.m_item.Get();
            if (item.IsReleased() || !object || !StringExt::IsEqual(object->ObjectId(), id)) continue;
            // Only the state is restored: m_onReleaseEv is not sent again for an item that was out
            // when the game was saved.
            item.Release();
            found = true;
        }
        if (found) continue;
        // Gone from the pool since the save, or saved twice: the pair would keep nothing out.
        Platform::Log::Warning(Object().LogPrefix() + "PtdPoolable saved a released item " + id +
                               " that is not in its pool; the saved pair is dropped");
        data.RemovePairWithValue(m_saveKey, id);
    }
}

}  // namespace Velmora::Pretend
