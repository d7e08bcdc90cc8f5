/*
 * Tests a pair of queues that feed each other: taking an item from one returns it and appends it
 * to the other. Count covers both, so dequeuing never changes it, and an empty queue yields a
 * default value.
 */
#include "util/CDoubleQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmora {
namespace {

TEST(CDoubleQueueTest, ItemsPassBackAndForth) {
    CDoubleQueue<std::string> queue;
    queue.Enqueue("x");
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.DequeueFirst(), "x");
    EXPECT_EQ(queue.Count(), 1);  // now in the second queue
    EXPECT_EQ(queue.DequeueFirst(), "");
    EXPECT_EQ(queue.DequeueSecond(), "x");
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.DequeueSecond(), "");
    EXPECT_EQ(queue.DequeueFirst(), "x");  // back in the first queue
}

TEST(CDoubleQueueTest, BothQueuesKeepFirstInFirstOut) {
    CDoubleQueue<int> queue(std::vector<int>{1, 2, 3});
    EXPECT_EQ(queue.Count(), 3);
    EXPECT_EQ(queue.DequeueFirst(), 1);
    EXPECT_EQ(queue.DequeueFirst(), 2);
    queue.Enqueue(4);
    // At this point the first queue holds 3, 4 and the second 1, 2. Taking 1 from the second
    // appends it to the first, making 3, 4, 1.
    EXPECT_EQ(queue.DequeueSecond(), 1);
    EXPECT_EQ(queue.DequeueFirst(), 3);
    EXPECT_EQ(queue.DequeueFirst(), 4);
    EXPECT_EQ(queue.DequeueFirst(), 1);  // came back from the second queue behind 3 and 4
    EXPECT_EQ(queue.DequeueFirst(), 0);
    EXPECT_EQ(queue.Count(), 4);
    EXPECT_EQ(queue.DequeueSecond(), 2);
}

TEST(CDoubleQueueTest, EmptyQueuesGiveTheDefault) {
    CDoubleQueue<int> queue;
    EXPECT_EQ(queue.DequeueFirst(), 0);
    EXPECT_EQ(queue.DequeueSecond(), 0);
    EXPECT_EQ(queue.Count(), 0);
}

}  // namespace
}  // namespace Velmora
