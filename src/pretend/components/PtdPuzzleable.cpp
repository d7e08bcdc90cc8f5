/*
 * Polls a set of conditions until all hold in the same update, then sends one event. InitComponent
 * sorts the authored components into usable conditions, and UpdateComponent asks those on each
 * call until m_hasSolved ends the polling.
 */
#include "pretend/components/PtdPuzzleable.h"

#include <string>

#include "platform/Behaviour.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace Velmora::Pretend {

void PtdPuzzleable::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    // Starting from a clean state keeps a repeated init from listing conditions twice.
    m_hasSolved = false;
    m_puzzleConditions.clear();
    for (std::size_t i = 0; i < m_puzzleables.size(); ++i) {
        IComponent* component = m_puzzleables[i].Get();
        if (!component) {
            Platform::Log::Error(Object().LogPrefix("PtdPuzzleable") + "m_puzzleables " + std::to_string(i) +
                                 " names no component; it is skipped");
            continue;
        }
        // The handles are typed as plain components, so whether one can act as a condition is only
        // known at run time.
        auto* condition = dynamic_cast<IPuzzleSolveCondition*>(component);
        if (!condition) {
            const auto* behaviour = dynamic_cast<const Platform::Behaviour*>(component);
            Platform::Log::Error(Object().LogPrefix("PtdPuzzleable") + "m_puzzleables " + std::to_string(i) +
                                 (behaviour ? " (on " + behaviour->Object().Path() + ")" : std::string()) +
                                 " is not a puzzle condition; it is skipped");
            continue;
        }
        m_puzzleConditions.emplace_back(condition);
    }
}

void PtdPuzzleable::UpdateComponent(float) {
    if (m_hasSolved) return;
    for (const auto& handle : m_puzzleConditions) {
        // A condition whose object is gone no longer holds the puzzle back.
        const IPuzzleSolveCondition* condition = handle.Get();
        // The first unsolved condition ends this update; earlier answers are not remembered and
        // are asked for again next time.
        if (condition && !condition->HasSolved()) return;
    }
    // Set before the broadcast, so a reaction that asks HasSolved already gets true.
    m_hasSolved = true;
    BroadcastEvent(m_onSolvedEv);
}

}  // namespace Velmora::Pretend
