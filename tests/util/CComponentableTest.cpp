/*
 * Tests a list of component pointers that can either refuse or keep duplicates, depending on its
 * constructor flag. Parts are added and removed by pointer and looked up by type, where a derived
 * part also answers to its base type.
 */
#include "util/CComponentable.h"

#include <gtest/gtest.h>

#include <vector>

namespace Velmora::Generic {
namespace {

// The virtual destructor makes the type polymorphic, which a runtime type check on an IPart
// pointer requires.
class IPart {
public:
    virtual ~IPart() = default;
};
class Wheel : public IPart {};
class Bell : public IPart {};
class BigWheel : public Wheel {};

TEST(CComponentableTest, DuplicatesRefusedWhenNotAllowed) {
    CComponentable<IPart> parts(false);
    // The part is a local declared after the container and so is destroyed before it. The
    // container only borrows the pointer and may not touch it in its own destructor.
    Wheel wheel;
    EXPECT_TRUE(parts.AddComponent(&wheel));
    EXPECT_FALSE(parts.AddComponent(&wheel));
    EXPECT_EQ(parts.Components().size(), 1u);
}

TEST(CComponentableTest, DuplicatesKeptWhenAllowed) {
    CComponentable<IPart> parts(true);
    Wheel wheel;
    EXPECT_TRUE(parts.AddComponent(&wheel));
    EXPECT_TRUE(parts.AddComponent(&wheel));
    EXPECT_EQ(parts.Components().size(), 2u);
    // Removal takes out a single occurrence, so one of the two entries is left.
    EXPECT_TRUE(parts.RemoveComponent(&wheel));
    EXPECT_EQ(parts.Components(), (std::vector<IPart*>{&wheel}));
}

TEST(CComponentableTest, NullIsNeverAdded) {
    // Duplicates are allowed here to show that null is refused whatever the flag says.
    CComponentable<IPart> parts(true);
    EXPECT_FALSE(parts.AddComponent(nullptr));
    EXPECT_TRUE(parts.Components().empty());
}

TEST(CComponentableTest, AddComponentsInOrderSkippingDuplicates) {
    CComponentable<IPart> parts(false);
    Wheel wheel;
    Bell bell;
    const std::vector<IPart*> items = {&wheel, &bell, &wheel};
    parts.AddComponents(items);
    EXPECT_EQ(parts.Components(), (std::vector<IPart*>{&wheel, &bell}));
}

TEST(CComponentableTest, RemoveComponent) {
    CComponentable<IPart> parts(false);
    Wheel wheel;
    Bell bell;
    parts.AddComponent(&wheel);
    parts.AddComponent(&bell);
    EXPECT_TRUE(parts.RemoveComponent(&wheel));
    EXPECT_FALSE(parts.RemoveComponent(&wheel));
    EXPECT_EQ(parts.Components(), (std::vector<IPart*>{&bell}));
}

TEST(CComponentableTest, LookupByType) {
    CComponentable<IPart> parts(true);
    Bell bell;
    BigWheel big;
    Wheel wheel;
    // big is listed twice on purpose: the list keeps both entries, yet GetComponents must report
    // it once.
    parts.SetComponents({&bell, &big, &wheel, &big});

    EXPECT_EQ(parts.GetComponent<Wheel>(), &big);  // first in list order, derived types count
    EXPECT_EQ(parts.GetComponent<Bell>(), &bell);
    EXPECT_EQ(parts.GetComponent<IPart>(), &bell);
    EXPECT_EQ(parts.GetComponents<Wheel>(), (std::vector<Wheel*>{&big, &wheel}));  // each once
    EXPECT_EQ(parts.GetComponents<BigWheel>(), (std::vector<BigWheel*>{&big}));

    CComponentable<IPart> none(false);
    none.AddComponent(&bell);
    EXPECT_EQ(none.GetComponent<Wheel>(), nullptr);
    EXPECT_TRUE(none.GetComponents<Wheel>().empty());
}

TEST(CComponentableTest, GetComponentsAppendsToAGivenList) {
    CComponentable<IPart> parts(false);
    Wheel first;
    Wheel second;
    parts.AddComponent(&second);
    // second is both in the container and already in the caller's list. Checking uniqueness
    // against the whole list would wrongly leave it out.
    std::vector<Wheel*> out = {&first, &second};
    parts.GetComponents(out);
    // Only what this call found is kept unique; the caller's items stay as they were.
    EXPECT_EQ(out, (std::vector<Wheel*>{&first, &second, &second}));
}

}  // namespace
}  // namespace Velmora::Generic
