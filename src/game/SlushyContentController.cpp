#include "game/SlushyContentController.h"

#include <algorithm>

#include "core/GamePersisters.h"
#include "core/ISceneStarter.h"
#include "core/VelEngine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/PtdObject.h"

namespace Oakhaven::Coralbake {

using Velmora::Pretend::BaseReceiverEv;
using Velmora::Pretend::BaseSenderEv;
using Velmora::Pretend::EventScope;

namespace {

// The rest of an id after its first n characters; empty when it is not longer than that.
std::string After(const std::string& id, std::size_t n) { return n < id.size() ? id.substr(n) : std::string(); }

}  // namespace

void SlushyContentController::InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                                            Velmora::Pretend::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_persister = nullptr;
    if (Velmora::Core::VelEngine* engine = sceneStarter.Engine())
        if (auto* persisters = engine->GetSystem<Velmora::Serialization::GamePersisters>())
            m_persister = persisters->GetPersister<SlushyPersister>();
    if (!m_persister)
        Velmora::Platform::Log::Error("slushy content controller on " + Object().Path() +
                                      " found no slushy persister: the cup is not kept");
    if (!m_textureGroup)
        Velmora::Platform::Log::Error("slushy content controller on " + Object().Path() +
                                      " has no m_textureGroup: its layers are not shown");
    m_textureImages.clear();
    m_timer.reset();
    m_isFilling = m_isDrinking = m_isDone = m_isDrinkDone = false;
    m_activeTexture = -1;
    m_lastYPosition = m_bottomY;
    m_lastType.clear();
    m_selectedType.clear();
    m_isRestoredFull = false;
    if (Velmora::Platform::LayoutRect* group = m_textureGroup.Get()) m_groupStart = group->AnchoredPosition();
    LoadContent();
    if (m_onRestoredFullEv.IsSendable() && m_activeTexture >= 0 && m_lastYPosition >= m_topY) {
        m_isDone = true;
        m_isRestoredFull = true;
    }
}

void SlushyContentController::OnStartGame() {
    if (!m_isRestoredFull) return;
    m_isRestoredFull = false;
    BroadcastEvent(m_onRestoredFullEv);
}

void SlushyContentController::LoadContent() {
    if (!m_persister) return;
    const std::vector<SlushyContentData>& content = m_persister->GetContent();
    // A level from a damaged file stays inside the cup: above the brim the cup could never
    // report full, below the bottom the layer would never show.
    for (const SlushyContentData& entry : content)
        CreateNewTexture(entry.m_type, std::clamp(entry.m_y, m_bottomY, m_topY));
    if (!content.empty()) {
        m_lastType = content.back().m_type;
        m_lastYPosition = std::clamp(content.back().m_y, m_bottomY, m_topY);
    }
}

bool SlushyContentController::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (!m_isDone) {
        if (FirstMatch(m_onStopFillEvs, ev, scope)) {
            m_timer.reset();
            if (m_isFilling) SaveContent();
            m_isFilling = false;
            return true;
        }
        if (const BaseReceiverEv* filter = FirstMatch(m_onFillEvs, ev, scope)) {
            m_selectedType = After(ev.m_senderId, filter->m_senderId.size());
            m_timer.emplace(m_fillDelay);
            return true;
        }
    }
    if (!m_isDrinkDone) {
        if (FirstMatch(m_onDrinkStart, ev, scope)) {
            m_isDrinking = true;
            return true;
        }
        if (FirstMatch(m_onDrinkStop, ev, scope)) {
            m_isDrinking = false;
            return true;
        }
    }
    if (FirstMatch(m_onRefill, ev, scope)) {
        m_isDrinkDone = false;
        return true;
    }
    if (FirstMatch(m_onResetFill, ev, scope)) {
        if (m_persister) m_persister->ResetData();
        if (m_isClearOnReset) ClearContent();
        return true;
    }
    return false;
}

void SlushyContentController::UpdateComponent(float dt) {
    if (m_timer && !m_timer->UpdateTimer(dt)) {
        m_timer.reset();
        Fill();
    }
    if (m_isFilling) {
        m_lastYPosition += m_fillSpeed * dt;
        if (m_lastYPosition > m_topY) {
            m_lastYPosition = m_topY;
            m_isFilling = false;
            m_isDone = true;
            SaveContent();
            SetActiveLevel();
            BroadcastEvent(m_onDoneFillEvs);
        } else {
            SetActiveLevel();
        }
    }
    if (m_isDrinking) {
        if (Velmora::Platform::LayoutRect* group = m_textureGroup.Get()) {
            Velmora::Platform::Vector2 pos = group->AnchoredPosition();
            pos.y -= 2.0f * m_fillSpeed * dt;
            const bool drunk = pos.y < m_bottomY;
            if (drunk) pos.y = m_bottomY;
            group->SetAnchoredPosition(pos);
            if (drunk) {
                m_isDrinking = false;
                m_isDrinkDone = true;
                BroadcastEvent(m_onDrinkDoneEv);
            }
        } else {
            // Nothing to move: the drink is over at once rather than never.
            m_isDrinking = false;
            m_isDrinkDone = true;
            BroadcastEvent(m_onDrinkDoneEv);
        }
    }
}

void SlushyContentController::ClearContent() {
    for (const auto& handle : m_textureImages) {
        Velmora::Platform::Image* image = handle.Get();
        if (!image) continue;
        // Hidden at once: the object itself goes at the end of the frame, after drawing.
        image->Object().SetActive(false);
        image->Object().Destroy();
    }
    m_textureImages.clear();
    m_timer.reset();
    m_isFilling = m_isDrinking = m_isDone = m_isDrinkDone = false;
    m_isRestoredFull = false;
    m_activeTexture = -1;
    m_lastYPosition = m_bottomY;
    m_lastType.clear();
    if (Velmora::Platform::LayoutRect* group = m_textureGroup.Get()) group->SetAnchoredPosition(m_groupStart);
}

void SlushyContentController::Fill() {
    const bool wasFilling = m_isFilling;
    m_isFilling = true;
    if (m_activeTexture >= 0 && m_lastType == m_selectedType) return;
    // A cup rebuilt full to the top has no room for another flavour: a new layer would have no
    // height and would pile up visit after visit. The pour only reports the cup full again.
    if (m_activeTexture >= 0 && m_lastYPosition >= m_topY) return;
    // A change of flavour in mid-pour: the layer being poured keeps the level it reached,
    // which no stop event will store now.
    if (wasFilling && m_activeTexture >= 0) SaveContent();
    m_lastType = m_selectedType;
    CreateNewTexture(m_selectedType, m_lastYPosition);
}

void SlushyContentController::SaveContent() {
    if (m_persister) m_persister->SaveContent(m_activeTexture, m_lastType, m_lastYPosition);
}

void SlushyContentController::SetActiveLevel() {
    if (m_activeTexture < 0 || static_cast<std::size_t>(m_activeTexture) >= m_textureImages.size()) return;
    Velmora::Platform::Image* image = m_textureImages[static_cast<std::size_t>(m_activeTexture)].Get();
    if (!image) return;
    Velmora::Platform::LayoutRect& rect = image->Object().Rect();
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, m_lastYPosition});
}

const TextureMapping* SlushyContentController::FindMapping(const std::string& key) const {
    for (const TextureMapping& mapping : m_texturesMapping)
        if (mapping.m_key == key) return &mapping;
    return nullptr;
}

const std::string* SlushyContentController::GetTexture(const std::string& key) const {
    const TextureMapping* mapping = FindMapping(key);
    return mapping ? &mapping->m_sprite : nullptr;
}

void SlushyContentController::CreateNewTexture(const std::string& type, float y) {
    Velmora::Platform::LayoutRect* group = m_textureGroup.Get();
    Velmora::Platform::World* world = Object().GetWorld();
    if (!group || !world) {
        // Keeps the image list in step with the record's layer indices.
        m_textureImages.emplace_back();
        m_activeTexture = static_cast<int>(m_textureImages.size()) - 1;
        return;
    }
    Velmora::Platform::SceneObject* fill = world->CreateObject("fill", &group->Owner());
    fill->SetAsFirstSibling();  // behind every earlier layer
    auto* image = fill->AddBehaviour<Velmora::Platform::Image>();
    const TextureMapping* mapping = FindMapping(type);
    Velmora::Platform::LayoutRect& rect = fill->Rect();
    if (mapping) {
        image->SetSprite(mapping->m_sprite);
        image->SetColor(mapping->m_color);
        image->SetNativeSize();
    } else {
        // Without a sprite the image would draw a plain block; a layer of no size draws nothing.
        rect.SetSizeDelta({0, 0});
    }
    image->SetRaycastTarget(false);
    rect.SetAnchoredPosition({0, y});
    rect.SetLocalScale({1, 1, 1});
    m_textureImages.emplace_back(image);
    m_activeTexture = static_cast<int>(m_textureImages.size()) - 1;
}

}  // namespace Oakhaven::Coralbake
