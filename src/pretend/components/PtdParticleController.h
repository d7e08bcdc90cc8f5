#pragma once
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/EnumNames.h"
#include "platform/FieldContext.h"
#include "platform/Handle.h"
#include "platform/LayoutRectRef.h"
#include "platform/ObjectTemplate.h"
#include "platform/RandomGenerator.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseReceiverEv.h"
#include "pretend/events/LimitSpriteSelectionEv.h"

namespace Velmora::Platform {
class Image;
class SceneObject;
}  // namespace Velmora::Platform

namespace Velmora::Pretend {

class PtdParticle;

// A small effect drawn with images: a fixed set of particles made from one template when the
// scene starts, started, looped and stopped by events. Idle, its object is hidden.
class PtdParticleController : public PtdComponentActive, public IUpdateableComponent {
public:
    enum class ParticleType {
        Confetti = 0,
        Dust = 1,
        Splash = 2,
        Spread = 3,
        Twinkle = 4,
        FallenLeaf = 5,
        FireFlies = 6,
        Circular = 7
    };

    // An authored range of whole numbers; (0, 0) leaves the particle type's default.
    struct ParticleRangeCustomization {
        int min = 0;
        int max = 0;
        template <class V>
        void Fields(V& v) {
            v("min", min);
            v("max", max);
        }
        bool IsDefault() const { return min == 0 && max == 0; }
        bool operator==(const ParticleRangeCustomization&) const = default;
    };

    using LimitSpriteSelectionEv = Pretend::LimitSpriteSelectionEv;

    ParticleType m_type = ParticleType::Confetti;
    std::vector<std::string> m_sprites;
    // Parallel to m_sprites; may be shorter. White leaves a particle's colour as it is.
    std::vector<Platform::Color> m_colors;
    // A template file whose root object has an Image (and, for the types from FallenLeaf on,
    // a particle behaviour of its own).
    Platform::ObjectTemplate m_template;
    BaseReceiverEv m_onStartParticleEv;
    BaseReceiverEv m_onStopParticleEv;
    std::vector<LimitSpriteSelectionEv> m_limitSpriteSelectionEvs;
    // The rectangle the effect fills; this object's own when not set.
    Platform::LayoutRectRef m_area;
    bool m_isLoop = false;
    bool m_isResetOnStart = false;
    // Number of particles; at most ContentLimits::kMaxParticles.
    int m_total = 0;
    float m_nativeSizeRatio = 0.0f;
    ParticleRangeCustomization m_showDelay;
    ParticleRangeCustomization m_speedXRange;
    ParticleRangeCustomization m_speedYRange;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_type", m_type);
        v("m_sprites", m_sprites);
        v("m_colors", m_colors);
        v("m_template", m_template);
        v("m_onStartParticleEv", m_onStartParticleEv);
        v("m_onStopParticleEv", m_onStopParticleEv);
        v("m_limitSpriteSelectionEvs", m_limitSpriteSelectionEvs);
        v("m_area", m_area);
        v("m_isLoop", m_isLoop);
        v("m_isResetOnStart", m_isResetOnStart);
        v("m_total", m_total);
        v("m_nativeSizeRatio", m_nativeSizeRatio);
        v("m_showDelay", m_showDelay);
        v("m_speedXRange", m_speedXRange);
        v("m_speedYRange", m_speedYRange);
    }

    PtdParticleController();
    ~PtdParticleController() override;

    // A scene file's m_total past the limit is reported at its JSON path and held to it.
    void OnFieldsRead(const Platform::ReadContext& ctx, const std::string& path);

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;

    void OnParticleStart();
    void ParticlesDone();
    // One particle has finished, as when it is done on its own.
    void OnParticleStop();
    // Gives the image being set up (SetImage target) a sprite drawn from [min, max).
    void SetImage(int min, int max);
    // Adds the behaviour of m_type to the object; none for the types that bring their own.
    PtdParticle* AddParticleScript(Platform::SceneObject& object);
    const std::vector<Platform::Handle<PtdParticle>>& GetParticles() const { return m_particles; }

    // The rectangle the effect fills; others move it to place the effect.
    Platform::LayoutRect* Area() const { return m_area.Get(); }
    bool IsAnimated() const { return m_isAnimated; }
    int TotalDone() const { return m_totalDone; }
    bool IsRestartLoop() const { return m_isRestartLoop; }

private:
    friend class PtdParticle;
    bool BuildsOwnBehaviour() const {
        return static_cast<int>(m_type) <= static_cast<int>(ParticleType::Twinkle);
    }
    void InitParticles();
    // The first particle, or null with one error when the template cannot be used.
    Platform::SceneObject* FirstParticle(const std::string& where);
    // The particle behaviour of a particle object: the one m_type added, else the template's.
    PtdParticle* ParticleOf(const Platform::SceneObject& object) const;
    void LimitSprites(const LimitSpriteSelectionEv& filter);

    int m_totalDone = 0;
    std::vector<Platform::Handle<PtdParticle>> m_particles;
    Platform::RandomGenerator m_rand{0};
    bool m_isAnimated = false;
    bool m_isRestartLoop = false;
    int m_totalColor = -1;
    Platform::Image* m_image = nullptr;
};

VELMORA_NESTED_ENUM_NAMES(PtdParticleController_ParticleType, PtdParticleController::ParticleType,
                          {"Confetti", 0}, {"Dust", 1}, {"Splash", 2}, {"Spread", 3}, {"Twinkle", 4},
                          {"FallenLeaf", 5}, {"FireFlies", 6}, {"Circular", 7})

}  // namespace Velmora::Pretend
