/*
 * Checks that a static swap exchanges the data of two objects through the ISwappable interface,
 * and writes nothing when both arguments are the same object.
 */
#include "util/CSwapper.h"

#include <gtest/gtest.h>

#include <string>

#include "util/ISwappable.h"

namespace Velmora::Generic {
namespace {

class Slot : public ISwappable<std::string> {
public:
    explicit Slot(std::string data) : m_data(std::move(data)) {}
    std::string SwapData() const override { return m_data; }
    void SetSwapData(std::string data) override {
        m_data = std::move(data);
        // Counting writes tells an untouched object from one that was handed its own value back.
        ++m_writes;
    }
    int Writes() const { return m_writes; }

private:
    std::string m_data;
    int m_writes = 0;
};

TEST(CSwapperTest, DifferentObjectsExchangeData) {
    Slot a("apple");
    Slot b("berry");
    CSwapper<std::string>::SetSwap(a, b);
    EXPECT_EQ(a.SwapData(), "berry");
    EXPECT_EQ(b.SwapData(), "apple");
    CSwapper<std::string> swapper;
    // A static method can also be called through an instance; this second swap undoes the first.
    swapper.SetSwap(a, b);
    EXPECT_EQ(a.SwapData(), "apple");
    EXPECT_EQ(b.SwapData(), "berry");
}

TEST(CSwapperTest, SameObjectTwiceIsLeftAlone) {
    Slot a("apple");
    CSwapper<std::string>::SetSwap(a, a);
    EXPECT_EQ(a.SwapData(), "apple");
    EXPECT_EQ(a.Writes(), 0);
}

}  // namespace
}  // namespace Velmora::Generic
