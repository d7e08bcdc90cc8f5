#pragma once
#include <string>
#include <vector>

#include "pretend/events/BaseSenderEv.h"
#include "pretend/events/EventScope.h"
#include "pretend/events/SelectableEv.h"

namespace Velmora::Pretend {

// Steps through a list of ids on events: each matching step filter moves the selection by
// its delta, clamped to the list (no wrap-around).
class SelectArrayEv {
public:
    std::vector<SelectableEv> m_selectEvs;
    std::vector<std::string> m_ids;
    int m_idx = 0;

    template <class V>
    void Fields(V& v) {
        v("m_selectEvs", m_selectEvs);
        v("m_ids", m_ids);
        v("m_idx", m_idx);
    }

    // The first matching step filter moves the index; true when one matched. With no ids the
    // index stays at 0 and nothing is selected.
    bool Matches(const BaseSenderEv& ev, EventScope scope, bool ignoreScope) {
        for (const SelectableEv& select : m_selectEvs) {
            if (!select.Matches(ev, scope, ignoreScope)) continue;
            const long long last = static_cast<long long>(m_ids.size()) - 1;
            long long next = static_cast<long long>(m_idx) + select.m_delta;
            if (next > last) next = last;
            if (next < 0) next = 0;
            m_idx = static_cast<int>(next);
            return true;
        }
        return false;
    }

    // The last position holding key; the index is unchanged when no id equals it.
    void SetSelected(const std::string& key) {
        for (std::size_t i = m_ids.size(); i-- > 0;) {
            if (m_ids[i] == key) {
                m_idx = static_cast<int>(i);
                return;
            }
        }
    }

    // The selected id; empty when the index is outside the list (no ids, or an authored index
    // out of range).
    const std::string& GetSelected() const {
        static const std::string none;
        if (m_idx < 0 || static_cast<std::size_t>(m_idx) >= m_ids.size()) return none;
        return m_ids[static_cast<std::size_t>(m_idx)];
    }
};

}  // namespace Velmora::Pretend
