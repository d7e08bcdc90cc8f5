/*
 * Puts an object back where it started and lets it grow again. InitComponent has to run while the
 * object still stands at its start, since Reinit restores what was stored then. Reinit also starts
 * the scale tween, which Respawn advances by dt, returning true for as long as the tween runs.
 */
#include "pretend/components/PtdRespawnable.h"

#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"
#include "tween/CTweenScale.h"
#include "util/LayoutRectExt.h"

namespace Velmora::Pretend {

PtdRespawnable::PtdRespawnable() = default;
PtdRespawnable::~PtdRespawnable() = default;

void PtdRespawnable::InitComponent(Core::ISceneStarter&, IGameController&) {
    PtdObject* owner = Owner();
    Platform::LayoutRect* root = owner ? owner->RootTransform() : nullptr;
    if (!root) return;
    m_originPos = root->AnchoredPosition();
    m_originRotation = LayoutRectExt::Rotation(*root);
    // Two parents are kept, the scene object that holds the root and the owner's parent PtdObject,
    // and Reinit sets each separately.
    m_originTrasformParent.Reset(root->Owner().Parent());
    m_originParent.Reset(owner->Parent());
}

void PtdRespawnable::Reinit() {
    PtdObject* owner = Owner();
    Platform::LayoutRect* root = owner ? owner->RootTransform() : nullptr;
    if (!root) return;
    // The stored position was read under this container, so the container comes back before the
    // position is set.
    if (Platform::SceneObject* parent = m_originTrasformParent.Get()) root->Owner().SetParent(parent, true);
    root->SetAnchoredPosition(m_hasRespawnPos ? m_respawnPos : m_originPos);
    LayoutRectExt::SetRotation(*root, m_originRotation);
    LayoutRectExt::SetScale(*root, Platform::Vector2{0.0f, 0.0f});
    // Drawn behind its siblings while it grows back.
    root->Owner().SetAsFirstSibling();
    owner->SetParent(m_originParent.Get());
    if (m_hasRespawnTween) owner->Tweener().PlayExistingTween({std::string_view(m_respawnTweenId)});

    const float growTime = m_respawnTime / 3.0f;
    // Built on the first Reinit and only restarted later, so it keeps its first times even if
    // m_respawnTime changes. For a m_respawnTime of 6, growTime is 2.
    if (!m_scaleTween)
        m_scaleTween = std::make_unique<Tween::CTweenScale>(&root->Owner(), Platform::Vector2{1.0f, 1.0f}, growTime,
                                                            m_respawnTime, Tween::Easing::OutBounce,
                                                            Tween::TargetType::LayoutRect);
    m_scaleTween->Start();
    m_tween = m_scaleTween.get();
}

bool PtdRespawnable::Respawn(float dt) {
    if (!m_tween) return false;
    if (m_tween->UpdateTween(dt)) return true;
    // Further calls return false until the next Reinit; m_scaleTween still owns the tween.
    m_tween = nullptr;
    return false;
}

}  // namespace Velmora::Pretend
