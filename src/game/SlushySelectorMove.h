#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseReceiverEv.h"
#include "pretend/events/BaseSenderEv.h"
#include "tween/CTweenChainer.h"
#include "tween/CTweenMove.h"

namespace Oakhaven::Coralbake {

// The strip of slushy machines: lays its "Machine..." children out side by side and slides
// so that the chosen flavour's machine comes to the centre.
class SlushySelectorMove : public Velmora::Pretend::PtdComponentActive,
                           public Velmora::Pretend::IUpdateableComponent {
public:
    // Move and report arrival; the flavour is the event id minus the filter's m_eventId at its end.
    Velmora::Pretend::BaseReceiverEv m_onComeFromEvs;
    // Move silently; the flavour is the event id after the filter's m_eventId at its start.
    Velmora::Pretend::BaseReceiverEv m_onFillEvs;
    // The arrival event: its event id gets the machine's key appended.
    Velmora::Pretend::BaseSenderEv m_ComeFromMoveDone;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_onComeFromEvs", m_onComeFromEvs);
        v("m_onFillEvs", m_onFillEvs);
        v("m_ComeFromMoveDone", m_ComeFromMoveDone);
    }

    // Gap between machines and machine pitch, in the strip's units.
    static constexpr float m_space = 45.0f;
    static constexpr float m_distance = 320.0f;
    static constexpr float m_moveDuration = 0.2f;

    void InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                       Velmora::Pretend::IGameController& gameController) override;
    bool OnReceiveEvent(const Velmora::Pretend::BaseSenderEv& ev, Velmora::Pretend::EventScope scope) override;
    void UpdateComponent(float dt) override;

    void MoveToFlavor(const std::string& selectedFlavor, bool needToBroadcast);

    // A machine's flavour key: its name after "Machine".
    static std::string MachineKey(const Velmora::Platform::SceneObject& machine);
    const std::vector<Velmora::Platform::Handle<Velmora::Platform::SceneObject>>& Machines() const {
        return m_machines;
    }
    float Width() const { return m_width; }
    const Velmora::Tween::CTweenChainer& Tweener() const { return m_tweener; }

private:
    void OnMoveDone(std::size_t machine, bool needToBroadcast);

    std::vector<Velmora::Platform::Handle<Velmora::Platform::SceneObject>> m_machines;
    Velmora::Tween::CTweenChainer m_tweener;
    Velmora::Platform::LayoutRect* m_rect = nullptr;  // its own object's: lives as long as we do
    float m_width = 0.0f;
    // One move per machine, made on its first use and replayed afterwards.
    std::vector<std::unique_ptr<Velmora::Tween::CTweenMove>> m_moves;
};

}  // namespace Oakhaven::Coralbake
