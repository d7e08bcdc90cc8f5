/*
 * Checks IterateChildren, a depth-first walk that hands each object to a callback before its
 * children and goes below it only if the callback returns true. The start object itself is not
 * passed. The fixture builds one small tree, and Visit turns a walk into a list of names, so both
 * the order and the set of visited objects are compared.
 */
#include "util/SceneObjectExt.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora {
namespace {

using Platform::SceneObject;
using Platform::World;

// Root > A (A1 (A1a), A2), B inactive (B1), C.
class SceneObjectExtTest : public ::testing::Test {
protected:
    // Creation order matters: the expected lists name siblings in the order they are created here.
    SceneObjectExtTest() {
        root = world.CreateObject("Root");
        SceneObject* a = world.CreateObject("A", root);
        SceneObject* a1 = world.CreateObject("A1", a);
        world.CreateObject("A1a", a1);
        world.CreateObject("A2", a);
        SceneObject* b = world.CreateObject("B", root);
        world.CreateObject("B1", b);
        // B goes inactive but stays in the tree; the walk must report it and can still reach B1.
        b->SetActive(false);
        world.CreateObject("C", root);
    }

    // Names in visiting order.
    std::vector<std::string> Visit(SceneObject& from, const std::function<bool(SceneObject&)>& descend) {
        std::vector<std::string> seen;
        SceneObjectExt::IterateChildren(from, [&](SceneObject& child) {
            // The name is recorded before descend is asked, so a refused object still appears in
            // the list while its children do not.
            seen.push_back(child.Name());
            return descend(child);
        });
        return seen;
    }

    World world;
    SceneObject* root = nullptr;
};

struct WalkCase {
    const char* name;
    std::function<bool(SceneObject&)> descend;
    std::vector<std::string> expected;
};

// Refusing an object skips its subtree only, and its siblings still follow. In "only into A", A1
// is listed but refused, so A1a is missing while A2 comes next.
TEST_F(SceneObjectExtTest, TheCallbackVisitsAndDecidesWhetherToDescend) {
    // clang-format off
    const WalkCase cases[] = {
        {"always", [](SceneObject&) { return true; }, {"A", "A1", "A1a", "A2", "B", "B1", "C"}},
        {"never", [](SceneObject&) { return false; }, {"A", "B", "C"}},
        {"only into A", [](SceneObject& o) { return o.Name() == "A"; }, {"A", "A1", "A2", "B", "C"}},
        {"into names starting with A", [](SceneObject& o) { return o.Name().starts_with("A"); },
         {"A", "A1", "A1a", "A2", "B", "C"}},
        {"into the inactive one", [](SceneObject& o) { return o.Name() == "B"; }, {"A", "B", "B1", "C"}},
    };
    // clang-format on
    for (const WalkCase& c : cases) EXPECT_EQ(Visit(*root, c.descend), c.expected) << c.name;
}

TEST_F(SceneObjectExtTest, StartsBelowTheGivenObject) {
    SceneObject* a = root->FindChild("A");
    EXPECT_EQ(Visit(*a, [](SceneObject&) { return true; }), (std::vector<std::string>{"A1", "A1a", "A2"}));
    SceneObject* leaf = root->Find("A/A1/A1a");
    EXPECT_TRUE(Visit(*leaf, [](SceneObject&) { return true; }).empty());
}

TEST_F(SceneObjectExtTest, TheSameCallableIsUsedThroughout) {
    struct Counter {
        int visits = 0;
        bool operator()(SceneObject&) {
            ++visits;
            return true;
        }
    };
    Counter counter;
    SceneObjectExt::IterateChildren(*root, counter);
    // The count is read from the caller's own object. A walk that copied the callable at some
    // level would add those visits to the copy, and the total would fall short of 7.
    EXPECT_EQ(counter.visits, 7);
}

TEST_F(SceneObjectExtTest, ChildrenAddedDuringTheWalkAreVisited) {
    std::vector<std::string> seen;
    SceneObjectExt::IterateChildren(*root, [&](SceneObject& child) {
        seen.push_back(child.Name());
        // D is appended to Root while Root's children are being walked, at the last one. A child
        // count or iterator taken before the loop would miss D or be left invalid.
        if (child.Name() == "C") world.CreateObject("D", root);
        return child.Name() != "A" && child.Name() != "B";
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C", "D"}));

    seen.clear();
    SceneObjectExt::IterateChildren(*root->FindChild("A"), [&](SceneObject& child) {
        seen.push_back(child.Name());
        // The new child is added before the callback returns true, so the children of A2 must be
        // looked up after the call, not before it.
        if (child.Name() == "A2") world.CreateObject("A2new", &child);
        return true;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"A1", "A1a", "A2", "A2new"}));
}

}  // namespace
}  // namespace Velmora
