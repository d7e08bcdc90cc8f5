/*
 * Passes a scene's init, start and update calls on to the listed bubble controllers, in list
 * order. Handles are resolved anew on each call, so a controller that has gone is skipped.
 */
#include "game/BubbleMenu.h"

#include <string>

#include "game/BubbleController.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace Oakhaven::Coralbake {

void BubbleMenu::InitSceneController(Velmora::Core::ISceneStarter&) {
    for (std::size_t i = 0; i < m_bubbles.size(); ++i) {
        // Only this step reports an empty entry, by its index; starting and updating pass over it
        // silently.
        if (BubbleController* controller = m_bubbles[i].Get()) controller->InitBubbles();
        else
            Velmora::Platform::Log::Error(Object().LogPrefix("BubbleMenu") + "m_bubbles/" +
                                          std::to_string(i) + " is not a BubbleController");
    }
}

void BubbleMenu::StartSceneController(Velmora::Core::ISceneStarter&) {
    for (const auto& handle : m_bubbles)
        if (BubbleController* controller = handle.Get()) controller->StartBubbles();
}

void BubbleMenu::UpdateSceneController(float dt) {
    for (const auto& handle : m_bubbles)
        if (BubbleController* controller = handle.Get()) controller->UpdateBubbles(dt);
}

}  // namespace Oakhaven::Coralbake
