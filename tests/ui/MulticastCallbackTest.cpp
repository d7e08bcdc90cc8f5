/*
 * Checks a list of callbacks called in turn, above all what happens when a callback changes the
 * list that is calling it. The callbacks append to a string or vector, so one comparison shows
 * which ran and in what order. A removal counts at once, even for a callback still waiting its
 * turn, while an added one waits for the next invocation. Add() returns the id that Remove()
 * takes, and owners are told apart by address.
 */
#include "ui/MulticastCallback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmora::UI {
namespace {

using List = MulticastCallback<void(int)>;

TEST(MulticastCallbackTest, CallsEveryCallbackInTheOrderAdded) {
    List list;
    std::vector<std::string> heard;
    EXPECT_TRUE(list.Empty());
    list.Invoke(1);  // nobody: nothing happens
    for (const char* name : {"a", "b", "c"})
        list.Add([&heard, name](int v) { heard.push_back(name + std::to_string(v)); });
    EXPECT_EQ(list.Count(), 3u);
    list.Invoke(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"a7", "b7", "c7"}));
    // Id 0 stands for "not added", and Remove(0) finds nothing.
    EXPECT_EQ(list.Add(List::Callback{}), 0u) << "an empty callback is not added";
    EXPECT_EQ(list.Count(), 3u);
}

TEST(MulticastCallbackTest, RemovesByIdAndByOwner) {
    List list;
    std::string heard;
    // Only the addresses matter; the values are never read.
    int ownerA = 0, ownerB = 0;
    List::Id first = list.Add(&ownerA, [&heard](int) { heard += "1"; });
    list.Add(&ownerB, [&heard](int) { heard += "2"; });
    list.Add(&ownerA, [&heard](int) { heard += "3"; });
    EXPECT_FALSE(list.Remove(0));
    EXPECT_FALSE(list.Remove(999));
    EXPECT_TRUE(list.Remove(first));
    EXPECT_FALSE(list.Remove(first)) << "gone already";
    list.Invoke(0);
    EXPECT_EQ(heard, "23");
    // One, not two: ownerA's first callback was already removed by its id.
    EXPECT_EQ(list.RemoveOwner(&ownerA), 1u);
    heard.clear();
    list.Invoke(0);
    EXPECT_EQ(heard, "2");
    list.Clear();
    EXPECT_TRUE(list.Empty());
}

// Changes made by a callback while the list is being invoked.
TEST(MulticastCallbackTest, ChangesDuringAnInvocation) {
    struct Case {
        const char* name;
        int change;  // what callback "b" does
        const char* firstRun;
        const char* secondRun;
    };
    enum { RemoveSelf, RemoveLater, RemoveEarlier, AddOne, ClearAll, RemoveOwnerOfLater };
    const Case cases[] = {
        {"b removes itself", RemoveSelf, "abc", "ac"},
        {"b removes c: c is not called any more", RemoveLater, "ab", "ab"},
        {"b removes a: a was called already", RemoveEarlier, "abc", "bc"},
        {"b adds d: d joins from the next invocation", AddOne, "abc", "abcd"},
        {"b clears the list", ClearAll, "ab", ""},
        {"b removes c by its owner", RemoveOwnerOfLater, "ab", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List list;
        std::string heard;
        int ownerOfC = 0;
        List::Id a = list.Add([&heard](int) { heard += "a"; });
        // Declared ahead and captured by reference, since an id is known only once Add() has
        // returned; b reads them when invoked.
        List::Id b = 0, cId = 0;
        b = list.Add([&](int) {
            heard += "b";
            switch (c.change) {
                case RemoveSelf:
                    list.Remove(b);
                    break;
                case RemoveLater:
                    list.Remove(cId);
                    break;
                case RemoveEarlier:
                    list.Remove(a);
                    break;
                case AddOne:
                    list.Add([&heard](int) { heard += "d"; });
                    break;
                case ClearAll:
                    list.Clear();
                    break;
                case RemoveOwnerOfLater:
                    list.RemoveOwner(&ownerOfC);
                    break;
            }
        });
        cId = list.Add(&ownerOfC, [&heard](int) { heard += "c"; });
        list.Invoke(0);
        EXPECT_EQ(heard, c.firstRun);
        heard.clear();
        // b makes its change again: an id already gone is ignored, and a second d added now is not
        // heard in this run either.
        list.Invoke(0);
        EXPECT_EQ(heard, c.secondRun);
    }
}

TEST(MulticastCallbackTest, ANestedInvocationRunsTheSameListAndSettlesOnceOutside) {
    List list;
    std::vector<int> heard;
    List::Id outer = 0;
    outer = list.Add([&](int depth) {
        heard.push_back(depth);
        if (depth == 0) {
            // The next line still uses the captured list, so a removed callback has to stay alive
            // until its call returns.
            list.Remove(outer);
            list.Invoke(1);  // outer is removed already: only the second callback hears this
        }
    });
    list.Add([&](int depth) { heard.push_back(10 + depth); });
    list.Invoke(0);
    // 0 from outer, 11 from the nested call's only remaining callback, then 10 as the outer
    // invocation goes on to its second.
    EXPECT_EQ(heard, (std::vector<int>{0, 11, 10}));
    EXPECT_EQ(list.Count(), 1u);
}

}  // namespace
}  // namespace Velmora::UI
