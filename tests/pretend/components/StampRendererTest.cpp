// Stamps in a fixture scene (tests/fixtures/pictures/scenes/stamps.json): a board drawn at 0.75
// (1.5 under a canvas at half size) with its stamp area offset inside it and scaled again, taps
// through the real pointer input and gesture handler, flushing, and the cap on how many stamps
// a child can make.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/AppEnvironment.h"
#include "platform/ContentLimits.h"
#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdRenderer.h"
#include "support/EventRecorder.h"
#include "support/ExpectNear.h"
#include "support/SceneWorldTest.h"

namespace Velmora::Pretend {
namespace {

namespace fs = std::filesystem;
using Platform::ContentLimits;
using Platform::Image;
using Platform::LogCapture;
using Platform::SceneObject;
using Platform::Vector2;
using Strings = std::vector<std::string>;

const fs::path kFixture = fs::path(VELMORA_FIXTURES_DIR) / "pictures";

using Velmora::Testing::ExpectNear;

class StampRendererTest : public Velmora::Testing::SceneWorldTest {
protected:
    StampRendererTest() : SceneWorldTest("pictures") {}

    // Loads the scene; `before` runs on the built scene before its objects start.
    template <class Before>
    void Load(Before before) {
        SceneWorldTest::Load("stamps", before);
        m_gc = Controller();
        m_renderer = Get<PtdRenderer>("Board");
        ASSERT_NE(m_renderer, nullptr);
    }
    void Load() {
        Load([] {});
    }
    Velmora::Testing::EventRecorder& Heard() const {
        return *Get<Velmora::Testing::EventRecorder>("Listener");
    }
    void Send(const std::string& sender, const std::string& event) {
        m_gc->BroadcastEvent(*Get<PtdObject>("Sender"), BaseSenderEv(sender, event));
    }
    // A point of the board on screen, as fractions of its width and height.
    Vector2 OnBoard(float fx, float fy) const {
        const auto c = Find("Board")->Rect().WorldCorners();
        return {c[0].x + fx * (c[2].x - c[0].x), c[0].y + fy * (c[2].y - c[0].y)};
    }
    static Strings Names(const std::vector<Platform::Handle<Image>>& images) {
        Strings out;
        for (const auto& image : images) out.push_back(image ? image->Object().Name() : "(gone)");
        return out;
    }
    // The stamp is drawn centred on the finger at the area's scale on screen: 60 x 60 at
    // 0.5 * 1.5 * 1.25.
    void ExpectUnderFinger(const Image& stamp, Vector2 finger, const std::string& what) {
        const auto drawn = stamp.Object().Rect().WorldCorners();
        const float half = 30.0f * 0.5f * 1.5f * 1.25f;
        ExpectNear(drawn[0], {finger.x - half, finger.y - half}, what + ": bottom left on screen");
        ExpectNear(drawn[2], {finger.x + half, finger.y + half}, what + ": top right on screen");
    }

    PtdGameController* m_gc = nullptr;
    PtdRenderer* m_renderer = nullptr;
};

TEST_F(StampRendererTest, ATapStampsTheReferenceUnderTheFingerInTheParentArea) {
    Load();
    SceneObject* area = Find("Board/Area");
    ASSERT_NEAR(area->Rect().LossyScale().x, 0.9375f, 1e-5f) << "the area is scaled three times over";
    SceneObject* stamp = Find("Board/Stamp");
    EXPECT_FALSE(stamp->ActiveSelf()) << "the reference waits hidden";
    EXPECT_EQ(Names(m_renderer->Renderers()), Strings{"Stamp"});

    // Away from the area itself: a stamp may start outside it, under the finger all the same.
    const Vector2 first = OnBoard(0.8f, 0.15f);
    Tap(first);
    ASSERT_EQ(Names(m_renderer->Showings()), Strings{"Stamp"});
    EXPECT_TRUE(m_renderer->Renderers().empty());
    EXPECT_EQ(stamp->Parent(), area);
    EXPECT_TRUE(stamp->ActiveInHierarchy());
    EXPECT_EQ(stamp->Rect().LocalScale().x, 1.0f) << "authored at 2";
    EXPECT_EQ(stamp->Rect().LocalScale().y, 1.0f);
    ExpectUnderFinger(*stamp->GetBehaviour<Image>(), first, "first");
    EXPECT_EQ(Heard().Count("board/ev_stamped"), 1);

    // None left: a new copy named "renderer", on top of the first.
    const Vector2 second = OnBoard(0.3f, 0.6f);
    Tap(second);
    ASSERT_EQ(Names(m_renderer->Showings()), (Strings{"Stamp", "renderer"}));
    Image* copy = m_renderer->Showings()[1].Get();
    EXPECT_EQ(copy->Object().Parent(), area);
    EXPECT_EQ(copy->Sprite(), "art/star");
    EXPECT_EQ(copy->Object().SiblingIndex(), static_cast<int>(area->ChildCount()) - 1);
    ExpectUnderFinger(*copy, second, "second");
    ExpectUnderFinger(*stamp->GetBehaviour<Image>(), first, "the first stays");
    EXPECT_EQ(m_renderer->Made(), 2);
    EXPECT_EQ(Heard().Count("board/ev_stamped"), 2);

    // Switched off, taps stamp nothing.
    m_renderer->SetIsActive(false);
    Tap(OnBoard(0.5f, 0.5f));
    EXPECT_EQ(m_renderer->Showings().size(), 2u);
    EXPECT_EQ(Heard().Count("board/ev_stamped"), 2);
}

TEST_F(StampRendererTest, FlushHidesEveryStampAndTapsUseThemAgain) {
    Load();
    Tap(OnBoard(0.2f, 0.2f));
    Tap(OnBoard(0.4f, 0.4f));
    Tap(OnBoard(0.6f, 0.6f));
    ASSERT_EQ(m_renderer->Showings().size(), 3u);
    const std::size_t objects = world.LiveObjectCount();

    EXPECT_FALSE(m_renderer->OnReceiveEvent(BaseSenderEv("eraser", "ev_other"), EventScope::Global));
    EXPECT_EQ(m_renderer->Showings().size(), 3u);
    Send("eraser", "ev_clear");
    EXPECT_TRUE(m_renderer->Showings().empty());
    ASSERT_EQ(m_renderer->Renderers().size(), 3u);
    for (const auto& h : m_renderer->Renderers()) EXPECT_FALSE(h->Object().ActiveSelf());
    EXPECT_TRUE(m_renderer->OnReceiveEvent(BaseSenderEv("eraser", "ev_clear"), EventScope::Global))
        << "handled with nothing shown";

    const Vector2 again = OnBoard(0.7f, 0.3f);
    Tap(again);
    Tap(OnBoard(0.1f, 0.9f));
    ASSERT_EQ(m_renderer->Showings().size(), 2u);
    EXPECT_EQ(m_renderer->Made(), 3) << "no new copies while hidden ones are left";
    EXPECT_EQ(world.LiveObjectCount(), objects);
    ExpectUnderFinger(*m_renderer->Showings()[0], again, "reused");
    EXPECT_TRUE(m_renderer->Showings()[0]->Object().ActiveSelf());
}

// A child tapping for an hour: past the copies that fit, the oldest stamp moves to the finger.
TEST_F(StampRendererTest, PastTheCapTheOldestStampMovesInsteadOfANewCopy) {
    Load();
    ASSERT_EQ(m_renderer->Capacity(), ContentLimits::kMaxClones);
    const std::size_t before = world.LiveObjectCount();
    for (int i = 0; i < ContentLimits::kMaxClones; ++i)
        m_renderer->OnTap(OnBoard(0.1f + 0.8f * static_cast<float>(i % 10) / 10.0f, 0.5f));
    ASSERT_EQ(m_renderer->Made(), ContentLimits::kMaxClones);
    EXPECT_EQ(world.LiveObjectCount(), before + ContentLimits::kMaxClones - 1);
    const Image* oldest = m_renderer->Showings().front().Get();
    const Image* next = m_renderer->Showings()[1].Get();

    const Vector2 finger = OnBoard(0.5f, 0.9f);
    Tap(finger);
    EXPECT_EQ(m_renderer->Made(), ContentLimits::kMaxClones);
    EXPECT_EQ(world.LiveObjectCount(), before + ContentLimits::kMaxClones - 1);
    ASSERT_EQ(m_renderer->Showings().size(), static_cast<std::size_t>(ContentLimits::kMaxClones));
    EXPECT_EQ(m_renderer->Showings().back().Get(), oldest) << "the oldest moved";
    EXPECT_EQ(m_renderer->Showings().front().Get(), next) << "and the next one is the oldest now";
    ExpectUnderFinger(*oldest, finger, "moved");
    EXPECT_EQ(oldest->Object().SiblingIndex(), static_cast<int>(Find("Board/Area")->ChildCount()) - 1)
        << "drawn on top";
    EXPECT_EQ(Heard().Count("board/ev_stamped"), ContentLimits::kMaxClones + 1);
}

// A large reference: only as many copies as fit in a scene's object limit.
TEST_F(StampRendererTest, ALargeReferenceMakesOnlyTheCopiesThatFit) {
    Load([this] {
        SceneObject* stamp = Find("Board/Stamp");
        for (int i = 0; i < 200; ++i) world.CreateObject("piece", stamp);
    });
    EXPECT_EQ(m_renderer->Capacity(), ContentLimits::CopiesThatFit(201, ContentLimits::kMaxClones));
    EXPECT_LT(m_renderer->Capacity(), ContentLimits::kMaxClones);
    Tap(OnBoard(0.5f, 0.5f));
    EXPECT_EQ(m_renderer->Showings().size(), 1u);
}

}  // namespace
}  // namespace Velmora::Pretend
