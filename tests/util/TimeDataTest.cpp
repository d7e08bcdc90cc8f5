/*
 * Checks TimeData, which joins a duration range and a delay range. Its constructors accept plain
 * numbers or ranges, and clamping is left to each range's first draw, which changes the TimeData
 * in place.
 */
#include "util/TimeData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/FieldNames.h"

namespace Velmora {
namespace {

using Velmora::Testing::FieldNames;

TEST(TimeDataTest, Constructors) {
    struct Case {
        const char* name;
        TimeData data;
        float durationMin, durationMax, delayMin, delayMax;
    };
    // A single number fills both ends of its range, and an omitted delay becomes 0 to 0.
    const Case cases[] = {
        {"duration", TimeData(1.5f), 1.5f, 1.5f, 0, 0},
        {"duration and delay", TimeData(2.0f, 0.5f), 2, 2, 0.5f, 0.5f},
        {"duration range", TimeData(RangeData(1, 3)), 1, 3, 0, 0},
        {"both ranges", TimeData(RangeData(1, 3), RangeData(0.2f, 0.4f)), 1, 3, 0.2f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.data.m_duration.m_min, c.durationMin);
        EXPECT_EQ(c.data.m_duration.m_max, c.durationMax);
        EXPECT_EQ(c.data.m_delay.m_min, c.delayMin);
        EXPECT_EQ(c.data.m_delay.m_max, c.delayMax);
        EXPECT_FALSE(c.data.m_duration.HasClamped());
        EXPECT_FALSE(c.data.m_delay.HasClamped());
    }
}

TEST(TimeDataTest, ClampThroughOneHolderIsSeenByEveryHolder) {
    // Both pointers refer to one object, so a draw through the first raises the max from 2 to 5
    // for the second as well.
    auto shared = std::make_shared<TimeData>(RangeData(5, 2), RangeData(-1, 0.5f));
    std::shared_ptr<TimeData> otherHolder = shared;
    EXPECT_EQ(shared->m_duration.GetRand(), 5.0f);
    EXPECT_EQ(otherHolder->m_duration.m_max, 5.0f);
    EXPECT_TRUE(otherHolder->m_duration.HasClamped());
    EXPECT_FALSE(otherHolder->m_delay.HasClamped());  // each range clamps on its own first draw
}

TEST(TimeDataTest, AuthoredFieldsInOrder) {
    TimeData data;
    FieldNames fields;
    data.Fields(fields);
    // The list holds the two ranges themselves, not the ends inside them.
    EXPECT_EQ(fields.names, (std::vector<std::string>{"m_duration", "m_delay"}));
}

}  // namespace
}  // namespace Velmora
