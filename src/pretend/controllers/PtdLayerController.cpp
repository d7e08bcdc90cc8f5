/*
 * Collects layerables as components register, moves the parentless ones under the layer group when
 * the game starts, and afterwards re-layers one object per processed report. A report only stores
 * a handle; the frame update acts on it once the object is out of action, so a newer report
 * replaces one still waiting. Both paths end in the same sort.
 */
#include "pretend/controllers/PtdLayerController.h"

#include <algorithm>
#include <utility>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"

namespace Velmora::Pretend {

PtdLayerController::PtdLayerController(Platform::LayoutRectRef layerGroup)
    : m_layerGroup(std::move(layerGroup)) {}

void PtdLayerController::BeginInteraction(PtdObject&) {}
void PtdLayerController::ProcessInteraction(PtdObject&) {}
void PtdLayerController::OnExitGame() {}

void PtdLayerController::RetainComponent(IComponent& comp) {
    auto* layerable = dynamic_cast<ILayerable*>(&comp);
    if (!layerable) return;
    for (const auto& h : m_layerables)
        if (h.Get() == layerable) return;
    m_layerables.emplace_back(layerable);
}

void PtdLayerController::OnProcessedComponent(IComponent& comp) {
    m_processedComponent.Reset(&comp);
}

void PtdLayerController::OnStartGame() {
    for (const auto& h : m_layerables) {
        ILayerable* layerable = h.Get();
        PtdObject* obj = layerable ? layerable->Owner() : nullptr;
        if (obj && !obj->Parent()) MoveIntoLayerGroup(*obj);
    }
    Sort();
}

void PtdLayerController::UpdateController(float) {
    IComponent* comp = m_processedComponent.Get();
    if (!comp) {
        m_processedComponent.Reset();
        return;
    }
    PtdObject* obj = comp->Owner();
    if (obj && obj->IsInAction()) return;  // waits until it is let go or has settled
    // Cleared before the checks below, so a report about a parented or non-layerable object is
    // dropped instead of being tried again every frame.
    m_processedComponent.Reset();
    if (!obj || obj->Parent()) return;
    if (!obj->ComponentSystem().GetComponent<ILayerable>()) return;
    MoveIntoLayerGroup(*obj);
    Sort();
}

void PtdLayerController::Sort() {
    // Must come first: the loops below dereference the handles without checking them.
    std::erase_if(m_layerables, [](const Platform::Handle<ILayerable>& h) { return !h; });
    // Insertion sort: stable, in place, and the list is nearly sorted after one object moved.
    for (std::size_t i = 1; i < m_layerables.size(); ++i) {
        Platform::Handle<ILayerable> moving = std::move(m_layerables[i]);
        const float pivot = moving->Pivot();
        std::size_t j = i;
        // The strict comparison keeps equal pivots in their order. With pivots 5, 9, 7 the 7
        // passes 9 and stops at 5, giving 5, 7, 9.
        while (j > 0 && m_layerables[j - 1]->Pivot() > pivot) {
            m_layerables[j] = std::move(m_layerables[j - 1]);
            --j;
        }
        m_layerables[j] = std::move(moving);
    }
    for (std::size_t i = m_layerables.size(); i-- > 0;) {
        ILayerable* layerable = m_layerables[i].Get();
        const PtdObject* obj = layerable->Owner();
        if (obj && !obj->Parent()) layerable->SortLayer();
    }
}

void PtdLayerController::MoveIntoLayerGroup(PtdObject& obj) {
    Platform::LayoutRect* group = m_layerGroup.Get();
    Platform::LayoutRect* root = obj.RootTransform();
    if (!group) {
        // Logged once per controller, since each free object comes through here at game start.
        if (!m_reportedNoGroup) {
            m_reportedNoGroup = true;
            Platform::Log::Error("ptd layer controller has no layer group; " + obj.Object().Path() +
                                 " is layered where it is");
        }
        return;
    }
    // The group's own object may be layerable too; it must not become its own parent.
    if (!root || &root->Owner() == &group->Owner()) return;
    root->Owner().SetParent(&group->Owner(), false);
}

}  // namespace Velmora::Pretend
