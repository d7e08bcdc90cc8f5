#include "platform/LinkOpener.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/RecordingLinkOpener.h"
#include "platform/SdlLinkOpener.h"

namespace Velmora::Platform {
namespace {

struct LinkCase {
    const char* name;
    std::string url;
    bool allowed;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class LinkAllowListTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkAllowListTest, OnlyWellFormedWebAndStoreLinksAreAllowed) {
    EXPECT_EQ(LinkOpener::IsAllowed(GetParam().url), GetParam().allowed) << GetParam().url;
}

const std::string kMaxLong = "https://example.com/" + std::string(LinkOpener::kMaxLength - 20, 'a');

INSTANTIATE_TEST_SUITE_P(
    Links, LinkAllowListTest,
    ::testing::Values(
        // The forms the game and its catalogue use.
        LinkCase{"StoreDeveloperPage", "https://play.google.com/store/apps/dev?id=1", true},
        LinkCase{"PlainHttp", "http://example.com", true},
        LinkCase{"SchemeAndHostInCapitals", "HTTPS://EXAMPLE.COM/x", true},
        LinkCase{"PathQueryAndFragment", "https://example.com/a/b.html?x=1&y=%20z#top", true},
        LinkCase{"Port", "http://localhost:8080/privacy", true},
        LinkCase{"Ipv4Host", "http://127.0.0.1/", true}, LinkCase{"Ipv6Host", "http://[::1]:8080/x", true},
        LinkCase{"EmptyQueryAfterHost", "https://example.com?", true},
        LinkCase{"MarketDetails", "market://details?id=com.oakhaven.treatworks", true},
        LinkCase{"MarketSearchOfThePublisher", "market://search?q=pub:Oakhaven", true},
        LinkCase{"AmazonApp", "amzn://apps/android?p=com.oakhaven.treatworks", true},
        LinkCase{"AmazonSearch", "amzn://apps/android?s=Oakhaven", true},
        LinkCase{"StoreSchemeInCapitals", "MARKET://details?id=x", true},
        LinkCase{"AtTheLengthLimit", kMaxLong, true},
        // Other schemes.
        LinkCase{"LocalFile", "file:///etc/passwd", false}, LinkCase{"Script", "javascript:alert(1)", false},
        LinkCase{"AndroidIntent", "intent://scan/#Intent;end", false},
        LinkCase{"NoScheme", "example.com", false}, LinkCase{"Empty", "", false},
        LinkCase{"CommandLine", "xdg-open https://example.com", false},
        // Web links without a real host.
        LinkCase{"SchemeOnly", "https:", false}, LinkCase{"NoSlashes", "https:example.com", false},
        LinkCase{"NoHost", "https://", false}, LinkCase{"EmptyHostThenAPath", "https:////etc/passwd", false},
        LinkCase{"HostOfOneDot", "https://./", false},
        LinkCase{"EmptyHostName", "https://example..com/", false},
        LinkCase{"HyphenAtAHostNamesStart", "https://-example.com/", false},
        LinkCase{"UserBeforeTheHost", "https://user:secret@example.com/", false},
        LinkCase{"HostWithUnderscore", "https://ex_ample.com/", false},
        LinkCase{"EmptyPort", "https://example.com:/", false},
        LinkCase{"PortTooLarge", "https://example.com:65536/", false},
        LinkCase{"PortNotANumber", "https://example.com:80a/", false},
        LinkCase{"UnclosedIpv6", "http://[::1/x", false}, LinkCase{"Ipv6WithLetters", "http://[::g]/", false},
        LinkCase{"TextAfterIpv6", "http://[::1]x/", false},
        LinkCase{"TwoFragments", "https://example.com/#a#b", false},
        LinkCase{"BadPercentEscape", "https://example.com/%zz", false},
        LinkCase{"CutPercentEscape", "https://example.com/%4", false},
        LinkCase{"Backslash", "https://example.com\\@evil.com/", false},
        LinkCase{"ShellSubstitution", "https://example.com/$(reboot)", false},
        LinkCase{"Quote", "https://example.com/'x'", false},
        // Store schemes outside the store apps' forms.
        LinkCase{"MarketOption", "market:--new-window", false},
        LinkCase{"AmazonOption", "amzn://--version", false},
        LinkCase{"MarketOtherPath", "market://launch?id=x", false},
        LinkCase{"MarketWithoutPackage", "market://details?id=", false},
        LinkCase{"MarketPackageWithFragment", "market://details?id=x#y", false},
        LinkCase{"MarketPathInCapitals", "market://DETAILS?id=x", false},
        LinkCase{"AmazonWithoutQuery", "amzn://apps/android", false},
        // Characters no link needs unescaped.
        LinkCase{"Space", "https://example.com/a b", false},
        LinkCase{"NewlineThenACommand", "https://example.com/\n; rm -rf /", false},
        LinkCase{"Delete", "https://example.com/\x7f", false},
        LinkCase{"NulByte", std::string("https://example.com/\0x", 21), false},
        LinkCase{"RightToLeftOverride", "https://example.com/\xE2\x80\xAEgnp.exe", false},
        LinkCase{"LeftToRightIsolate", "https://example.com/\xE2\x81\xA6x", false},
        LinkCase{"RightToLeftMark", "https://example.com/\xE2\x80\x8Fx", false},
        LinkCase{"LetterOutsideAscii", "https://exämple.com/", false},
        LinkCase{"StartsWithAHyphen", "-https://example.com", false},
        LinkCase{"OneOverTheLengthLimit", kMaxLong + "a", false},
        LinkCase{"OneMegabyte", "https://example.com/" + std::string(1 << 20, 'a'), false}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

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

TEST(LinkOpenerTest, ARefusedLinkIsLoggedOnOneLineOfSaneLength) {
    RecordingLinkOpener opener;
    LogCapture log;
    // A newline would forge a second log line; a right-to-left override would turn the rest of
    // the line around on a terminal.
    EXPECT_FALSE(opener.Open("https://x.com/\n[error] forged line\r\x1b[2J\xE2\x80\xAE"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "link refused (only well-formed http, https, market and amzn links open): "
              "\"https://x.com/\\n[error] forged line\\r\\x1B[2J\\xE2\\x80\\xAE\"");

    log.Clear();
    EXPECT_FALSE(opener.Open("https://example.com/" + std::string(1 << 20, 'a')));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_LT(log.Lines()[0].text.size(), 400u);
    EXPECT_NE(log.Lines()[0].text.find("...(1048596 bytes)\""), std::string::npos) << log.Lines()[0].text;
    EXPECT_TRUE(opener.Opened().empty());
}

}  // namespace
}  // namespace Velmora::Platform
