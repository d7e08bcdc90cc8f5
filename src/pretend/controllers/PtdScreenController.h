#pragma once
#include "core/ISceneController.h"
#include "platform/Behaviour.h"
#include "platform/CanvasScaler.h"
#include "platform/Handle.h"
#include "platform/LayoutRectRef.h"
#include "platform/RectMask.h"

namespace Velmora::Pretend {

// Adapts the play area to the screen's shape when the scene starts: on screens no taller
// than 1.5 times their width the canvas scaler switches mode and the main group widens.
class PtdScreenController : public Platform::Behaviour, public Core::ISceneController {
public:
    // Screens taller than this (height over width) keep the authored layout.
    static constexpr float TallScreenRatio = 1.5f;
    static constexpr float WideGroupScaleX = 1.11f;

    Platform::Handle<Platform::CanvasScaler> m_mainUiScaler;
    Platform::ScreenMatchMode m_screenModeIphoneX = Platform::ScreenMatchMode::Expand;
    Platform::Handle<Platform::RectMask> m_mainMask;
    Platform::LayoutRectRef m_gameMainGroup;

    template <class V>
    void Fields(V& v) {
        v("m_mainUiScaler", m_mainUiScaler);
        v("m_screenModeIphoneX", m_screenModeIphoneX);
        v("m_mainMask", m_mainMask);
        v("m_gameMainGroup", m_gameMainGroup);
    }

    void InitSceneController(Core::ISceneStarter& sceneStarter) override;
    void StartSceneController(Core::ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;
};

}  // namespace Velmora::Pretend
