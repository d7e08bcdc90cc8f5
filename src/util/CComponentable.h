#pragma once
#include <algorithm>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace Velmora::Generic {

// An ordered list of components held by pointer (not owned), looked up by type. An
// interactive object keeps its components in one, with duplicates refused.
template <class T>
class CComponentable {
public:
    explicit CComponentable(bool allowDuplicate) : m_allowDuplicate(allowDuplicate) {}

    const std::vector<T*>& Components() const { return m_components; }
    void SetComponents(std::vector<T*> components) { m_components = std::move(components); }

    // False, with no change, for a duplicate when duplicates are refused. A null component
    // is never added.
    bool AddComponent(T* comp) {
        if (!comp) return false;
        if (!m_allowDuplicate && Contains(comp)) return false;
        m_components.push_back(comp);
        return true;
    }
    void AddComponents(std::span<T* const> items) {
        for (T* item : items) AddComponent(item);
    }
    // Removes the first occurrence.
    bool RemoveComponent(T* comp) {
        auto it = std::find(m_components.begin(), m_components.end(), comp);
        if (it == m_components.end()) return false;
        m_components.erase(it);
        return true;
    }

    // The first component, in list order, that is an ST; nullptr when none is.
    template <class ST>
    ST* GetComponent() const {
        for (T* comp : m_components)
            if (ST* found = As<ST>(comp)) return found;
        return nullptr;
    }
    // Every component that is an ST, each once, in list order; appended to out.
    template <class ST>
    void GetComponents(std::vector<ST*>& out) const {
        const std::size_t start = out.size();
        for (T* comp : m_components) {
            ST* found = As<ST>(comp);
            if (found &&
                std::find(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), found) == out.end())
                out.push_back(found);
        }
    }
    template <class ST>
    std::vector<ST*> GetComponents() const {
        std::vector<ST*> out;
        GetComponents(out);
        return out;
    }

private:
    bool Contains(const T* comp) const {
        return std::find(m_components.begin(), m_components.end(), comp) != m_components.end();
    }
    template <class ST>
    static ST* As(T* comp) {
        if constexpr (std::is_base_of_v<ST, T>) {
            return comp;
        } else {
            return dynamic_cast<ST*>(comp);
        }
    }

    std::vector<T*> m_components;
    bool m_allowDuplicate;
};

}  // namespace Velmora::Generic
