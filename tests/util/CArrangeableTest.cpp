/*
 * Tests a row of units that can be reordered by dragging. The row takes its left edge and height
 * from the first unit it is given and works out each slot from the widths before it. Starting a
 * drag past a neighbour swaps the two indices and marks the neighbour as arranging, ending the
 * drag marks the released unit, and the update call eases arranging units towards their slots. The
 * tests move units by hand between these calls, as a drag would.
 */
#include "util/CArrangeable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Generic {
namespace {

using Platform::LayoutRect;
using Platform::SceneObject;
using Platform::Vector2;
using Platform::World;

constexpr float kTolerance = 1e-4f;

// A minimal unit that stores what the row writes to it, so that tests can read the index, the
// arranging flag and the slide progress back.
class Unit : public Platform::Behaviour, public IArrangeable {
public:
    explicit Unit(int index) : m_index(index) {}

    int ArrangeIndex() const override { return m_index; }
    void SetArrangeIndex(int index) override { m_index = index; }
    bool IsArranging() const override { return m_arranging; }
    void SetIsArranging(bool arranging) override { m_arranging = arranging; }
    // Hands out the object's own rect, so positions the row sets show up in Pos().
    LayoutRect* ArrangeTransform() const override { return &Object().Rect(); }
    float DeltaArrange() const override { return m_delta; }
    void SetDeltaArrange(float delta) override { m_delta = delta; }

    Vector2 Pos() const { return Object().Rect().AnchoredPosition(); }
    void SetPos(Vector2 pos) { Object().Rect().SetAnchoredPosition(pos); }

private:
    int m_index;
    bool m_arranging = false;
    float m_delta = 0.0f;
};

// A row of three units 100, 50 and 80 wide whose left edge is at x = 0 and whose height is
// y = 10: slots at x = 50, 125 and 190.
class CArrangeableTest : public ::testing::Test {
protected:
    CArrangeableTest() {
        SceneObject* root = world.CreateObject("Row");
        u0 = MakeUnit(root, 0, 100, 50);
        u1 = MakeUnit(root, 1, 50, 125);
        u2 = MakeUnit(root, 2, 80, 190);
    }

    // x is the centre of the unit, not its left edge: the anchor tests expect the edge half a
    // width further left, so u0 at 50 with width 100 starts at 0.
    Unit* MakeUnit(SceneObject* parent, int index, float width, float x) {
        SceneObject* o = world.CreateObject("Unit" + std::to_string(index), parent);
        o->Rect().SetSizeDelta({width, 40});
        o->Rect().SetAnchoredPosition({x, 10});
        return o->AddBehaviour<Unit>(index);
    }

    std::vector<IArrangeable*> Units() const { return {u0, u1, u2}; }

    // Resolves the row's handles to plain pointers for comparison. Get() is called on each handle,
    // so the result mirrors the list slot by slot.
    static std::vector<IArrangeable*> Order(const CArrangeable& row) {
        std::vector<IArrangeable*> out;
        for (const auto& h : row.ArrangeUnits()) out.push_back(h.Get());
        return out;
    }

    World world;
    Unit* u0 = nullptr;
    Unit* u1 = nullptr;
    Unit* u2 = nullptr;
};

TEST_F(CArrangeableTest, AnchorIsTheFirstUnitsLeftEdge) {
    CArrangeable row(Units());
    EXPECT_EQ(row.AnchorPos(), Vector2(0, 10));

    u0->SetPos({-30, 77});
    // A new row is built because the anchor is read at construction. The left edge is -30 - 100 /
    // 2 = -80, and the height follows the unit to 77.
    CArrangeable moved(Units());
    EXPECT_EQ(moved.AnchorPos(), Vector2(-80, 77));

    CArrangeable empty(std::vector<IArrangeable*>{});
    EXPECT_EQ(empty.AnchorPos(), Vector2(0, 0));
    EXPECT_EQ(empty.GetToPos(0), Vector2(0, 0));
}

TEST_F(CArrangeableTest, UnitsAreKeptInIndexOrder) {
    // Given out of order: the anchor comes from the first given, the list is sorted.
    CArrangeable row(std::vector<IArrangeable*>{u1, u0, u2});
    EXPECT_EQ(row.AnchorPos(), Vector2(100, 10));  // u1's left edge
    EXPECT_EQ(Order(row), (std::vector<IArrangeable*>{u0, u1, u2}));
}

TEST_F(CArrangeableTest, GetToPosSumsTheWidthsBefore) {
    CArrangeable row(Units());
    struct Case {
        int idx;
        float x;
    };
    // A slot is the anchor, plus the widths before it, plus half the unit's own width: index 2
    // gives 0 + 100 + 50 + 40 = 190. Index 3 is past the end and has no half width to add, leaving
    // 230. Index -1 stays at the left edge.
    const Case cases[] = {{0, 50}, {1, 125}, {2, 190}, {3, 230}, {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(row.GetToPos(c.idx), Vector2(c.x, 10)) << c.idx;
}

// One drag: where a unit is dropped off and what the indices and arranging flags must be
// afterwards. Both vectors are ordered by unit, not by slot.
struct StartCase {
    const char* name;
    int moved;  // which unit is dragged
    float x;    // to where
    bool neighbourArranging;
    std::vector<int> indices;  // of u0, u1, u2 afterwards
    std::vector<bool> arranging;
};

TEST_F(CArrangeableTest, OnArrangeStartSwapsWithAPassedNeighbour) {
    // clang-format off
    const StartCase cases[] = {
        {"past the right neighbour", 0, 130, false, {1, 0, 2}, {false, true, false}},
        {"short of the right neighbour", 0, 120, false, {0, 1, 2}, {false, false, false}},
        {"level with the right neighbour", 0, 125, false, {0, 1, 2}, {false, false, false}},
        {"past the left neighbour", 2, 100, false, {0, 2, 1}, {false, true, false}},
        {"middle unit past the left", 1, 40, false, {1, 0, 2}, {true, false, false}},
        {"middle unit past the right", 1, 200, false, {0, 2, 1}, {false, false, true}},
        // Right of its left neighbour is where it belongs: no swap on that side.
        {"middle unit between its neighbours", 1, 130, false, {0, 1, 2}, {false, false, false}},
        {"neighbour already sliding", 0, 130, true, {0, 1, 2}, {false, true, false}},
    };
    // clang-format on
    for (const StartCase& c : cases) {
        // The cases share the fixture's units, so index, flag and position are put back first.
        // This has to happen before the row is built, as u0's position determines the anchor.
        Unit* units[] = {u0, u1, u2};
        for (int i = 0; i < 3; ++i) {
            units[i]->SetArrangeIndex(i);
            units[i]->SetIsArranging(false);
            units[i]->SetPos({i == 0 ? 50.0f : i == 1 ? 125.0f : 190.0f, 10});
        }
        // A neighbour that is already sliding must not be swapped again. Its flag is set by the
        // test and is expected to remain set.
        if (c.neighbourArranging) u1->SetIsArranging(true);
        CArrangeable row(Units());
        // Moved only after the row exists, otherwise dragging u0 would shift the anchor and every
        // slot with it. A swap needs the unit strictly beyond its neighbour's x: 130 passes 125,
        // but 125 itself does not.
        units[c.moved]->SetPos({c.x, 10});

        row.OnArrangeStart(*units[c.moved]);

        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(units[i]->ArrangeIndex(), c.indices[i]) << c.name << " u" << i;
            EXPECT_EQ(units[i]->IsArranging(), c.arranging[i]) << c.name << " u" << i;
        }
        // The list follows the indices.
        const auto order = Order(row);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(order[c.indices[i]], units[i]) << c.name << " list slot of u" << i;
    }
}

TEST_F(CArrangeableTest, ASwappedNeighbourEasesToItsNewSlotWithoutASnap) {
    CArrangeable row(Units());
    u0->SetPos({130, 40});
    row.OnArrangeStart(*u0);
    // u1 (50 wide) now comes first: its slot is x = 25.
    ASSERT_EQ(row.GetToPos(0), Vector2(25, 10));

    // Each step moves DeltaArrange of what is left: 125 -> 100 -> 62.5 -> 34.375.
    const float expected[] = {100, 62.5f, 34.375f};
    // Each step of 0.125 raises DeltaArrange by 0.25, and that value is the share of the remaining
    // distance covered. From 125 towards 25 this is 0.25 of 100, then 0.5 of 75, then 0.75 of
    // 37.5.
    for (float x : expected) {
        row.UpdateArrangeable(0.125f);
        EXPECT_NEAR(u1->Pos().x, x, kTolerance);
        EXPECT_NEAR(u1->Pos().y, 10, kTolerance);
        EXPECT_TRUE(u1->IsArranging());
        EXPECT_EQ(u0->Pos(), Vector2(130, 40)) << "the dragged unit is not arranging";
    }
    // The fourth step reaches 1: the slide ends where it is.
    row.UpdateArrangeable(0.125f);
    // Reaching 1 clears the flag and the progress without a final move, so the unit rests at
    // 34.375, short of its slot at 25. The extra update confirms that it stays there.
    EXPECT_FALSE(u1->IsArranging());
    EXPECT_EQ(u1->DeltaArrange(), 0.0f);
    EXPECT_NEAR(u1->Pos().x, 34.375f, kTolerance);
    row.UpdateArrangeable(0.125f);
    EXPECT_NEAR(u1->Pos().x, 34.375f, kTolerance);
}

TEST_F(CArrangeableTest, OnArrangeEndLetsTheReleasedUnitSlideIntoItsSlot) {
    CArrangeable row(Units());
    u0->SetPos({130, 40});
    row.OnArrangeStart(*u0);
    row.OnArrangeEnd(*u0);
    EXPECT_TRUE(u0->IsArranging());

    // u0 is second now: slot 50 + 50 = 100 at height 10.
    row.UpdateArrangeable(0.125f);
    // The first step covers a quarter of the way on both axes: x goes from 130 towards 100 by 7.5,
    // and y from 40 towards 10 by 7.5.
    EXPECT_NEAR(u0->Pos().x, 122.5f, kTolerance);
    EXPECT_NEAR(u0->Pos().y, 32.5f, kTolerance);
    EXPECT_NEAR(u0->DeltaArrange(), 0.25f, kTolerance);
}

TEST_F(CArrangeableTest, AUnitThatGoesAwayIsSkippedThenDropped) {
    CArrangeable row(Units());
    u2->Object().Destroy();
    // The step lets the destruction take effect. The row's handle then tests false while its entry
    // is still in the list.
    world.Step(0.0f);
    ASSERT_FALSE(row.ArrangeUnits()[2]);

    EXPECT_EQ(row.GetToPos(2), Vector2(150, 10)) << "a gone unit has no width";
    row.UpdateArrangeable(0.1f);  // must not touch it

    u1->SetPos({200, 10});
    row.OnArrangeStart(*u1);  // its right neighbour is gone: nothing to swap with
    EXPECT_EQ(u1->ArrangeIndex(), 1);
    EXPECT_EQ(row.ArrangeUnits().size(), 2u);
}

}  // namespace
}  // namespace Velmora::Generic
