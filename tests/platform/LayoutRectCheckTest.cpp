#include "platform/LayoutRectCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ContentChecker.h"
#include "platform/GameContext.h"
#include "platform/PlatformTypes.h"

namespace Velmora::Platform {
namespace {

// Each number no screen can show is one line at the rectangle, field or picture that holds it, once
// however many behaviours its object has; mirrored scales and margins between stretched
// anchors are not faults.
TEST(LayoutRectCheckTest, AbsurdRectangleNumbersAndFontSizesAreListedWhereTheyAre) {
    GameContext context;
    RegisterPlatformTypes(context.Types());
    std::vector<std::string> problems;
    EXPECT_EQ(
        ContentChecker::Run(context, std::filesystem::path(VELMORA_FIXTURES_DIR) / "rect_check", problems),
        1);
    const std::string menu = "rect_check/scenes/menu.json: /objects/0/children/";
    const std::vector<std::string> expected = {
        // No float holds 1e39: the loader refuses it, naming the element.
        menu + "4/rect/size/1: number out of range",
        "rect_check/templates/badge.json: /objects/0/rect/size: size [-40, 40] is negative where the anchors "
        "do not stretch (a size is 0 or more there)",
        menu + "1/rect/size: size [-1.23457e+08, 10] is out of range (at most 100000 either way)",
        menu +
            "3/children/0/rect/anchorMin: anchorMin [-1.23457e+08, 0] is out of range (at most 100 either "
            "way)",
        menu + "3/children/0/rect/pivot: pivot [0.5, 1000] is out of range (at most 100 either way)",
        menu + "3/rect/pos: position [0, -1.23457e+08] is out of range (at most 100000 either way)",
        menu + "3/rect/scale: scale [-1.23457e+08, 1, 1] is out of range (at most 1000 either way)",
        menu + "3/rect/rotation: rotation [0, 0, -1.23457e+08] is out of range (at most 1e+06 either way)",
        menu + "3/children/1/behaviours/0/fontSize: font size -123456789 is out of range (1 to 1000)",
        menu + "4/behaviours/0/fontSize: font size 4000 is out of range (1 to 1000)",
        // A picture too large to draw is named with the reason, like a missing one.
        menu +
            "6/behaviours/0/sprite: sprite \"art/too_wide\": art/too_wide.png cannot be drawn (9000 x 1 "
            "pixels is larger than 8192 pixels a side)",
    };
    EXPECT_EQ(problems, expected) << testing::PrintToString(problems);
}

// The shipped content has none of these.
TEST(LayoutRectCheckTest, TheGamesContentPasses) {
    GameContext context;
    RegisterPlatformTypes(context.Types());
    std::vector<std::string> problems;
    ContentChecker::Run(context, VELMORA_CONTENT_DIR, problems);
    for (const std::string& p : problems) EXPECT_EQ(p.find("/rect/"), std::string::npos) << p;
    for (const std::string& p : problems) EXPECT_EQ(p.find("font size"), std::string::npos) << p;
}

}  // namespace
}  // namespace Velmora::Platform
