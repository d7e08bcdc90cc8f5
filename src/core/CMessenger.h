#pragma once
#include <algorithm>
#include <vector>

#include "core/IObserver.h"

namespace Velmora::Generic {

// An insertion-ordered set of observers with typed broadcast. Observers are not owned and
// must remove themselves before they go away.
class CMessenger {
public:
    void AddObserver(IObserver<>* observer) {
        if (!observer || Contains(observer)) return;
        m_observers.push_back(observer);
    }
    bool RemoveObserver(IObserver<>* observer) {
        auto it = std::find(m_observers.begin(), m_observers.end(), observer);
        if (it == m_observers.end()) return false;
        m_observers.erase(it);
        return true;
    }
    void Clear() { m_observers.clear(); }
    bool Contains(const IObserver<>* observer) const {
        return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
    }
    std::size_t Count() const { return m_observers.size(); }

    // Every observer of T, in the order added; others are skipped. A snapshot is visited so
    // that observers may add or remove observers while they receive.
    template <class T>
    void BroadcastMessage(const T& msg) {
        std::vector<IObserver<>*> snapshot = m_observers;
        for (IObserver<>* o : snapshot) {
            if (!Contains(o)) continue;
            if (auto* typed = dynamic_cast<IObserver<T>*>(o)) typed->ReceiveMessage(msg);
        }
    }

private:
    // Raw: every observer removes itself before it goes (see above).
    std::vector<IObserver<>*> m_observers;
};

}  // namespace Velmora::Generic
