// The fixture folder "services" (tests/fixtures/services) with the game's rate prompt and
// consent panel registered: a stage scene whose engine runs the persisters, a game system,
// the rate prompt and the consent panel, links recorded instead of opened.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/GamePersisters.h"
#include "core/VelEngine.h"
#include "platform/GameContext.h"
#include "platform/RecordingLinkOpener.h"
#include "privacy/PrivacyTypes.h"
#include "rategame/RateGameTypes.h"
#include "support/FixtureSceneTest.h"
#include "support/TestTapSender.h"

namespace Velmora::Testing {

class ServicesFixture : public FixtureSceneTest {
protected:
    ServicesFixture() : FixtureSceneTest("services") {}

    void SetUp() override {
        FixtureSceneTest::SetUp();
        RateGameSystem::RegisterRateGameTypes(m_context.Types());
        PrivacyPolicy::RegisterPrivacyTypes(m_context.Types());
        m_context.Types().Register<TestTapSender>("TestTapSender");
        auto links = std::make_unique<Platform::RecordingLinkOpener>();
        m_links = links.get();
        m_context.InstallLinks(std::move(links));
    }

    template <class T>
    T* System() const {
        return Core::VelEngine::Instance()->GetSystem<T>();
    }
    template <class T>
    T* Persister() const {
        return System<Serialization::GamePersisters>()->GetPersister<T>();
    }
    const std::vector<std::string>& OpenedLinks() const { return m_links->Opened(); }

    // A press and release at a point of the 1000 x 1000 screen (origin bottom left).
    void TapAt(Platform::Vector2 pos) {
        m_world->Pointers().Down(0, pos);
        Step();
        m_world->Pointers().Up(0, pos);
        Step();
    }
    std::filesystem::path DataFile(const std::string& name) const { return m_dir / name; }
    std::vector<std::string> FilesAside(const std::string& name) const {
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir)) {
            const std::string file = entry.path().filename().string();
            if (file.rfind(name + ".unreadable-", 0) == 0) aside.push_back(file);
        }
        return aside;
    }

    // The context's, which outlives every world of the test.
    Platform::RecordingLinkOpener* m_links = nullptr;
};

}  // namespace Velmora::Testing
