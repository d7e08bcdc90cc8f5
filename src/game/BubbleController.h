#pragma once
#include <string>
#include <vector>

#include "platform/FieldContext.h"
#include "platform/Handle.h"
#include "platform/LayoutRectRef.h"
#include "platform/RandomGenerator.h"
#include "platform/SceneObject.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"
#include "util/Timer.h"

namespace Oakhaven::Coralbake {

class Bubble;

// A fixed pool of bubbles made from one template, released one at a time at random intervals
// from under this object. In a play scene its object runs it; in a scene without a game
// controller a BubbleMenu does.
class BubbleController : public Velmora::Pretend::PtdComponentActive,
                         public Velmora::Pretend::IUpdateableComponent {
public:
    // The first bubble, and the template of the others.
    Velmora::Platform::Handle<Velmora::Platform::SceneObject> m_template;
    // Its width bounds where the bubbles start.
    Velmora::Platform::LayoutRectRef m_area;
    // Pool size: the most bubbles in the air at once; at most ContentLimits::kMaxPoolItems.
    int m_total = 0;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_template", m_template);
        v("m_area", m_area);
        v("m_total", m_total);
    }

    // A scene file's m_total past the pool limit is reported at its JSON path and held to it.
    void OnFieldsRead(const Velmora::Platform::ReadContext& ctx, const std::string& path);

    void InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                       Velmora::Pretend::IGameController& gameController) override;
    void OnStartGame() override;
    // Base handling only: bubbles answer no event.
    bool OnReceiveEvent(const Velmora::Pretend::BaseSenderEv& ev, Velmora::Pretend::EventScope scope) override;
    void UpdateComponent(float dt) override;

    // Builds the pool; a second call changes nothing. The pool is held to the limits of
    // ContentLimits (its items, and their objects together), with an error when it is cut.
    void InitBubbles();
    // The first release comes in 0.1 to 0.3 seconds.
    void StartBubbles();
    void UpdateBubbles(float dt);
    void ShowBubble();
    // Lowest index of a waiting bubble; -1 when every bubble is in the air.
    int GetBubbleIndex() const;

    const std::vector<Velmora::Platform::Handle<Bubble>>& Bubbles() const { return m_bubbles; }
    // Time to the next release, counted from the last one.
    const Velmora::Chrono::Timer& ReleaseTimer() const { return m_timer; }

private:
    // k tenths of a second, k drawn from [minTenths, maxTenths).
    float DrawInterval(int minTenths, int maxTenths);

    Velmora::Platform::RandomGenerator m_rand{0};
    Velmora::Chrono::Timer m_timer{0.0f};
    // Handles: a bubble's object may be destroyed with its scene while others still refer to it.
    std::vector<Velmora::Platform::Handle<Bubble>> m_bubbles;
    bool m_initialised = false;
};

}  // namespace Oakhaven::Coralbake
