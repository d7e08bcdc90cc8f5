#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "tween/CTweenChainer.h"
#include "tween/TweenerType.h"
#include "ui/IViewManager.h"

namespace Velmora::Core {
class ISceneStarter;
}

namespace Velmora::UI {

class IView;
class IViewListener;
class ViewComponent;

// Knows a scene's screens by id, shows and hides them with their show and hide tweens,
// keeps the stack of shown screens and tells listeners how each transition goes.
//
// Views and listeners that are behaviours are dropped silently once destroyed; any other
// must outlive the manager. Tracked itself, so that components holding it see it go.
class CViewManager : public IViewManager, public Platform::Tracked {
public:
    CViewManager(Tween::TweenerType transitionType, bool isStackable, std::string showTweenId,
                 std::string hideTweenId);

    // Setup(sceneStarter, *this) on each component in order (none entries skipped), then
    // StartView().
    void SetupViewComponents(Core::ISceneStarter& sceneStarter,
                             std::span<const Platform::Handle<ViewComponent>> components);
    // Default views are shown with their transitions; every other one is hidden at once,
    // silently.
    void StartView();
    // Whether a switch started. Unregistered views are refused.
    bool TryShow(IView& view, bool flag);
    // One view's transition, whatever the manager's state; unregistered views are ignored.
    void ShowView(IView& view, bool flag);

    bool IsTransitioning() const override { return m_transitions > 0; }
    // A second view under a taken id is a scene fault: logged and left out.
    void AddView(IView& view, bool isDefault) override;
    void AddViewListener(IViewListener& listener) override;
    bool SwitchView(std::string_view viewId, bool flag) override;
    void OnSwitchedView(std::string_view viewId, ViewState state) override;
    void UpdateViewManager(float dt) override { m_tweener.Update(dt); }

    // None when no live view has that exact id.
    IView* GetView(std::string_view viewId) const;
    std::size_t ViewCount() const;
    // Views shown, most recent last; none entries are views destroyed meanwhile.
    std::size_t ShowingCount() const { return m_showings.size(); }
    IView* TopShowing() const;
    bool IsStackable() const { return m_isStackable; }
    const std::string& ShowTweenId() const { return m_showTweenId; }
    const std::string& HideTweenId() const { return m_hideTweenId; }
    const Tween::CTweenChainer& Tweener() const { return m_tweener; }

private:
    // A view or listener held without owning it: none once a tracked target is gone.
    template <class T>
    struct Ref {
        T* target = nullptr;
        std::shared_ptr<Platform::Tracked*> cell;

        explicit Ref(T* t) : target(t) {
            if (auto* tracked = dynamic_cast<Platform::Tracked*>(t)) cell = tracked->Cell();
        }
        T* Get() const { return (cell && !*cell) ? nullptr : target; }
    };
    struct ViewEntry {
        std::string id;
        Ref<IView> view;
        // Bumped by every transition, so that the end of a superseded one changes nothing.
        std::uint32_t transition = 0;
    };

    std::ptrdiff_t IndexOf(const IView& view) const;
    void ShowEntry(std::size_t index, bool flag);
    void OnTransitionEnd(std::uint64_t token);
    void RemoveShowing(std::size_t index);
    // Index of the top live view of m_showings (dead ones on top are dropped), or -1.
    std::ptrdiff_t TopIndex();

    // Registration order; a deque so that entries stay put while listeners add views.
    std::deque<ViewEntry> m_views;
    std::vector<std::size_t> m_showings;      // indexes into m_views, most recent last
    std::vector<Ref<IViewListener>> m_viewListeners;
    Tween::CTweenChainer m_tweener;
    bool m_isStackable;
    std::string m_showTweenId;
    std::string m_hideTweenId;
    // Transitions whose tweens have not ended yet; the one ending counts as over while its
    // listeners hear of it, so they may switch again at once.
    int m_transitions = 0;
    int m_notifying = 0;
    std::vector<Tween::ITween*> m_scratch;    // the tweens of one transition, kept to avoid allocating
};

}  // namespace Velmora::UI
