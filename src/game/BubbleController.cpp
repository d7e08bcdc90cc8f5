/*
 * Builds a fixed pool of bubbles from one template and releases them one at a time on a random
 * timer. InitBubbles has to come first, since it fills the pool and sets up the random generator;
 * StartBubbles then draws the first wait, and UpdateBubbles releases and steps bubbles. The
 * component callbacks lead to these three methods, which another driver can also call directly.
 * There is no free list: a bubble counts as waiting while it is inactive.
 */
#include "game/BubbleController.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/Bubble.h"
#include "platform/ContentLimits.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "util/MathExtensions.h"

namespace Oakhaven::Coralbake {

using Velmora::Platform::ContentLimits;
using Velmora::Platform::Log;
using Velmora::Platform::SceneObject;

void BubbleController::OnFieldsRead(const Velmora::Platform::ReadContext& ctx, const std::string& path) {
    if (m_total <= ContentLimits::kMaxPoolItems) return;
    ctx.Error(path + "/m_total", std::to_string(m_total) + " bubbles is more than the " +
                                     std::to_string(ContentLimits::kMaxPoolItems) +
                                     " a pool may hold; it holds " +
                                     std::to_string(ContentLimits::kMaxPoolItems));
    m_total = ContentLimits::kMaxPoolItems;
}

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
    // While the controller is inactive, the release timer and the bubbles already in the air both
    // stand still.
    if (IsActive()) UpdateBubbles(dt);
}

void BubbleController::InitBubbles() {
    // A controller listed by a BubbleMenu inside a play scene would be built twice.
    if (m_initialised) return;
    // Set before the checks below, so a setup that fails one of them is not tried again on a
    // second call.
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

    // A pool set up in code meets the same limits as one read from a scene file.
    int total = m_total;
    if (total > ContentLimits::kMaxPoolItems) {
        Log::Error(where + "m_total is " + std::to_string(total) + ", more than the " +
                   std::to_string(ContentLimits::kMaxPoolItems) + " a pool may hold; it holds " +
                   std::to_string(ContentLimits::kMaxPoolItems));
        total = ContentLimits::kMaxPoolItems;
    }
    const std::uint64_t each = original->SubtreeCount();
    // The cap above counts bubbles, this one counts scene objects: 10 bubbles of 3 objects each
    // come to 30.
    if (const int fits = ContentLimits::CopiesThatFit(each, total); fits != total) {
        Log::Error(where + std::to_string(total) + " bubbles of " + std::to_string(each) +
                   " objects each would make more than " + std::to_string(ContentLimits::kMaxSceneObjects) +
                   " objects; the pool holds " + std::to_string(fits));
        total = fits;
    }
    // Written back so that the field gives the real pool size after a cut.
    m_total = total;

    Velmora::Platform::LayoutRect* area = m_area.Get();
    m_bubbles.reserve(static_cast<std::size_t>(total));
    for (int i = 0; i < total; ++i) {
        // The template itself becomes bubble0, so a total of 5 makes only 4 copies. They are taken
        // after the first pass has renamed, reparented and initialised the template.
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
    // False means the wait is over. One call releases at most one bubble, however large dt is, and
    // the loop below steps that bubble with the same dt.
    if (!m_timer.UpdateTimer(dt)) {
        ShowBubble();
        // Draws 2 to 39 tenths, so 0.2 to 3.9 seconds. The wait is redrawn even when no bubble was
        // free, which puts off the next try.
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
        // A slot whose bubble is gone is passed over, so the pool shrinks instead of failing.
        if (bubble && !bubble->IsActive()) return static_cast<int>(i);
    }
    return -1;
}

float BubbleController::DrawInterval(int minTenths, int maxTenths) {
    return static_cast<float>(m_rand.Range(minTenths, maxTenths)) * 0.1f;
}

}  // namespace Oakhaven::Coralbake
