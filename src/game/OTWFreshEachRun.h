#pragma once
#include <string>
#include <vector>

#include "core/ISystem.h"
#include "platform/Behaviour.h"

namespace Oakhaven::Treatworks {

// Scenes whose saved state lasts one run of the game: within a run a child who comes back
// finds the treat as it was left, and the next start of the game opens them fresh. At start
// it drops what an earlier run saved for them from the scene-state store.
class OTWFreshEachRun : public Velmora::Platform::Behaviour, public Velmora::Core::ISystem {
public:
    // Scene ids (file names in the build list, letter case ignored).
    std::vector<std::string> m_sceneIds;

    template <class V>
    void Fields(V& v) {
        v("m_sceneIds", m_sceneIds);
    }

    void InitSystem() override {}
    void StartSystem(Velmora::Core::VelEngine& engine) override;
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}
};

}  // namespace Oakhaven::Treatworks
