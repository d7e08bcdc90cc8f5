/*
 * Enables the mask on every screen, then adapts the canvas scaler and main group on wide ones, all
 * in the init step; the start and update steps do nothing.
 */
#include "pretend/controllers/PtdScreenController.h"

#include "platform/LayoutRect.h"
#include "platform/World.h"

namespace Velmora::Pretend {

void PtdScreenController::InitSceneController(Core::ISceneStarter&) {
    if (Platform::RectMask* mask = m_mainMask.Get()) mask->SetEnabled(true);
    const Platform::World* world = GetWorld();
    if (!world) return;
    const Platform::Vector2 screen = world->ScreenSize();
    // The width test also guards the division. 1080 by 1920 gives 1.78 and returns; 1536 by 2048
    // gives 1.33 and is adapted.
    if (screen.x <= 0.0f || screen.y / screen.x > TallScreenRatio) return;
    if (Platform::CanvasScaler* scaler = m_mainUiScaler.Get()) {
        scaler->matchMode = m_screenModeIphoneX;
        scaler->Refresh();
    }
    if (Platform::LayoutRect* group = m_gameMainGroup.Get()) {
        const Platform::Vector3 scale = group->LocalScale();
        group->SetLocalScale({WideGroupScaleX, 1.0f, scale.z});
    }
}

void PtdScreenController::StartSceneController(Core::ISceneStarter&) {}
void PtdScreenController::UpdateSceneController(float) {}

}  // namespace Velmora::Pretend
