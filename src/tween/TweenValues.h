#pragma once
#include <algorithm>
#include <array>
#include <initializer_list>

namespace Velmora::Tween {

// The few floats a tween animates ([x, y], [degrees], [alpha], [r, g, b, a], [value]). Held
// inline: tweens copy these on every step, and a heap array each time would cost a frame's
// budget with thousands of tweens running.
class TweenValues {
public:
    static constexpr int kCapacity = 4;

    TweenValues() = default;
    TweenValues(std::initializer_list<float> values) {
        Assign(values.begin(), static_cast<int>(values.size()));
    }

    int Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }
    float operator[](int i) const { return m_values[static_cast<std::size_t>(i)]; }
    float& operator[](int i) { return m_values[static_cast<std::size_t>(i)]; }
    const float* begin() const { return m_values.data(); }
    const float* end() const { return m_values.data() + m_size; }

    // Values beyond the capacity are dropped; new slots read 0.
    void Resize(int size) {
        const int n = std::clamp(size, 0, kCapacity);
        for (int i = m_size; i < n; ++i) m_values[static_cast<std::size_t>(i)] = 0.0f;
        m_size = n;
    }
    void Assign(const float* values, int count) {
        m_size = std::clamp(count, 0, kCapacity);
        for (int i = 0; i < m_size; ++i) m_values[static_cast<std::size_t>(i)] = values[i];
    }
    void Clear() { m_size = 0; }

    bool operator==(const TweenValues& o) const {
        return m_size == o.m_size && std::equal(begin(), end(), o.begin());
    }

private:
    std::array<float, kCapacity> m_values{};
    int m_size = 0;
};

}  // namespace Velmora::Tween
