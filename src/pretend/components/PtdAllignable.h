#pragma once
#include <optional>

#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentBase.h"
#include "pretend/components/CAlligner.h"

namespace Velmora::Pretend {

// Keeps the children of its own scene object in a centred row; whenever children come or
// go the row is rebuilt and every child glides to its new place.
class PtdAllignable : public PtdComponentBase, public IUpdateableComponent {
public:
    float m_duration = 0.1f;
    float m_spacing = 10.0f;

    template <class V>
    void Fields(V& v) {
        PtdComponentBase::Fields(v);
        v("m_duration", m_duration);
        v("m_spacing", m_spacing);
    }

    void UpdateComponent(float dt) override;

    const CAlligner* Arranger() const { return m_arranger ? &*m_arranger : nullptr; }

private:
    std::optional<CAlligner> m_arranger;
    std::size_t m_childCount = 0;
};

}  // namespace Velmora::Pretend
