#include "platform/LinkOpener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/RecordingLinkOpener.h"
#include "platform/SdlLinkOpener.h"

namespace Velmora::Platform {
namespace {

TEST(LinkOpenerTest, OnlyWebAndStoreLinksAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/dev?id=1", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/x", true},
        {"market://details?id=com.oakhaven.treatworks", true},
        {"amzn://apps/android?p=com.oakhaven.treatworks", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;end", false},
        {"https:", false},
        {"https:example.com", false},
        {"", false},
        {"example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n; rm -rf /", false},
        {"https://example.com/\x7f", false},
        {"xdg-open https://example.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(LinkOpener::IsAllowed(c.url), c.allowed);
    }
}

TEST(LinkOpenerTest, RefusedLinkWarnsOnceAndNeverReachesThePlatform) {
    GameContext context;
    auto owned = std::make_unique<RecordingLinkOpener>();
    RecordingLinkOpener* recorder = owned.get();
    context.InstallLinks(std::move(owned));
    LogCapture log;
    EXPECT_FALSE(context.Links().Open("file:///home/child/photo.png"));
    EXPECT_TRUE(context.Links().Open("market://details?id=x"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("file:///home/child/photo.png"));
    ASSERT_EQ(recorder->Opened().size(), 1u);
    EXPECT_EQ(recorder->Opened()[0], "market://details?id=x");
    context.InstallLinks(nullptr);
    EXPECT_NE(dynamic_cast<SdlLinkOpener*>(&context.Links()), nullptr);
}

}  // namespace
}  // namespace Velmora::Platform
