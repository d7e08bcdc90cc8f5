#pragma once

namespace Velmora {

// An authored [min, max] range from which values are drawn at random (a tween's duration or
// delay). A plain value: copies are independent.
class RangeData {
public:
    RangeData() = default;
    explicit RangeData(float def) : m_min(def), m_max(def) {}
    RangeData(float min, float max) : m_min(min), m_max(max) {}

    // Once only: min into [0, 1000], then max into [min, 1000]. Later calls keep the range as
    // it is, even after its ends were changed.
    void Clamp();
    // Clamps first; then max when the ends are (approximately) equal, else a uniform draw in
    // [min, max) from a generator made for this call.
    float GetRand();
    bool HasClamped() const { return m_hasClamped; }

    // The clamp flag is run-time state: authors never set it, and a copied template clamps anew.
    template <class V>
    void Fields(V& v) {
        v("m_min", m_min);
        v("m_max", m_max);
    }

    float m_min = 0.0f;
    float m_max = 0.0f;

private:
    bool m_hasClamped = false;
};

}  // namespace Velmora
