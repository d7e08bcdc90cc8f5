/*
 * Registers the picture table, step sequence and puzzle components and attaches content checks to
 * them and to the records inside a picture table. Each check reads one component or record and
 * tells NameCheck about entries that would be skipped, shadowed or out of range, naming the entry
 * by its zero-based index. The checks take their component as const and go on after a bad entry,
 * so one run can report several.
 */
#include "pretend/components/SequenceTypes.h"

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "pretend/PtdObject.h"
#include "pretend/PtdTweenIdCheck.h"
#include "pretend/components/ArrayImageData.h"
#include "pretend/components/PtdArrayable.h"
#include "pretend/components/PtdPuzzleable.h"
#include "pretend/components/PtdSequential.h"
#include "util/SpriteData.h"

namespace Velmora::Pretend {

namespace {

using Platform::NameCheck;

// Looks only at the table's own keys, select events and animation events. The values inside a key
// and their sprites have separate checks, CheckValues and CheckSprite.
void CheckArrayable(const PtdArrayable& component, NameCheck& check) {
    const std::vector<ArrayImageData>& keys = component.m_keyData;
    for (std::size_t i = 0; i < keys.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (keys[j].m_id == keys[i].m_id) {
                // With keys "a", "b", "a", entry 2 matches entry 0 and is reported. The break
                // limits each entry to one report, even when several earlier entries share its id.
                check.Invalid("m_keyData", "entry " + std::to_string(i) + ": key \"" + keys[i].m_id +
                                               "\" is given twice; the first entry with it is used");
                break;
            }
    for (std::size_t i = 0; i < component.m_selectKeyEvs.size(); ++i) {
        const SelectArrayEv& select = component.m_selectKeyEvs[i];
        const int count = static_cast<int>(select.m_ids.size());
        // Emptiness is tested first because with a count of 0 every index would also fail the
        // range test, and the message about the index would hide the real cause.
        if (count == 0)
            check.Invalid("m_selectKeyEvs",
                          "entry " + std::to_string(i) + " has no ids (m_ids); it is skipped");
        else if (select.m_idx < 0 || select.m_idx >= count)
            check.Invalid("m_selectKeyEvs", "entry " + std::to_string(i) + ": index " +
                                                std::to_string(select.m_idx) + " is outside its " +
                                                std::to_string(count) + " ids");
    }
    for (std::size_t i = 0; i < component.m_animEvs.size(); ++i)
        if (component.m_animEvs[i].m_duration < 0.0f)
            check.Invalid("m_animEvs", "entry " + std::to_string(i) + ": m_duration is below zero");
}

void CheckValues(const ArrayImageData& entry, NameCheck& check) {
    const std::vector<SpriteData>& values = entry.m_valueData;
    for (std::size_t i = 0; i < values.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (values[j].Id() == values[i].Id()) {
                // Ids only have to differ within one key, since the comparison stays inside this
                // entry's m_valueData.
                check.Invalid("m_valueData", "entry " + std::to_string(i) + ": value \"" + values[i].Id() +
                                                 "\" is given twice; the first picture with it is used");
                break;
            }
}

void CheckSprite(const SpriteData& data, NameCheck& check) {
    check.Sprite("m_sprite", data.Sprite());
}

// Each step plays the tweens on its own object.
void CheckSequential(const PtdSequential& component, NameCheck& check) {
    for (std::size_t i = 0; i < component.m_sequences.size(); ++i) {
        const PtdObject* step = component.m_sequences[i].Get();
        // An empty slot has no object to look up tween ids on, so it is passed over without a
        // report.
        if (!step) continue;
        // Both ids are looked up on the step's object rather than on the one holding the sequence,
        // so a single id has to fit each step.
        PtdTweenIdCheck::OnObject(check, "m_startTweenId", component.m_startTweenId, step->Object());
        PtdTweenIdCheck::OnObject(check, "m_doneTweenId", component.m_doneTweenId, step->Object());
    }
}

void CheckPuzzleable(const PtdPuzzleable& component, NameCheck& check) {
    for (std::size_t i = 0; i < component.m_puzzleables.size(); ++i) {
        const IComponent* entry = component.m_puzzleables[i].Get();
        // The handle accepts any component, so the cast finds those that are not puzzle
        // conditions. An empty handle is not reported.
        if (entry && !dynamic_cast<const IPuzzleSolveCondition*>(entry))
            check.Invalid("m_puzzleables",
                          "entry " + std::to_string(i) + " is not a puzzle condition; it is skipped");
    }
}

}  // namespace

void RegisterSequenceTypes(Platform::TypeRegistry& r) {
    r.Register<PtdArrayable>("PtdArrayable");
    r.Register<PtdSequential>("PtdSequential");
    r.Register<PtdPuzzleable>("PtdPuzzleable");

    r.Checks().Add<PtdArrayable>(&CheckArrayable);
    r.Checks().Add<ArrayImageData>(&CheckValues);
    r.Checks().Add<SpriteData>(&CheckSprite);
    r.Checks().Add<PtdSequential>(&CheckSequential);
    r.Checks().Add<PtdPuzzleable>(&CheckPuzzleable);
}

}  // namespace Velmora::Pretend
