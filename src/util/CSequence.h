#pragma once
#include <deque>
#include <utility>
#include <vector>

namespace Velmora {

// Expects a fixed series of items in order: each matching item advances it, a wrong one
// starts it over.
template <class T>
class CSequence {
public:
    CSequence() = default;
    explicit CSequence(const std::vector<T>& items) { AddSequences(items); }
    virtual ~CSequence() = default;

    // Appends to the whole sequence and to what is still expected.
    void AddSequence(const T& item) {
        m_initialSequences.push_back(item);
        m_sequences.push_back(item);
    }
    // Replaces the whole sequence (it does not append) and starts it over.
    void AddSequences(const std::vector<T>& items) {
        m_initialSequences = items;
        ResetSequences();
    }
    const std::vector<T>& ResetSequences() {
        m_sequences.assign(m_initialSequences.begin(), m_initialSequences.end());
        return m_initialSequences;
    }
    const std::vector<T>& GetInitialSequences() const { return m_initialSequences; }
    void ClearAll() {
        m_sequences.clear();
        m_initialSequences.clear();
    }
    // Items still expected.
    int Count() const { return static_cast<int>(m_sequences.size()); }

    // How items are matched; equality unless a subclass says otherwise.
    virtual bool Compare(const T& x, const T& y) const { return x == y; }

    // True, consuming it, when item is the next expected one. A wrong item starts the
    // sequence over and is not tried against the new head. False when nothing is expected.
    bool IsMatchPeek(const T& item) {
        if (m_sequences.empty()) return false;
        if (Compare(m_sequences.front(), item)) {
            m_sequences.pop_front();
            return true;
        }
        ResetSequences();
        return false;
    }
    // The next expected item, consumed; a default T when nothing is expected.
    T DequeueSequence() {
        if (m_sequences.empty()) return T{};
        T item = std::move(m_sequences.front());
        m_sequences.pop_front();
        return item;
    }

private:
    std::deque<T> m_sequences;          // the part still expected
    std::vector<T> m_initialSequences;  // the whole sequence
};

}  // namespace Velmora
