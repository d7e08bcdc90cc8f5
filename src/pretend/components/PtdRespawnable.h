#pragma once
#include <memory>
#include <string>

#include "platform/Handle.h"
#include "platform/Vector2.h"
#include "pretend/IRespawnable.h"
#include "pretend/PtdComponentBase.h"

namespace Velmora::Platform {
class SceneObject;
}

namespace Velmora::Tween {
class CTweenScale;
}

namespace Velmora::Pretend {

// Brings an object back after a destroyer swallowed it: where it started (or at
// m_respawnPos), growing from nothing after m_respawnTime seconds.
class PtdRespawnable : public PtdComponentBase, public IRespawnable {
public:
    float m_respawnTime = 0.0f;
    // Come back at m_respawnPos instead of where the object started.
    bool m_hasRespawnPos = false;
    Platform::Vector2 m_respawnPos;
    bool m_hasRespawnTween = false;
    std::string m_respawnTweenId;

    template <class V>
    void Fields(V& v) {
        PtdComponentBase::Fields(v);
        v("m_respawnTime", m_respawnTime);
        v("m_hasRespawnPos", m_hasRespawnPos);
        v("m_respawnPos", m_respawnPos);
        v("m_hasRespawnTween", m_hasRespawnTween);
        v("m_respawnTweenId", m_respawnTweenId);
    }

    PtdRespawnable();
    ~PtdRespawnable() override;

    // Records where the object starts: position, rotation, container and parent object.
    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    // The object has been destroyed: back to its start, at scale 0, and the growing begins.
    void Reinit() override;

    bool HasRespawned() const override { return m_hasRespawned; }
    void SetHasRespawned(bool hasRespawned) override { m_hasRespawned = hasRespawned; }
    bool Respawn(float dt) override;

    Platform::Vector2 OriginPos() const { return m_originPos; }
    float OriginRotation() const { return m_originRotation; }

private:
    Tween::CTweenScale* m_tween = nullptr;             // the running scale tween (m_scaleTween), or none
    std::unique_ptr<Tween::CTweenScale> m_scaleTween;  // kept and replayed
    Platform::Vector2 m_originPos;
    float m_originRotation = 0.0f;
    Platform::Handle<PtdObject> m_originParent;
    Platform::Handle<Platform::SceneObject> m_originTrasformParent;
    bool m_hasRespawned = false;
};

}  // namespace Velmora::Pretend
