#include "ui/CViewManager.h"

#include <algorithm>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "ui/IView.h"
#include "ui/IViewListener.h"
#include "ui/ViewComponent.h"
#include "util/StringExt.h"

namespace Velmora::UI {

namespace {

// Names a view in messages by its scene object when it has one.
std::string Describe(const IView& view) {
    if (const auto* b = dynamic_cast<const Platform::Behaviour*>(&view); b && b->ObjectPtr())
        return b->Object().Path();
    return "a view";
}

}  // namespace

CViewManager::CViewManager(Tween::TweenerType transitionType, bool isStackable, std::string showTweenId,
                           std::string hideTweenId)
    : m_tweener(transitionType),
      m_isStackable(isStackable),
      m_showTweenId(std::move(showTweenId)),
      m_hideTweenId(std::move(hideTweenId)) {}

void CViewManager::SetupViewComponents(Core::ISceneStarter& sceneStarter,
                                       std::span<const Platform::Handle<ViewComponent>> components) {
    for (const auto& component : components)
        if (ViewComponent* c = component.Get()) c->Setup(sceneStarter, *this);
    StartView();
}

void CViewManager::StartView() {
    m_showings.reserve(m_views.size());
    for (std::size_t i = 0; i < m_views.size(); ++i) {
        IView* view = m_views[i].view.Get();
        if (!view) continue;
        if (view->ViewData().m_isDefault) ShowEntry(i, true);
        else view->SetVisible(false);
    }
}

void CViewManager::AddView(IView& view, bool /*isDefault: read from the view's data at start*/) {
    const std::string& id = view.ViewData().m_viewId;
    for (const ViewEntry& entry : m_views) {
        IView* other = entry.view.Get();
        if (other == &view) return;
        if (other && entry.id == id) {
            Platform::Log::Error("view manager : view id \"" + id + "\" of " + Describe(view) +
                                 " is already taken by " + Describe(*other) + ", the view is left out");
            return;
        }
    }
    // Tweens shared with another view (a screen inside a screen) are set up once.
    for (const Tween::TweenRef& ref : view.Tweens())
        if (Tween::ITween* tween = ref.Get()) m_tweener.Add(*tween);
    m_views.push_back({id, Ref<IView>(&view), 0});
    m_showings.reserve(m_views.size());
}

bool CViewManager::SwitchView(std::string_view viewId, bool flag) {
    for (const ViewEntry& entry : m_views)
        if (IView* view = entry.view.Get(); view && entry.id == viewId) return TryShow(*view, flag);
    return false;
}

bool CViewManager::TryShow(IView& view, bool flag) {
    const std::ptrdiff_t index = IndexOf(view);
    if (index < 0) return false;
    if (view.Visible() == flag) return false;
    const bool transitioning = IsTransitioning();
    if (transitioning && !m_isStackable) return false;
    if (!transitioning && !m_isStackable && flag) {
        const std::ptrdiff_t top = TopIndex();
        if (top >= 0 && top != index) ShowEntry(static_cast<std::size_t>(top), false);
    }
    ShowEntry(static_cast<std::size_t>(index), flag);
    return true;
}

void CViewManager::ShowView(IView& view, bool flag) {
    const std::ptrdiff_t index = IndexOf(view);
    if (index >= 0) ShowEntry(static_cast<std::size_t>(index), flag);
}

void CViewManager::ShowEntry(std::size_t index, bool flag) {
    ViewEntry& entry = m_views[index];
    IView* view = entry.view.Get();
    if (!view) return;
    const std::string& tweenId = flag ? m_showTweenId : m_hideTweenId;
    m_scratch.clear();
    for (const Tween::TweenRef& ref : view->Tweens()) {
        Tween::ITween* tween = ref.Get();
        if (tween && StringExt::IsEqual(tween->TweenId(), tweenId)) m_scratch.push_back(tween);
    }
    const std::uint32_t transition = ++entry.transition;
    // The stack is settled before anyone hears of the switch, so listeners see it as it is.
    RemoveShowing(index);
    if (flag) m_showings.push_back(index);
    if (m_scratch.empty()) {
        view->SetVisible(flag);
        return;
    }
    if (flag) view->SetVisible(true);
    ++m_transitions;
    // A listener may switch views from inside the notification, which reuses m_scratch:
    // this transition's list is held aside meanwhile (swapped, not copied).
    std::vector<Tween::ITween*> tweens;
    tweens.swap(m_scratch);
    OnSwitchedView(entry.id, flag ? ViewState::WillAppear : ViewState::WillDisappear);
    // Index, transition and direction in one word: the callback stays small enough not to
    // allocate.
    const std::uint64_t token = (static_cast<std::uint64_t>(index) << 33) |
                                (static_cast<std::uint64_t>(transition) << 1) | (flag ? 1u : 0u);
    m_tweener.PlayOnly(tweens, [this, token] { OnTransitionEnd(token); });
    if (m_scratch.capacity() < tweens.capacity()) {
        tweens.clear();
        m_scratch.swap(tweens);
    }
}

void CViewManager::OnTransitionEnd(std::uint64_t token) {
    --m_transitions;
    const auto index = static_cast<std::size_t>(token >> 33);
    const auto transition = static_cast<std::uint32_t>(token >> 1);
    const bool flag = (token & 1u) != 0;
    if (index >= m_views.size()) return;
    // A later transition of the same view (hidden while still appearing) owns the outcome.
    if (m_views[index].transition != transition || !m_views[index].view.Get()) return;
    OnSwitchedView(m_views[index].id, flag ? ViewState::DidAppear : ViewState::DidDisappear);
    if (flag || m_views[index].transition != transition) return;
    if (IView* view = m_views[index].view.Get()) view->SetVisible(false);
}

void CViewManager::OnSwitchedView(std::string_view viewId, ViewState state) {
    ++m_notifying;
    // By index: a listener may add listeners meanwhile; they hear from the next notification.
    const std::size_t n = m_viewListeners.size();
    for (std::size_t i = 0; i < n; ++i)
        if (IViewListener* listener = m_viewListeners[i].Get()) listener->OnChangeVisibility(viewId, state);
    --m_notifying;
}

void CViewManager::AddViewListener(IViewListener& listener) {
    for (const auto& ref : m_viewListeners)
        if (ref.Get() == &listener) return;
    if (m_notifying == 0)
        std::erase_if(m_viewListeners, [](const Ref<IViewListener>& ref) { return ref.Get() == nullptr; });
    m_viewListeners.emplace_back(&listener);
}

std::ptrdiff_t CViewManager::IndexOf(const IView& view) const {
    for (std::size_t i = 0; i < m_views.size(); ++i)
        if (m_views[i].view.Get() == &view) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

void CViewManager::RemoveShowing(std::size_t index) {
    // The hidden view itself leaves the stack: with several views shown, hiding one that is
    // not on top must not drop another that stays visible.
    for (std::size_t i = m_showings.size(); i-- > 0;) {
        if (m_showings[i] == index) {
            m_showings.erase(m_showings.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

std::ptrdiff_t CViewManager::TopIndex() {
    while (!m_showings.empty() && !m_views[m_showings.back()].view.Get()) m_showings.pop_back();
    return m_showings.empty() ? -1 : static_cast<std::ptrdiff_t>(m_showings.back());
}

IView* CViewManager::GetView(std::string_view viewId) const {
    for (const ViewEntry& entry : m_views)
        if (IView* view = entry.view.Get(); view && entry.id == viewId) return view;
    return nullptr;
}

std::size_t CViewManager::ViewCount() const {
    std::size_t n = 0;
    for (const ViewEntry& entry : m_views) n += entry.view.Get() ? 1 : 0;
    return n;
}

IView* CViewManager::TopShowing() const {
    for (std::size_t i = m_showings.size(); i-- > 0;)
        if (IView* view = m_views[m_showings[i]].view.Get()) return view;
    return nullptr;
}

}  // namespace Velmora::UI
