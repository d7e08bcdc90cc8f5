// Mask switches in the popsicle fixture scene: every matching entry acts, the event stays
// unclaimed, and an entry without a mask is reported and does nothing.
#include <gtest/gtest.h>

#include "PopsicleFixture.h"
#include "game/OTWMaskEnable.h"
#include "platform/Log.h"
#include "platform/RectMask.h"

namespace Oakhaven::Glacette::Testing {
namespace {

using Velmora::Platform::LogCapture;
using Velmora::Platform::LogLevel;
using Velmora::Platform::RectMask;

class MaskEnableTest : public PopsicleSceneTest {
protected:
    RectMask& Outer() const { return *Comp<RectMask>("OuterClip"); }
    RectMask& Inner() const { return *Comp<RectMask>("OuterClip/InnerClip"); }
};

TEST_F(MaskEnableTest, EveryMatchingEntrySwitchesItsMask) {
    Open("popsicle");
    ASSERT_TRUE(Outer().Enabled());
    ASSERT_FALSE(Inner().Enabled());

    SendAs("elsewhere", "ev_other");
    EXPECT_TRUE(Outer().Enabled());
    EXPECT_FALSE(Inner().Enabled());

    // Two entries hear the full mould: one opens a mask and the other closes one; the entry
    // of another sender stays out of it.
    SendAs("selectedshape", "ev_fill_done");
    EXPECT_FALSE(Outer().Enabled());
    EXPECT_TRUE(Inner().Enabled());

    SendAs("test", "ev_clip_again");
    EXPECT_TRUE(Outer().Enabled());
    EXPECT_TRUE(Inner().Enabled());

    // The entry of the other sender: the same event id does not do for it.
    SendAs("elsewhere", "ev_fill_done");
    EXPECT_FALSE(Inner().Enabled());
}

TEST_F(MaskEnableTest, ItNeverClaimsTheEventAndAnInactiveOneSwitchesNothing) {
    Open("popsicle");
    OTWMaskEnable& masks = *Comp<OTWMaskEnable>("Masks");
    const Velmora::Pretend::BaseSenderEv done("selectedshape", "ev_fill_done");
    EXPECT_FALSE(masks.OnReceiveEvent(done, Velmora::Pretend::EventScope::Global));
    EXPECT_FALSE(Outer().Enabled()) << "it acted all the same";
    Outer().SetEnabled(true);
    Inner().SetEnabled(false);
    masks.SetIsActive(false);
    EXPECT_FALSE(masks.OnReceiveEvent(done, Velmora::Pretend::EventScope::Global));
    EXPECT_TRUE(Outer().Enabled());
    EXPECT_FALSE(Inner().Enabled());
}

TEST_F(MaskEnableTest, AnEntryWithoutAMaskIsReportedOnceAndTheOthersStillAct) {
    LogCapture log;
    Open("popsicle");
    EXPECT_EQ(log.CountContaining("OTWMaskEnable on Canvas/Main/BadMasks"), 1);
    EXPECT_TRUE(log.Contains("m_maskActivatorEvs[0]"));
    EXPECT_EQ(log.CountContaining("OTWMaskEnable on Canvas/Main/Masks"), 0);
    log.Clear();

    SendAs("test", "ev_open");
    Step(2);
    EXPECT_FALSE(Outer().Enabled()) << "the entry with a mask acts";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "reported once, at the start";
}

}  // namespace
}  // namespace Oakhaven::Glacette::Testing
