#pragma once
#include <deque>
#include <utility>
#include <vector>

namespace Velmora {

// Two queues that pass items back and forth: what leaves one joins the back of the other.
template <class T>
class CDoubleQueue {
public:
    CDoubleQueue() = default;
    explicit CDoubleQueue(const std::vector<T>& items) : m_first(items.begin(), items.end()) {}

    void Enqueue(const T& item) { m_first.push_back(item); }
    // The head of the first queue, moved to the back of the second; a default T when empty.
    T DequeueFirst() { return Pass(m_first, m_second); }
    // The head of the second queue, moved to the back of the first; a default T when empty.
    T DequeueSecond() { return Pass(m_second, m_first); }
    int Count() const { return static_cast<int>(m_first.size() + m_second.size()); }

private:
    static T Pass(std::deque<T>& from, std::deque<T>& to) {
        if (from.empty()) return T{};
        to.push_back(std::move(from.front()));
        from.pop_front();
        return to.back();
    }

    std::deque<T> m_first;
    std::deque<T> m_second;
};

}  // namespace Velmora
