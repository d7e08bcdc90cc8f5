/*
 * Shows one picture out of a table ordered by key and value, and switches it as events arrive.
 * InitComponent builds m_collections, a lookup of pointers into m_keyData, which must therefore
 * not be changed afterwards. OnReceiveEvent sets m_key or m_value, saves it and calls Render, or
 * starts an animation through the pictures of the current key. That animation runs on m_animTween,
 * which UpdateComponent advances and which shows its pictures through SetTargetData. OnLoaded
 * brings back the saved choices.
 */
#include "pretend/components/PtdArrayable.h"

#include <algorithm>
#include <string>

#include "platform/LayoutRect.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"
#include "pretend/persistence/SaveKeys.h"

namespace Velmora::Pretend {

void PtdArrayable::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    // The component id in the save keys keeps components with different ids apart within the same
    // save data.
    m_keySaveKey = std::string(SaveKeys::ArrayableKey) + ComponentId();
    m_valueSaveKey = std::string(SaveKeys::ArrayableValue) + ComponentId();
    m_selectSaveKey = std::string(SaveKeys::ArrayableSelectKey) + ComponentId();
    m_key = m_defaultKeyId;
    m_value = m_defaultValueId;
    m_curValueData = nullptr;

    // Ids are looked up exactly, as the select records compare them.
    m_collections.clear();
    m_collections.reserve(m_keyData.size());
    for (std::size_t i = 0; i < m_keyData.size(); ++i) {
        const ArrayImageData& entry = m_keyData[i];
        if (FindCollection(entry.m_id)) {
            Platform::Log::Warning(Object().LogPrefix("PtdArrayable") + "m_keyData " + std::to_string(i) +
                                   ": key \"" + entry.m_id +
                                   "\" is given twice; the first entry with it is used");
            continue;
        }
        Collection& collection = m_collections.emplace_back();
        collection.entry = &entry;
        for (std::size_t j = 0; j < entry.m_valueData.size(); ++j) {
            const SpriteData& value = entry.m_valueData[j];
            const bool twice = std::any_of(collection.values.begin(), collection.values.end(),
                                           [&](const SpriteData* seen) { return seen->Id() == value.Id(); });
            if (twice) {
                Platform::Log::Warning(Object().LogPrefix("PtdArrayable") + "m_keyData " + std::to_string(i) +
                                       " (key \"" + entry.m_id + "\"): value \"" + value.Id() +
                                       "\" is given twice; the first picture with it is used");
                continue;
            }
            // Repeated values are left out of the lookup only: an animation walks
            // entry.m_valueData itself and shows them too.
            collection.values.push_back(&value);
        }
    }

    for (std::size_t i = 0; i < m_selectKeyEvs.size(); ++i) ValidateSelect(i, true);

    m_animTimes.clear();
    // One TimeData per receiver, at the same index as in m_animEvs, since PlayAnimation looks it
    // up by that index. A negative duration counts as 0.
    for (const ArrayableAnimEv& receiver : m_animEvs)
        m_animTimes.push_back(std::make_shared<TimeData>(std::max(receiver.m_duration, 0.0f), 0.0f));
    m_animTween = std::make_unique<Tween::CTween<Tween::TweenAnimData>>(
        static_cast<Tween::ITweenTarget<Tween::TweenAnimData>&>(*this), Object().Name());
    m_animFrames = nullptr;

    if (Platform::Image* image = m_target.Get()) {
        // Taken before Render can change the image, as Reinit goes back to these values.
        const Platform::Vector3 scale = image->Object().Rect().LocalScale();
        m_originScale = {scale.x, scale.y};
        m_originAlpha = image->GetColor().a;
    } else {
        Platform::Log::Warning(Object().LogPrefix("PtdArrayable") +
                               "has no target image (m_target); it shows nothing");
    }
    Render(true);
}

const PtdArrayable::Collection* PtdArrayable::FindCollection(const std::string& key) const {
    for (const Collection& c : m_collections)
        if (c.entry->m_id == key) return &c;
    return nullptr;
}

// Holds the record's index within its ids: with 3 ids an index of 5 becomes 2 and -1 becomes 0.
// asAuthored changes just the logging: an empty list is reported at setup and passed over silently
// after a load.
bool PtdArrayable::ValidateSelect(std::size_t position, bool asAuthored) {
    SelectArrayEv& select = m_selectKeyEvs[position];
    const int count = static_cast<int>(select.m_ids.size());
    if (count == 0) {
        if (asAuthored)
            Platform::Log::Error(Object().LogPrefix("PtdArrayable") + "m_selectKeyEvs " +
                                 std::to_string(position) + " has no ids (m_ids); it is skipped");
        return false;
    }
    if (select.m_idx >= 0 && select.m_idx < count) return true;
    const int clamped = std::clamp(select.m_idx, 0, count - 1);
    Platform::Log::Warning(Object().LogPrefix("PtdArrayable") + "m_selectKeyEvs " + std::to_string(position) +
                           ": index " + std::to_string(select.m_idx) + (asAuthored ? "" : " after loading") +
                           " is outside its " + std::to_string(count) + " ids; it starts at " +
                           std::to_string(clamped));
    select.m_idx = clamped;
    return true;
}

// An unknown key changes nothing, so the last picture stays and animations keep using the last
// known key's pictures. A known key without the current value also leaves the picture, but still
// becomes the one that animations run through.
void PtdArrayable::Render(bool isInit) {
    const Collection* collection = FindCollection(m_key);
    if (!collection) return;
    Platform::Image* image = m_target.Get();
    for (const SpriteData* value : collection->values) {
        if (value->Id() != m_value) continue;
        if (!image) break;
        image->SetSprite(value->Sprite());
        // At setup only the sprite is set; the authored size and alpha stay.
        if (isInit) break;
        if (m_maxSize > 0.0f) {
            image->SetNativeSize();
            Platform::LayoutRect& rect = image->Object().Rect();
            const Platform::Vector2 size = rect.SizeDelta();
            const float larger = std::max(size.x, size.y);
            // A 400x200 picture with m_maxSize 100 is scaled by 0.25 to 100x50; a smaller one
            // keeps its native size.
            if (larger > m_maxSize) rect.SetSizeDelta(size * (m_maxSize / larger));
        }
        Platform::Color color = image->GetColor();
        color.a = m_onAppearAlpha;
        image->SetColor(color);
        break;
    }
    m_curValueData = &collection->entry->m_valueData;
}

void PtdArrayable::SavePair(const char* key, const std::string& value) {
    if (PtdObject* owner = Owner()) owner->ObjectData().InsertPair(KVData(key, value));
}

bool PtdArrayable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    // The base goes first, so any change it makes to the active state already counts in the test
    // below.
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    // Keys are tried before values, select records and animations, and the first match ends the
    // search, so an event that fits several has one effect.
    if (FirstMatch(m_keyEvs, ev, scope)) {
        m_key = ev.m_eventId;
        SavePair(m_keySaveKey.c_str(), m_key);
        Render(false);
        return true;
    }
    if (FirstMatch(m_valueEvs, ev, scope)) {
        m_value = ev.m_eventId;
        SavePair(m_valueSaveKey.c_str(), m_value);
        Render(false);
        return true;
    }
    for (std::size_t i = 0; i < m_selectKeyEvs.size(); ++i) {
        SelectArrayEv& select = m_selectKeyEvs[i];
        if (select.m_ids.empty() || !select.Matches(ev, scope, false)) continue;
        m_key = select.GetSelected();
        SavePair(m_keySaveKey.c_str(), m_key);
        // The record is saved by its position in m_selectKeyEvs, so reordering that list makes
        // existing saves point at a different record.
        SavePair(m_selectSaveKey.c_str(), std::to_string(i));
        Render(false);
        return true;
    }
    if (m_curValueData) {
        for (std::size_t i = 0; i < m_animEvs.size(); ++i) {
            if (!m_animEvs[i].Matches(ev, scope, false)) continue;
            PlayAnimation(i);
            return true;
        }
    }
    return false;
}

void PtdArrayable::PlayAnimation(std::size_t receiver) {
    // The list is fixed here for the whole run: a key event halfway moves m_curValueData on but
    // leaves the frames alone.
    m_animFrames = m_curValueData;
    // One step 0 -> 1 per picture; the step index says which picture shows.
    m_animNodes.resize(m_animFrames->size());
    for (std::size_t i = 0; i < m_animNodes.size(); ++i)
        m_animNodes[i].Init(
            Tween::TweenValues{0.0f}, Tween::TweenValues{1.0f},
            Tween::TweenData(Tween::TweenType::To, Tween::Easing::Linear, m_animTimes[receiver]));
    // No pictures or no image: nothing plays.
    m_animTween->Play(m_animNodes, Tween::LoopData());
}

void PtdArrayable::UpdateComponent(float dt) {
    // Once the run is over the frames are let go, and SetTargetData ignores calls without them;
    // the last picture shown stays on the image.
    if (m_animTween && m_animTween->IsPlaying() && !m_animTween->UpdateTween(dt)) m_animFrames = nullptr;
}

Tween::TweenAnimData& PtdArrayable::GetTargetData(Tween::TweenAnimData& data) {
    data.TargetData() = {0.0f};
    return data;
}

void PtdArrayable::SetTargetData(const Tween::TweenAnimData& data) {
    Platform::Image* image = m_target.Get();
    if (!image || !m_animFrames) return;
    // The tweened value is not used; the step index alone picks the picture, and an index outside
    // the list shows nothing new.
    const int i = data.CurIdx();
    if (i < 0 || i >= static_cast<int>(m_animFrames->size())) return;
    const std::string& sprite = (*m_animFrames)[static_cast<std::size_t>(i)].Sprite();
    if (image->Sprite() != sprite) image->SetSprite(sprite);
}

void PtdArrayable::Reinit() {
    PtdComponentActive::Reinit();
    Platform::Image* image = m_target.Get();
    if (!image) return;
    Platform::Color color = image->GetColor();
    color.a = m_originAlpha;
    image->SetColor(color);
    Platform::LayoutRect& rect = image->Object().Rect();
    rect.SetLocalScale({m_originScale.x, m_originScale.y, rect.LocalScale().z});
}

void PtdArrayable::OnLoaded() {
    PtdComponentActive::OnLoaded();
    PtdObject* owner = Owner();
    if (!owner) return;
    const SaveObjectData& data = owner->ObjectData();
    std::string saved;
    if (data.TryGetString(m_keySaveKey, saved)) {
        m_key = saved;
        Render(false);
    }
    if (data.TryGetString(m_valueSaveKey, saved)) {
        m_value = saved;
        Render(false);
    }
    // A missing select record is normal for a component whose select events never fired, so it is
    // not logged.
    if (!data.TryGetString(m_selectSaveKey, saved)) return;
    int position = -1;
    // With two records a saved "2" is out of range; the key loaded above stays in force all the
    // same.
    if (!data.TryGetInt(m_selectSaveKey, position) || position < 0 ||
        position >= static_cast<int>(m_selectKeyEvs.size())) {
        Platform::Log::Warning(Object().LogPrefix("PtdArrayable") + "saved select record \"" + saved +
                               "\" is not one of its " + std::to_string(m_selectKeyEvs.size()) +
                               " select records (m_selectKeyEvs); it is ignored");
        return;
    }
    SelectArrayEv& select = m_selectKeyEvs[static_cast<std::size_t>(position)];
    // Brings the record in line with the loaded key; the check after it holds the index in range
    // should it fall outside the ids.
    select.SetSelected(m_key);
    ValidateSelect(static_cast<std::size_t>(position), false);
}

}  // namespace Velmora::Pretend
