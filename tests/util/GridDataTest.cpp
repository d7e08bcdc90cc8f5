/*
 * Covers a row and column pair: equality, access by index, copying and the order in which Fields
 * reports its members.
 */
#include "util/GridData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FieldNames.h"

namespace Velmora {
namespace {

using Velmora::Testing::FieldNames;

TEST(GridDataTest, IsEqualNeedsRowAndColumn) {
    const GridData cell(2, 3);
    EXPECT_TRUE(cell.IsEqual(GridData(2, 3)));
    EXPECT_FALSE(cell.IsEqual(GridData(3, 2)));
    EXPECT_FALSE(cell.IsEqual(GridData(2, 4)));
    EXPECT_FALSE(cell.IsEqual(GridData(1, 3)));
}

TEST(GridDataTest, IndexZeroIsTheRowAnyOtherTheColumn) {
    GridData cell(2, 3);
    EXPECT_EQ(cell[0], 2);
    EXPECT_EQ(cell[1], 3);
    EXPECT_EQ(cell[7], 3);
    EXPECT_EQ(cell[-1], 3);
    // The index operator returns a reference, so these assignments land in the members: index 0 in
    // the row, index 4 in the column.
    cell[0] = 5;
    cell[4] = 6;
    EXPECT_EQ(cell.m_row, 5);
    EXPECT_EQ(cell.m_col, 6);
    // Reading through a const reference picks the const form of the index operator.
    const GridData& view = cell;
    EXPECT_EQ(view[0], 5);
    EXPECT_EQ(view[1], 6);
}

TEST(GridDataTest, CopiesAreIndependent) {
    GridData original(1, 1);
    GridData copy = original;
    copy[0] = 9;
    EXPECT_EQ(original.m_row, 1);
}

TEST(GridDataTest, AuthoredFieldsInOrder) {
    GridData cell;
    FieldNames fields;
    cell.Fields(fields);
    EXPECT_EQ(fields.names, (std::vector<std::string>{"m_row", "m_col"}));
}

}  // namespace
}  // namespace Velmora
