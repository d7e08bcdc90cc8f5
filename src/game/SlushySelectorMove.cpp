/*
 * Slides a strip of machines until the one whose key equals a flavour is centred. InitComponent
 * collects, places and measures the machines; until it has run, m_rect is null and MoveToFlavor
 * does nothing. An event is cut down to a flavour and passed to MoveToFlavor, which starts a tween
 * on the chainer. UpdateComponent advances the chainer, and the callback given with the tween may
 * broadcast the arrival. m_machines and m_moves share their indices: entry i of both belongs to
 * the same machine.
 */
#include "game/SlushySelectorMove.h"

#include "platform/Log.h"
#include "util/StringExt.h"

namespace Oakhaven::Coralbake {

using Velmora::Pretend::BaseSenderEv;
using Velmora::Pretend::EventScope;

namespace {

constexpr std::string_view kMachinePrefix = "Machine";

}  // namespace

// Drops the first 7 characters without looking at them: "MachineRed" gives "Red", but
// "BigMachineRed" gives "ineRed". A name of 7 characters or fewer gives an empty key.
std::string SlushySelectorMove::MachineKey(const Velmora::Platform::SceneObject& machine) {
    const std::string& name = machine.Name();
    return name.size() > kMachinePrefix.size() ? name.substr(kMachinePrefix.size()) : std::string();
}

void SlushySelectorMove::InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                                       Velmora::Pretend::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_machines.clear();
    m_moves.clear();
    for (const auto& child : Object().Children()) {
        if (child->Name().find(kMachinePrefix) == std::string::npos) continue;
        if (!child->Name().starts_with(kMachinePrefix))
            Velmora::Platform::Log::Warning("slushy machine " + child->Path() +
                                            " does not begin with Machine: its key is " + MachineKey(*child));
        Velmora::Platform::LayoutRect& rect = child->Rect();
        // Machine i goes to x = i * 320, so the order of the children is the order on the strip.
        // The y from the layout is kept.
        rect.SetAnchoredPosition({static_cast<float>(m_machines.size()) * m_distance, rect.AnchoredPosition().y});
        m_machines.emplace_back(child.get());
    }
    m_moves.resize(m_machines.size());
    m_rect = &Object().Rect();
    // The last machine has no gap after it: three machines give 3 * 320 - 45 = 915.
    m_rect->SetSizeWithCurrentAnchors(0, static_cast<float>(m_machines.size()) * m_distance - m_space);
    m_width = m_rect->RectSize().x;
    m_tweener = Velmora::Tween::CTweenChainer();
}

bool SlushySelectorMove::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    const std::string& id = ev.m_eventId;
    if (m_onComeFromEvs.Matches(ev, scope, false)) {
        // The flavour comes first here: with the filter id "_Come", the event "Red_Come" gives
        // "Red". An event id no longer than the filter's gives an empty flavour.
        const std::size_t n = m_onComeFromEvs.m_eventId.size();
        MoveToFlavor(n < id.size() ? id.substr(0, id.size() - n) : std::string(), true);
        return true;
    }
    if (m_onFillEvs.Matches(ev, scope, false)) {
        const std::size_t n = m_onFillEvs.m_eventId.size();
        MoveToFlavor(n < id.size() ? id.substr(n) : std::string(), false);
        return true;
    }
    return false;
}

void SlushySelectorMove::UpdateComponent(float dt) { m_tweener.Update(dt); }

void SlushySelectorMove::MoveToFlavor(const std::string& selectedFlavor, bool needToBroadcast) {
    if (!m_rect) return;
    bool stopped = false;
    for (std::size_t i = 0; i < m_machines.size(); ++i) {
        const Velmora::Platform::SceneObject* machine = m_machines[i].Get();
        // The running move is stopped only after a match, so an unknown flavour leaves it to
        // finish.
        if (!machine || !Velmora::StringExt::IsEqual(MachineKey(*machine), selectedFlavor)) continue;
        // A new choice replaces the move under way: its arrival would name a machine that
        // is no longer coming to the centre.
        if (!stopped) {
            m_tweener.Stop();
            stopped = true;
        }
        // Brings the middle of machine i to the middle of the strip's resting place. With three
        // machines (width 915) the x targets for i = 0, 1 and 2 are 320, 0 and -320.
        const Velmora::Platform::Vector2 target{
            m_width * 0.5f - static_cast<float>(i) * m_distance - m_distance * 0.5f + m_space * 0.5f,
            m_rect->AnchoredPosition().y};
        std::unique_ptr<Velmora::Tween::CTweenMove>& move = m_moves[i];
        if (!move)
            move = std::make_unique<Velmora::Tween::CTweenMove>("tw_move", &Object(), target, m_moveDuration,
                                                                Velmora::Tween::Easing::OutQuart,
                                                                Velmora::Tween::TargetType::LayoutRect);
        else
            move->m_data.front().m_pos = target;
        const int index = static_cast<int>(i);
        // The chainer gets a raw pointer while m_moves keeps ownership, so the entry must stay in
        // place as long as the move plays.
        m_tweener.PlayOnly({move.get()}, [this, index, needToBroadcast] {
            OnMoveDone(static_cast<std::size_t>(index), needToBroadcast);
        });
    }
}

void SlushySelectorMove::OnMoveDone(std::size_t machine, bool needToBroadcast) {
    if (!needToBroadcast || !m_ComeFromMoveDone.IsSendable() || machine >= m_machines.size()) return;
    // The callback carries an index, and the handle is resolved only now, because the machine may
    // have gone during the slide.
    const Velmora::Platform::SceneObject* object = m_machines[machine].Get();
    if (!object) return;
    BroadcastEvent(BaseSenderEv(m_ComeFromMoveDone.m_senderId, m_ComeFromMoveDone.m_eventId + MachineKey(*object)));
}

}  // namespace Oakhaven::Coralbake
