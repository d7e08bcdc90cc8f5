#include "game/BubbleController.h"

#include <string>

#include "game/Bubble.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "util/MathExtensions.h"

namespace Oakhaven::Coralbake {

using Velmora::Platform::Log;
using Velmora::Platform::SceneObject;

void BubbleController::InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                                     Velmora::Pretend::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    InitBubbles();
}

void BubbleController::OnStartGame() { StartBubbles(); }

bool BubbleController::OnReceiveEvent(const Velmora::Pretend::BaseSenderEv& ev, Velmora::Pretend::EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    return false;
}

void BubbleController::UpdateComponent(float dt) {
    if (IsActive()) UpdateBubbles(dt);
}

void BubbleController::InitBubbles() {
    // A controller listed by a BubbleMenu inside a play scene would be built twice.
    if (m_initialised) return;
    m_initialised = true;
    m_rand = Velmora::MathExtensions::GetRandom();

    const std::string where = Object().LogPrefix("BubbleController");
    SceneObject* original = m_template.Get();
    if (!original) {
        if (m_total > 0) Log::Error(where + "m_template is not set, no bubbles");
        return;
    }
    if (!original->GetBehaviour<Bubble>()) {
        Log::Error(where + "m_template " + original->Name() + " has no Bubble, no bubbles");
        return;
    }
    if (!m_area) Log::Error(where + "m_area is not set, the bubbles start at the centre");
    if (m_total <= 0) {
        Log::Warning(where + "m_total is " + std::to_string(m_total) + ", no bubbles");
        return;
    }

    Velmora::Platform::LayoutRect* area = m_area.Get();
    m_bubbles.reserve(static_cast<std::size_t>(m_total));
    for (int i = 0; i < m_total; ++i) {
        SceneObject* bubbleObject = i == 0 ? original : Object().GetWorld()->Instantiate(*original, &Object());
        bubbleObject->SetName("bubble" + std::to_string(i));
        bubbleObject->SetParent(&Object(), false);
        Bubble* bubble = bubbleObject->GetBehaviour<Bubble>();
        bubble->InitBubble(area);
        m_bubbles.emplace_back(bubble);
    }
}

void BubbleController::StartBubbles() { m_timer = Velmora::Chrono::Timer(DrawInterval(1, 4)); }

void BubbleController::UpdateBubbles(float dt) {
    if (!m_timer.UpdateTimer(dt)) {
        ShowBubble();
        m_timer = Velmora::Chrono::Timer(DrawInterval(2, 40));
    }
    for (const auto& handle : m_bubbles)
        if (Bubble* bubble = handle.Get()) bubble->UpdateBubble(dt);
}

void BubbleController::ShowBubble() {
    const int index = GetBubbleIndex();
    if (index < 0) return;
    if (Bubble* bubble = m_bubbles[static_cast<std::size_t>(index)].Get()) bubble->Object().SetActive(true);
}

int BubbleController::GetBubbleIndex() const {
    for (std::size_t i = 0; i < m_bubbles.size(); ++i) {
        const Bubble* bubble = m_bubbles[i].Get();
        if (bubble && !bubble->IsActive()) return static_cast<int>(i);
    }
    return -1;
}

float BubbleController::DrawInterval(int minTenths, int maxTenths) {
    return static_cast<float>(m_rand.Range(minTenths, maxTenths)) * 0.1f;
}

}  // namespace Oakhaven::Coralbake
