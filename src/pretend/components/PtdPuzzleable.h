#pragma once
#include <vector>

#include "platform/Handle.h"
#include "pretend/IComponent.h"
#include "pretend/IPuzzleSolveCondition.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/PuzzleableEv.h"

namespace Velmora::Pretend {

// Announces once, while the scene is open, that all its conditions hold. Entries that are
// no condition are skipped; with none left it is solved on its first update.
class PtdPuzzleable : public PtdComponentActive, public IUpdateableComponent {
public:
    std::vector<Platform::Handle<IComponent>> m_puzzleables;
    PuzzleableEv m_onSolvedEv;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_puzzleables", m_puzzleables);
        v("m_onSolvedEv", m_onSolvedEv);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    void UpdateComponent(float dt) override;

    bool HasSolved() const { return m_hasSolved; }
    std::size_t ConditionCount() const { return m_puzzleConditions.size(); }

private:
    std::vector<Platform::Handle<IPuzzleSolveCondition>> m_puzzleConditions;
    bool m_hasSolved = false;
};

}  // namespace Velmora::Pretend
