#pragma once
#include <string>

#include "core/ISystem.h"
#include "platform/Behaviour.h"
#include "pretend/ICurrentMusic.h"

namespace Velmora::Testing {

// Stands in for the game system: reports one clip as the running music.
class TestCurrentMusic : public Platform::Behaviour, public Core::ISystem, public Pretend::ICurrentMusic {
public:
    std::string m_currentBGM;
    template <class V>
    void Fields(V& v) {
        v("m_currentBGM", m_currentBGM);
    }
    void InitSystem() override {}
    void StartSystem(Core::VelEngine&) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}
    std::string GetCurrentBGM() const override { return m_currentBGM; }
};

}  // namespace Velmora::Testing
