#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FieldContext.h"
#include "platform/Handle.h"
#include "platform/Image.h"
#include "platform/LayoutRectRef.h"
#include "platform/Vector2.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/components/CStacker.h"
#include "pretend/components/ClonePool.h"
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::UI {
class CGestureHandler;
}

namespace Velmora::Pretend {

// Piles copies of its reference image up in its container, one for each matching event that
// names a picture of its folder; a tap on its own object takes the bottom one away and the
// rest slide down.
class PtdStackCloner : public PtdComponentActive, public IUpdateableComponent {
public:
    // Larger side of a stacked picture.
    static constexpr float kMaxItemSide = 200.0f;
    // Seconds an item glides to its place in the pile.
    static constexpr float kRestackTime = 0.2f;

    Platform::Handle<Platform::Image> m_creamRef;
    int m_maxItem = 10;  // at most ContentLimits::kMaxClones
    std::string m_spriteFolder;
    std::vector<BaseReceiverEv> m_cloneEvs;
    Platform::LayoutRectRef m_creamContainer;
    float m_spacing = -10.0f;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_creamRef", m_creamRef);
        v("m_maxItem", m_maxItem);
        v("m_spriteFolder", m_spriteFolder);
        v("m_cloneEvs", m_cloneEvs);
        v("m_creamContainer", m_creamContainer);
        v("m_spacing", m_spacing);
    }

    PtdStackCloner();
    ~PtdStackCloner() override;

    void OnFieldsRead(const Platform::ReadContext& ctx, const std::string& path);

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    void OnDestroy() override;
    // Always false: other components still see the event.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;

    void StackNew(const std::string& sprite);
    void Restack();
    void OnTap(Platform::Vector2 pos);

    const ClonePool& Pool() const { return m_pool; }
    // The stacked images, bottom first.
    const std::vector<Platform::Handle<Platform::Image>>& Stacking() const { return m_stacking; }
    const CStacker* Stacker() const { return m_stacker ? &*m_stacker : nullptr; }
    UI::CGestureHandler* Gestures() const { return m_gestureHandler.get(); }

private:
    ClonePool m_pool;
    std::vector<Platform::Handle<Platform::Image>> m_stacking;
    std::vector<Platform::LayoutRect*> m_rects;  // kept to build each stacker without allocating
    std::unique_ptr<UI::CGestureHandler> m_gestureHandler;
    std::optional<CStacker> m_stacker;
};

}  // namespace Velmora::Pretend
