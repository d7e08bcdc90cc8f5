// The popsicle fixture scene in a real world: a mould inside two clipping masks with a splash
// effect riding on it, a second mould without a splash, mask switches, a sender and a listener.
#pragma once
#include <string>

#include "game/TreatworksTypes.h"
#include "support/FixtureSceneTest.h"

namespace Oakhaven::Glacette::Testing {

class PopsicleSceneTest : public Velmora::Testing::FixtureSceneTest {
protected:
    PopsicleSceneTest() : FixtureSceneTest("popsicle") {}

    void SetUp() override {
        FixtureSceneTest::SetUp();
        Oakhaven::Treatworks::RegisterTreatworksTypes(m_context.Types());
    }
    // Sends an event with a sender id of the test's choosing from the Sender object.
    void SendAs(const std::string& senderId, const std::string& eventId) {
        m_gc->BroadcastEvent(*Comp<Velmora::Pretend::PtdObject>("Sender"),
                             Velmora::Pretend::BaseSenderEv(senderId, eventId));
    }
    void Press() { SendAs("icepanel", "ev_panel_press"); }
    void Release() { SendAs("icepanel", "ev_panel_release"); }
};

}  // namespace Oakhaven::Glacette::Testing
