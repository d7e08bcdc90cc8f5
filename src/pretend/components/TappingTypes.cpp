/*
 * Registers the tap-step and pool components and adds a content check to each. The tap check
 * compares the two step indexes with the number of steps. The pool check looks for items without
 * an object and for objects listed more than once. Messages also say what the running component
 * does with the bad value, so that text has to change along with the component's behaviour.
 */
#include "pretend/components/TappingTypes.h"

#include <cstddef>
#include <string>

#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdPoolable.h"
#include "pretend/components/PtdTappable.h"

namespace Velmora::Pretend {

void RegisterTappingTypes(Platform::TypeRegistry& r) {
    r.Register<PtdTappable>("PtdTappable");
    r.Register<PtdPoolable>("PtdPoolable");

    using Platform::NameCheck;
    r.Checks().Add<PtdTappable>([](const PtdTappable& component, NameCheck& check) {
        const int count = static_cast<int>(component.m_tapData.size());
        if (count == 0) {
            check.Invalid("m_tapData", "no tap steps; taps on the object do nothing");
            // Without steps there is no valid index, and the range text below would read "0 to
            // -1".
            return;
        }
        const std::string range = " is not one of the " + std::to_string(count) + " tap steps (0 to " +
                                  std::to_string(count - 1) + ")";
        // With 3 steps the valid indexes are 0 to 2, so both -1 and 3 are reported.
        if (component.m_startIdx < 0 || component.m_startIdx >= count)
            check.Invalid("m_startIdx", std::to_string(component.m_startIdx) + range +
                                            "; the object starts at the last step");
        // The puzzle index matters only when the object takes part in a puzzle, so a stray value
        // is accepted while m_isPuzzleable is off.
        if (component.m_isPuzzleable && (component.m_puzzleableIdx < 0 || component.m_puzzleableIdx >= count))
            check.Invalid("m_puzzleableIdx", std::to_string(component.m_puzzleableIdx) + range +
                                                 "; the puzzle can never be solved");
    });
    // The items are records, not names: each fault is reported at the list, naming the item.
    r.Checks().Add<PtdPoolable>([](const PtdPoolable& component, NameCheck& check) {
        const auto& items = component.m_items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const PtdObject* item = items[i].m_item.Get();
            if (!item) {
                check.Invalid("m_items", "item " + std::to_string(i) +
                                             " names no object with a PtdObject; it is left out of the pool");
                // Skipping here keeps empty items out of the duplicate search, and item is not
                // null below this point.
                continue;
            }
            for (std::size_t j = 0; j < i; ++j) {
                // Compares the objects the handles lead to. For items A, B, A, item 2 is reported
                // as a repeat of item 0, and the break stops at that first match.
                if (items[j].m_item.Get() != item) continue;
                check.Invalid("m_items", "item " + std::to_string(i) + " is " + item->Object().Path() +
                                             " again (item " + std::to_string(j) +
                                             "); the pool holds it once");
                break;
            }
        }
    });
}

}  // namespace Velmora::Pretend
