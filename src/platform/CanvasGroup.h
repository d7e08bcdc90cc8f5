#pragma once
#include "platform/Behaviour.h"

namespace Velmora::Platform {

// Group alpha: multiplies the alpha of everything below it; can make the subtree
// non-interactable or let pointer hits pass through it.
class CanvasGroup : public Behaviour {
public:
    template <class V>
    void Fields(V& v) {
        v("alpha", m_alpha);
        v("interactable", m_interactable);
        v("blocksRaycasts", m_blocksRaycasts);
    }

    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) {
        if (alpha == m_alpha) return;
        m_alpha = alpha;
        MarkVisualDirty();
    }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_blocksRaycasts = value; }

    HitRole HitTestRole() const override { return HitRole::Group; }

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

}  // namespace Velmora::Platform
