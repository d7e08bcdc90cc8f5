/*
 * Builds a fixed set of particles from a template and runs them as one effect on request.
 * InitComponent makes the copies, gives them pictures and colours and leaves the object switched
 * off. A start event puts the particles at the beginning of their cycle, UpdateComponent drives
 * them, and each finished one reports through OnParticleStop until the count reaches m_total and
 * the effect ends. The list is filled once and reused for later starts, so m_total has to agree
 * with the number of particles made.
 */
#include "pretend/components/PtdParticleController.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/ContentLimits.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/components/PtdConfetti.h"
#include "pretend/components/PtdDust.h"
#include "pretend/components/PtdParticle.h"
#include "pretend/components/PtdSplash.h"
#include "pretend/components/PtdSpread.h"
#include "pretend/components/PtdTwinkle.h"
#include "util/MathExtensions.h"

namespace Velmora::Pretend {

using Platform::ContentLimits;
using Platform::Log;
using Platform::SceneObject;

namespace {
// White stands for no tint: SetImage then leaves the image's colour as it is.
bool IsWhite(const Platform::Color& c) {
    return c.r >= 1.0f && c.g >= 1.0f && c.b >= 1.0f;
}

std::string TooMany(int total) {
    return std::to_string(total) + " particles is more than the " +
           std::to_string(ContentLimits::kMaxParticles) + " one effect may have; it has " +
           std::to_string(ContentLimits::kMaxParticles);
}
}  // namespace

PtdParticleController::PtdParticleController() = default;
PtdParticleController::~PtdParticleController() = default;

// Caps the total as the data is read, where the error can still name the field's path.
void PtdParticleController::OnFieldsRead(const Platform::ReadContext& ctx, const std::string& path) {
    if (m_total <= ContentLimits::kMaxParticles) return;
    ctx.Error(path + "/m_total", TooMany(m_total));
    m_total = ContentLimits::kMaxParticles;
}

void PtdParticleController::InitComponent(Core::ISceneStarter& sceneStarter,
                                          IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_rand = MathExtensions::GetRandom();
    if (!m_area) m_area = Platform::LayoutRectRef(&Object());
    // With no colours the total is -1, so no sprite index passes the colour test in SetImage.
    m_totalColor = m_colors.empty() ? -1 : static_cast<int>(m_colors.size());
    InitParticles();
    // Remembers the configured looping, because a stop event clears m_isLoop and the next start
    // has to bring it back.
    m_isRestartLoop = m_isLoop;
    Object().SetActive(false);
}

// Makes the object that the other particles are copied from, or logs the reason and returns null.
// The checks run on the prototype, so a refused template leaves no half-made object in the scene.
// It may also lower m_total, which is why the caller reads the total again afterwards.
SceneObject* PtdParticleController::FirstParticle(const std::string& where) {
    if (m_template.Empty()) {
        Log::Error(where + "m_template is not set, no particles");
        return nullptr;
    }
    Platform::World* world = GetWorld();
    // The prototype is looked at first, so that a template that cannot be used makes one line here.
    const SceneObject* prototype = world ? world->Scenes().TemplatePrototype(m_template.path) : nullptr;
    if (!prototype) {
        Log::Error(where + "m_template \"" + m_template.path + "\" cannot be loaded, no particles");
        return nullptr;
    }
    if (!prototype->GetBehaviour<Platform::Image>()) {
        Log::Error(where + "m_template \"" + m_template.path +
                   "\" has no Image on its root object, no particles");
        return nullptr;
    }
    // For types whose behaviour is not added here, the template has to bring one; otherwise
    // ParticleOf would find nothing to initialise.
    if (!BuildsOwnBehaviour() && !prototype->GetBehaviour<PtdParticle>()) {
        Log::Error(where + "m_template \"" + m_template.path +
                   "\" carries no particle behaviour, which the type " +
                   std::string(Platform::EnumName(m_type)) + " needs, no particles");
        return nullptr;
    }
    const std::uint64_t each = prototype->SubtreeCount();
    // The limit counts scene objects, not particles, so a template with many children allows fewer
    // copies. A total that is too high is cut down, not refused.
    if (const int fits = ContentLimits::CopiesThatFit(each, m_total); fits != m_total) {
        Log::Error(where + std::to_string(m_total) + " particles of " + std::to_string(each) +
                   " objects each would make more than " + std::to_string(ContentLimits::kMaxSceneObjects) +
                   " objects; the effect has " + std::to_string(fits));
        m_total = fits;
    }
    SceneObject* first = world->Instantiate(*prototype, &Object());
    // Added to this first object alone; the others are copied from it and bring the behaviour
    // along.
    if (BuildsOwnBehaviour()) AddParticleScript(*first);
    return first;
}

void PtdParticleController::InitParticles() {
    const std::string where = Object().LogPrefix("PtdParticleController");
    // Checked again for a total that did not come in through OnFieldsRead.
    if (m_total > ContentLimits::kMaxParticles) {
        Log::Error(where + "m_total: " + TooMany(m_total));
        m_total = ContentLimits::kMaxParticles;
    }
    if (m_total <= 0) {
        Log::Warning(where + "m_total is " + std::to_string(m_total) + ", no particles");
        // A total of zero keeps the count in step with the empty particle list.
        m_total = 0;
        return;
    }
    SceneObject* first = FirstParticle(where);
    if (!first) {
        m_total = 0;
        return;
    }
    if (m_sprites.empty())
        Log::Warning(where + "m_sprites is empty, the particles keep the template's picture");

    Platform::LayoutRect* area = m_area.Get();
    m_particles.reserve(static_cast<std::size_t>(m_total));
    // Every copy is taken before the first particle gets its picture and colour, so that a
    // sprite without a colour entry keeps the template's colour, not the first particle's.
    std::vector<SceneObject*> objects;
    objects.reserve(static_cast<std::size_t>(m_total));
    objects.push_back(first);
    // Starts at 1 because the first object is already in the list.
    for (int i = 1; i < m_total; ++i) objects.push_back(GetWorld()->Instantiate(*first, &Object()));
    for (int i = 0; i < m_total; ++i) {
        SceneObject* object = objects[static_cast<std::size_t>(i)];
        object->SetName("particle" + std::to_string(i));
        object->SetParent(&Object(), false);
        // SetImage works on whatever m_image points to, so it is set before each call and cleared
        // after the loop.
        m_image = object->GetBehaviour<Platform::Image>();
        m_image->SetRaycastTarget(false);
        SetImage(0, static_cast<int>(m_sprites.size()));
        PtdParticle* particle = ParticleOf(*object);
        particle->InitParticle(*this, area);
        m_particles.emplace_back(particle);
    }
    m_image = nullptr;
}

// Called when BuildsOwnBehaviour() holds; a type without a case here adds nothing.
PtdParticle* PtdParticleController::AddParticleScript(SceneObject& object) {
    switch (m_type) {
        case ParticleType::Confetti:
            return object.AddBehaviour<PtdConfetti>();
        case ParticleType::Dust:
            return object.AddBehaviour<PtdDust>();
        case ParticleType::Splash:
            return object.AddBehaviour<PtdSplash>();
        case ParticleType::Spread:
            return object.AddBehaviour<PtdSpread>();
        case ParticleType::Twinkle:
            return object.AddBehaviour<PtdTwinkle>();
        default:
            return nullptr;
    }
}

// Picks the behaviour that drives the particle. When one was added, the loop runs on and keeps the
// last match, so the added one wins over any that the template carried; otherwise it stops at the
// first. Behaviours being destroyed are passed over.
PtdParticle* PtdParticleController::ParticleOf(const SceneObject& object) const {
    PtdParticle* found = nullptr;
    for (const auto& b : object.Behaviours()) {
        auto* particle = dynamic_cast<PtdParticle*>(b.get());
        if (!particle || b->IsDestroying()) continue;
        found = particle;
        // The added behaviour comes last; a template's own one is used only when none is added.
        if (!BuildsOwnBehaviour()) break;
    }
    return found;
}

// Draws a sprite from min up to but not including max and applies it to m_image. The same index
// selects the colour: with 5 sprites and 3 colours, sprites 3 and 4 leave the colour unchanged.
void PtdParticleController::SetImage(int min, int max) {
    if (!m_image || m_sprites.empty()) return;
    const int count = static_cast<int>(m_sprites.size());
    const int index = m_rand.Range(min, max);
    if (index < 0 || index >= count) return;
    m_image->SetSprite(m_sprites[static_cast<std::size_t>(index)]);
    // Back to the sprite's own size before the ratio is applied, so repeated draws do not shrink
    // or grow the image further. A 64 by 64 sprite at a ratio of 0.5 ends up 32 by 32.
    m_image->SetNativeSize();
    if (m_nativeSizeRatio > 0.0f) {
        Platform::LayoutRect& rect = m_image->Object().Rect();
        rect.SetSizeDelta(rect.SizeDelta() * m_nativeSizeRatio);
    }
    if (index < m_totalColor) {
        const Platform::Color& color = m_colors[static_cast<std::size_t>(index)];
        // The alpha is the particle's own: it fades in and out.
        if (!IsWhite(color)) m_image->SetColor(color.WithAlpha(m_image->GetColor().a));
    }
}

// Gives the existing particles new pictures from part of the sprite list; it can run in the middle
// of the effect, as neither their timers nor their movement is touched.
void PtdParticleController::LimitSprites(const LimitSpriteSelectionEv& filter) {
    const int count = static_cast<int>(m_sprites.size());
    const int start = std::clamp(filter.m_limitStart, 0, count);
    // The filter's end is inclusive, while SetImage wants an exclusive one. Of 5 sprites, 1 to 3
    // becomes start 1 and end 4; 3 to 9 is cut to start 3 and end 5, so sprites 3 and 4 are drawn.
    const int end = std::clamp(filter.m_limitEnd + 1, start, count);
    if (count > 0 && (start != filter.m_limitStart || end != filter.m_limitEnd + 1))
        Log::Warning(Object().LogPrefix("PtdParticleController") + "sprites " +
                     std::to_string(filter.m_limitStart) + " to " + std::to_string(filter.m_limitEnd) +
                     " asked for, of " + std::to_string(count) + "; the particles take sprites " +
                     std::to_string(start) + " to " + std::to_string(end - 1));
    // A reversed range ends up empty: 4 to 2 of 5 sprites gives start 4 and end 4, and the
    // pictures stay as they are.
    if (start >= end) return;
    for (const auto& handle : m_particles) {
        PtdParticle* particle = handle.Get();
        if (!particle) continue;
        m_image = particle->GetImage();
        SetImage(start, end);
    }
    m_image = nullptr;
}

// Tries start, then stop, then the sprite limits, and acts on the first that matches, so one event
// does not trigger two of them.
bool PtdParticleController::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (m_onStartParticleEv.Matches(ev, scope, false)) {
        if (m_isAnimated) {
            // A start during a running effect is taken as handled but changes nothing unless
            // m_isResetOnStart is set.
            if (!m_isResetOnStart) return true;
            // Ends the current run first, which zeroes the count; particles that had already
            // finished would otherwise be counted again in the new run.
            ParticlesDone();
        }
        m_isLoop = m_isRestartLoop;
        OnParticleStart();
        return true;
    }
    if (m_onStopParticleEv.Matches(ev, scope, false)) {
        // Stops the looping, not the particles: each finishes its cycle, and the effect ends when
        // the last one reports.
        m_isLoop = false;
        return true;
    }
    if (const LimitSpriteSelectionEv* filter = FirstMatch(m_limitSpriteSelectionEvs, ev, scope)) {
        LimitSprites(*filter);
        return true;
    }
    return false;
}

void PtdParticleController::UpdateComponent(float dt) {
    if (!IsActive() || !m_isAnimated) return;
    // Index loop: a particle that finishes may end the effect, which changes nothing in the list.
    for (std::size_t i = 0; i < m_particles.size(); ++i)
        if (PtdParticle* particle = m_particles[i].Get()) particle->UpdateParticle(dt);
}

// Switches on the effect's object and sends the particles back to their show delay; those that are
// switched off come on one by one in OnShow.
void PtdParticleController::OnParticleStart() {
    Object().SetActive(true);
    m_isAnimated = true;
    for (const auto& handle : m_particles)
        if (PtdParticle* particle = handle.Get()) particle->OnInitTimerShow();
}

// Reached both when the last particle finishes and when a start resets a running effect, so it
// leaves the state ready for OnParticleStart.
void PtdParticleController::ParticlesDone() {
    Log::Info("PARTICLE DONE");
    m_isAnimated = false;
    m_totalDone = 0;
    Object().SetActive(false);
}

// Called by a particle that ends without looping. With 20 particles the first 19 calls just count,
// and the 20th ends the effect.
void PtdParticleController::OnParticleStop() {
    ++m_totalDone;
    if (m_totalDone >= m_total) ParticlesDone();
}

}  // namespace Velmora::Pretend
