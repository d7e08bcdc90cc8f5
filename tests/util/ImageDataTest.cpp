/*
 * Covers a record of sprite name, position, size and rotation: building it from parts, building it
 * from another record under a new name, copying it, and the order in which Fields reports its
 * members.
 */
#include "util/ImageData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FieldNames.h"

namespace Velmora {
namespace {

using Platform::Vector2;
using Velmora::Testing::FieldNames;

TEST(ImageDataTest, ConstructFromParts) {
    ImageData data("art/cup", {10, -20}, {300, 420}, 45.0f);
    EXPECT_EQ(data.m_spriteName, "art/cup");
    EXPECT_EQ(data.m_pos, Vector2(10, -20));
    EXPECT_EQ(data.m_size, Vector2(300, 420));
    EXPECT_EQ(data.m_rotation, 45.0f);
}

TEST(ImageDataTest, NewSpriteKeepsTheOtherPlacement) {
    const ImageData cup("art/cup", {10, -20}, {300, 420}, 45.0f);
    // Position, size and rotation come from cup; the sprite name is the one part replaced.
    ImageData lid("art/lid", cup);
    EXPECT_EQ(lid.m_spriteName, "art/lid");
    EXPECT_EQ(lid.m_pos, cup.m_pos);
    EXPECT_EQ(lid.m_size, cup.m_size);
    EXPECT_EQ(lid.m_rotation, cup.m_rotation);
    EXPECT_EQ(cup.m_spriteName, "art/cup");
}

TEST(ImageDataTest, CopiesAreIndependent) {
    ImageData original("a", {1, 2}, {3, 4}, 5.0f);
    ImageData copy = original;
    copy.m_pos = {9, 9};
    copy.m_spriteName = "b";
    EXPECT_EQ(original.m_pos, Vector2(1, 2));
    EXPECT_EQ(original.m_spriteName, "a");
}

TEST(ImageDataTest, AuthoredFieldsInOrder) {
    ImageData data;
    FieldNames fields;
    data.Fields(fields);
    // The names are compared in sequence, so reordering the members in Fields would fail here.
    EXPECT_EQ(fields.names, (std::vector<std::string>{"m_spriteName", "m_pos", "m_size", "m_rotation"}));
}

}  // namespace
}  // namespace Velmora
