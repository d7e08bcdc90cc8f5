#include "platform/CurlHttpClient.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/GameContext.h"
#include "platform/HttpAddress.h"
#include "platform/SceneObject.h"
#include "platform/Task.h"
#include "platform/World.h"
#include "support/LocalHttpServer.h"
#include "support/RefusingPort.h"

namespace Velmora::Platform {
namespace {

using namespace std::chrono_literals;
using Testing::LocalHttpServer;

// Short enough to keep a broken case quick, long enough for a sanitizer build on a busy machine.
const HttpClient::Limits kTestLimits{2'000, 5'000, 3};
// Only a client that never finishes a request meets this cap; no case comes near it.
constexpr auto kPollCap = 10s;

bool PollUntil(HttpClient& client, const std::function<bool()>& condition) {
    const auto giveUp = std::chrono::steady_clock::now() + kPollCap;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        client.Poll();
        if (!condition()) std::this_thread::sleep_for(1ms);
    }
    return true;
}

bool PollUntilDone(HttpClient& client, const HttpRequest& request) {
    return PollUntil(client, [&request] { return request.Done(); });
}

// Every byte value, in an order that is not a plain count, long enough for many write calls.
std::string BinaryBody() {
    std::string bytes;
    for (int i = 0; i < 70'000; ++i) bytes.push_back(static_cast<char>((i * 7 + i / 256) & 0xFF));
    return bytes;
}

std::string Gzip(const std::string& text) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::size_t Number(const httplib::Request& req) {
    return static_cast<std::size_t>(std::stoul(req.matches[1].str()));
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}


// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// The routes every case may use. The server is declared before the client so that the client
// (and its kept-alive connections) goes first.
class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() {
        httplib::Server& routes = m_server.Routes();
        routes.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello, world", "text/plain");
        });
        routes.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(BinaryBody(), "application/octet-stream");
        });
        routes.Get("/no-content", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        routes.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = static_cast<int>(Number(req));
            res.set_content("a page about status " + req.matches[1].str(), "text/html");
        });
        routes.Get("/missing-with-a-big-page", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content(std::string(1'000'000, 'p'), "application/octet-stream");
        });
        routes.Get("/redirect-without-location",
                   [](const httplib::Request&, httplib::Response& res) { res.status = 302; });
        // n bytes: as they are, sent in chunks, gzipped by the handler, compressed by the server.
        routes.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(Number(req), 'x'), "application/octet-stream");
        });
        routes.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t total = Number(req);
            res.set_chunked_content_provider(
                "application/octet-stream", [total](std::size_t offset, httplib::DataSink& sink) {
                    const std::string piece(std::min<std::size_t>(1000, total - offset), 'c');
                    if (!piece.empty()) sink.write(piece.data(), piece.size());
                    if (offset + piece.size() >= total) sink.done();
                    return true;
                });
        });
        routes.Get(R"(/gzip/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(Gzip(std::string(Number(req), 'g')), "application/octet-stream");
        });
        routes.Get(R"(/text/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(Number(req), 't'), "text/plain");
        });
        routes.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t left = Number(req);
            if (left == 0)
                res.set_content("arrived", "text/plain");
            else
                res.set_redirect("/redirect/" + std::to_string(left - 1));
        });
        routes.Get("/loop",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        routes.Get("/relative",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("hello"); });
        routes.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        routes.Get("/to-ftp", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1:" + std::to_string(m_server.Port()) + "/hello");
        });
        routes.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            m_server.WaitAtGate();
            res.set_content("released", "text/plain");
        });
        routes.Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("User-Agent"), "text/plain");
        });
        routes.Get("/set-cookie-and-redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "flavour=cherry; Path=/");
            res.set_redirect("/hello");
        });
        routes.Get("/set-cookie", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "topping=sprinkles; Path=/");
            res.set_content("cookie set", "text/plain");
        });
        routes.Get(R"(/n/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("body " + req.matches[1].str(), "text/plain");
        });
        m_server.Start();
    }

    std::shared_ptr<const HttpRequest> Fetch(const std::string& path,
                                             std::size_t limit = HttpClient::kCatalogueBodyLimit) {
        std::shared_ptr<const HttpRequest> request = m_client.Get(m_server.Url(path), limit);
        EXPECT_TRUE(PollUntilDone(m_client, *request)) << path << " never finished";
        return request;
    }

    LocalHttpServer m_server;
    CurlHttpClient m_client{kTestLimits};
};

// --- bodies ---

TEST_F(HttpClientTest, ABodyIsFetchedWithItsStatus) {
    std::shared_ptr<const HttpRequest> request = Fetch("/hello");
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->BodyText(), "hello, world");
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Url(), m_server.Url("/hello"));
    EXPECT_EQ(m_client.Pending(), 0u);
}

TEST_F(HttpClientTest, ABinaryBodyArrivesByteForByte) {
    std::shared_ptr<const HttpRequest> request = Fetch("/binary", HttpClient::kImageBodyLimit);
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    const std::string expected = BinaryBody();
    ASSERT_EQ(request->Body().size(), expected.size());
    EXPECT_TRUE(request->BodyText() == expected) << "the bytes differ";
}

TEST_F(HttpClientTest, AnEmptyAnswerSucceedsWithAnEmptyBody) {
    std::shared_ptr<const HttpRequest> request = Fetch("/no-content");
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_TRUE(request->Body().empty());
    EXPECT_EQ(request->Status(), 204);
}

TEST_F(HttpClientTest, TheSchemeMayBeInAnyLetterCase) {
    for (const char* scheme : {"HTTP", "Http", "hTtP"}) {
        SCOPED_TRACE(scheme);
        const std::string url = Replace(m_server.Url("/hello"), "http", scheme);
        std::shared_ptr<const HttpRequest> request = m_client.Get(url, 100);
        ASSERT_TRUE(PollUntilDone(m_client, *request));
        EXPECT_TRUE(request->Succeeded()) << request->Error();
        EXPECT_EQ(request->BodyText(), "hello, world");
    }
}

TEST_F(HttpClientTest, AnAddressOfTheLongestLengthIsFetched) {
    std::string url = m_server.Url("/hello?pad=");
    url.append(HttpAddress::kMaxLength - url.size(), 'a');
    ASSERT_EQ(url.size(), HttpAddress::kMaxLength);
    std::shared_ptr<const HttpRequest> request = m_client.Get(url, 100);
    ASSERT_TRUE(PollUntilDone(m_client, *request));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->BodyText(), "hello, world");
}

TEST_F(HttpClientTest, ManyRequestsAtOnceEachGetTheirOwnBody) {
    std::vector<std::shared_ptr<const HttpRequest>> requests;
    for (int i = 0; i < 24; ++i)
        requests.push_back(m_client.Get(m_server.Url("/n/" + std::to_string(i)), 100));
    EXPECT_EQ(m_client.Pending(), requests.size());
    ASSERT_TRUE(PollUntil(m_client, [&] { return m_client.Pending() == 0; }));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        ASSERT_TRUE(requests[i]->Done()) << i;
        EXPECT_TRUE(requests[i]->Succeeded()) << i << ": " << requests[i]->Error();
        EXPECT_EQ(requests[i]->BodyText(), "body " + std::to_string(i));
    }
}

// --- answers outside 200-299 ---

struct StatusCase {
    const char* name;
    const char* path;
    const char* error;
    long status;
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class HttpStatusTest : public HttpClientTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(HttpStatusTest, FailsWithTheStatusAndNoBody) {
    const StatusCase& c = GetParam();
    std::shared_ptr<const HttpRequest> request = Fetch(c.path, 100);
    ASSERT_TRUE(request->Done());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Error(), c.error);
    EXPECT_EQ(request->Status(), c.status);
    EXPECT_TRUE(request->Body().empty());
}

const StatusCase kStatusCases[] = {
    {"NotFound", "/status/404", "HTTP 404", 404},
    {"ServerError", "/status/500", "HTTP 500", 500},
    {"Forbidden", "/status/403", "HTTP 403", 403},
    {"UnavailableWithNoPage", "/status/503", "HTTP 503", 503},
    // The page of an error is not read, so its size is not what fails it.
    {"NotFoundWithAPageOverTheLimit", "/missing-with-a-big-page", "HTTP 404", 404},
    {"RedirectWithNowhereToGo", "/redirect-without-location", "HTTP 302", 302},
    {"RouteTheServerDoesNotHave", "/no/such/route", "HTTP 404", 404},
};

INSTANTIATE_TEST_SUITE_P(Answers, HttpStatusTest, ::testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the body limit ---

struct BodyLimitCase {
    const char* name;
    const char* path;
    std::size_t limit;
    std::size_t bodyBytes;  // what arrives when it fits
    bool fits;
};

void PrintTo(const BodyLimitCase& c, std::ostream* os) {
    *os << c.name;
}

class HttpBodyLimitTest : public HttpClientTest, public ::testing::WithParamInterface<BodyLimitCase> {};

TEST_P(HttpBodyLimitTest, ABodyPassesUpToTheLimitAndFailsPastIt) {
    const BodyLimitCase& c = GetParam();
    std::shared_ptr<const HttpRequest> request = Fetch(c.path, c.limit);
    ASSERT_TRUE(request->Done());
    if (c.fits) {
        EXPECT_TRUE(request->Succeeded()) << request->Error();
        EXPECT_EQ(request->Body().size(), c.bodyBytes);
    } else {
        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->Error(), "body larger than " + std::to_string(c.limit) + " bytes");
        EXPECT_TRUE(request->Body().empty());
    }
}

// The compressed cases arrive in a few hundred bytes: only a limit on the decoded body stops
// them.
const BodyLimitCase kBodyLimitCases[] = {
    {"ExactlyTheLimit", "/bytes/1000", 1000, 1000, true},
    {"OneByteOver", "/bytes/1001", 1000, 0, false},
    {"FarOver", "/bytes/3000000", 1000, 0, false},
    {"ChunkedExactlyTheLimit", "/chunked/5000", 5000, 5000, true},
    {"ChunkedOneByteOver", "/chunked/5001", 5000, 0, false},
    {"GzipDecodedExactlyTheLimit", "/gzip/100000", 100000, 100000, true},
    {"GzipDecodedOneByteOver", "/gzip/100001", 100000, 0, false},
    {"CompressedByTheServerExactlyTheLimit", "/text/50000", 50000, 50000, true},
    {"CompressedByTheServerOneByteOver", "/text/50001", 50000, 0, false},
    {"EmptyBodyWithNoRoom", "/bytes/0", 0, 0, true},
    {"OneByteWithNoRoom", "/bytes/1", 0, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Limits, HttpBodyLimitTest, ::testing::ValuesIn(kBodyLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- redirects ---

struct RedirectCase {
    const char* name;
    const char* path;
    const char* body;   // on success
    const char* error;  // the start of the error text on failure; null for success
};

void PrintTo(const RedirectCase& c, std::ostream* os) {
    *os << c.name;
}

class HttpRedirectTest : public HttpClientTest, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(HttpRedirectTest, FollowsUpToThreeRedirectsOverHttpOnly) {
    const RedirectCase& c = GetParam();
    std::shared_ptr<const HttpRequest> request = Fetch(c.path, 10'000);
    ASSERT_TRUE(request->Done());
    if (!c.error) {
        EXPECT_TRUE(request->Succeeded()) << request->Error();
        EXPECT_EQ(request->BodyText(), c.body);
        return;
    }
    EXPECT_FALSE(request->Succeeded());
    EXPECT_TRUE(StartsWith(request->Error(), c.error)) << request->Error();
    EXPECT_TRUE(request->Body().empty());
    EXPECT_EQ(request->BodyText().find("root:"), std::string::npos);
}

const RedirectCase kRedirectCases[] = {
    {"ChainOfThree", "/redirect/3", "arrived", nullptr},
    {"ChainOfOne", "/redirect/1", "arrived", nullptr},
    {"RelativeLocation", "/relative", "hello, world", nullptr},
    {"ChainOfFour", "/redirect/4", nullptr, "too many redirects"},
    {"Loop", "/loop", nullptr, "too many redirects"},
    {"ToALocalFile", "/to-file", nullptr, "address refused: "},
    {"ToFtp", "/to-ftp", nullptr, "address refused: "},
};

INSTANTIATE_TEST_SUITE_P(Redirects, HttpRedirectTest, ::testing::ValuesIn(kRedirectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, ARedirectLoopStopsAtTheLimitOfRedirects) {
    std::shared_ptr<const HttpRequest> request = Fetch("/loop");
    EXPECT_EQ(request->Error().rfind("too many redirects", 0), 0u) << request->Error();
    // The first request and three redirects, then no more.
    EXPECT_EQ(m_server.RequestCount("/loop"), 4u);
}

// --- refused addresses ---

struct RefusedCase {
    const char* name;
    // "{port}" stands for the test server's port; "{pad}" for as many letters as make the
    // address one character longer than the longest allowed.
    std::string url;
    const char* error;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class HttpRefusedAddressTest : public HttpClientTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(HttpRefusedAddressTest, FailsAtTheNextPollWithTheReasonAndNothingIsSent) {
    const RefusedCase& c = GetParam();
    std::string url = Replace(c.url, "{port}", std::to_string(m_server.Port()));
    if (const std::size_t pad = url.find("{pad}"); pad != std::string::npos)
        url.replace(pad, 5, HttpAddress::kMaxLength + 1 - (url.size() - 5), 'a');
    std::shared_ptr<const HttpRequest> request = m_client.Get(url, 1000);
    ASSERT_NE(request, nullptr);
    EXPECT_FALSE(request->Done());
    EXPECT_EQ(m_client.Pending(), 1u);
    m_client.Poll();
    ASSERT_TRUE(request->Done());
    EXPECT_EQ(m_client.Pending(), 0u);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Error(), c.error);
    EXPECT_EQ(request->Url(), url);
    if (c.url.find("{pad}") != std::string::npos) {
        EXPECT_EQ(url.size(), HttpAddress::kMaxLength + 1);
    }
    EXPECT_EQ(request->Status(), 0);
    EXPECT_TRUE(m_server.Requests().empty());
}

const RefusedCase kRefusedCases[] = {
    {"Ftp", "ftp://127.0.0.1:{port}/hello", "address refused: only http and https addresses are fetched"},
    {"File", "file:///etc/passwd", "address refused: only http and https addresses are fetched"},
    {"NoScheme", "127.0.0.1:{port}/hello", "address refused: only http and https addresses are fetched"},
    {"SchemeThatStartsLikeHttp", "httpx://127.0.0.1:{port}/hello",
     "address refused: only http and https addresses are fetched"},
    {"Javascript", "javascript:alert(1)", "address refused: only http and https addresses are fetched"},
    {"Empty", "", "address refused: empty"},
    {"Space", "http://127.0.0.1:{port}/hel lo", "address refused: spaces or control characters in it"},
    {"LeadingSpace", " http://127.0.0.1:{port}/hello", "address refused: spaces or control characters in it"},
    {"HeaderInjection", "http://127.0.0.1:{port}/hello\r\nX-Treat: 1",
     "address refused: spaces or control characters in it"},
    {"Tab", "http://127.0.0.1:{port}/\thello", "address refused: spaces or control characters in it"},
    {"NulByte", std::string("http://127.0.0.1:{port}/hello\0x", 31),
     "address refused: spaces or control characters in it"},
    {"Delete", "http://127.0.0.1:{port}/hello\x7f", "address refused: spaces or control characters in it"},
    {"UserAndPassword", "http://kid:secret@127.0.0.1:{port}/hello",
     "address refused: a user name or password in it"},
    {"UserOnly", "https://kid@127.0.0.1:{port}/hello", "address refused: a user name or password in it"},
    {"NoHost", "http:///hello", "address refused: no host"},
    {"PortWithoutHost", "http://:{port}/hello", "address refused: no host"},
    {"OneCharacterLongerThanTheLimit", "http://127.0.0.1:{port}/hello?pad={pad}",
     "address refused: longer than 2048 characters"},
};

INSTANTIATE_TEST_SUITE_P(Addresses, HttpRefusedAddressTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the network failing ---

TEST_F(HttpClientTest, AServerThatIsDownFailsTheRequest) {
    Testing::RefusingPort port;
    std::shared_ptr<const HttpRequest> request =
        m_client.Get("http://127.0.0.1:" + std::to_string(port.Port()) + "/hello", 100);
    ASSERT_TRUE(PollUntilDone(m_client, *request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_TRUE(StartsWith(request->Error(), "could not connect")) << request->Error();
    EXPECT_EQ(request->Status(), 0);
}

TEST_F(HttpClientTest, AServerSlowerThanTheTotalTimeoutFails) {
    CurlHttpClient impatient(HttpClient::Limits{2'000, 300, 3});
    std::shared_ptr<const HttpRequest> request = impatient.Get(m_server.Url("/held"), 100);
    ASSERT_TRUE(PollUntilDone(impatient, *request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_TRUE(StartsWith(request->Error(), "timed out")) << request->Error();
    EXPECT_TRUE(request->Body().empty());
}

TEST_F(HttpClientTest, AServerWhoseCertificateNoAuthoritySignedIsRefused) {
    const std::string fixtures = VELMORA_FIXTURES_DIR "/http/";
    LocalHttpServer secure(
        LocalHttpServer::Tls{fixtures + "self_signed_cert.pem", fixtures + "self_signed_key.pem"});
    secure.Routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello, world", "text/plain");
    });
    ASSERT_TRUE(secure.Start());
    CurlHttpClient client(kTestLimits);
    std::shared_ptr<const HttpRequest> request = client.Get(secure.Url("/hello"), 100);
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_TRUE(StartsWith(request->Error(), "the server's certificate was refused")) << request->Error();
    EXPECT_EQ(secure.RequestCount("/hello"), 0u);
}

// --- never blocking ---

TEST_F(HttpClientTest, GetReturnsBeforeTheServerAnswers) {
    std::shared_ptr<const HttpRequest> request = m_client.Get(m_server.Url("/held"), 100);
    EXPECT_FALSE(request->Done());
    m_client.Poll();
    EXPECT_FALSE(request->Done());
    // Polls go on while the server holds its answer, and none of them finishes the request.
    ASSERT_TRUE(PollUntil(m_client, [this] { return m_server.AtGate() == 1; }));
    m_client.Poll();
    EXPECT_FALSE(request->Done());
    EXPECT_EQ(m_client.Pending(), 1u);

    m_server.OpenGate();
    ASSERT_TRUE(PollUntilDone(m_client, *request));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->BodyText(), "released");
    EXPECT_EQ(m_client.Pending(), 0u);
}

TEST_F(HttpClientTest, AClientDestroyedWithRequestsPendingFailsThem) {
    auto client = std::make_unique<CurlHttpClient>(kTestLimits);
    std::shared_ptr<const HttpRequest> held = client->Get(m_server.Url("/held"), 100);
    ASSERT_TRUE(PollUntil(*client, [this] { return m_server.AtGate() == 1; }));
    std::shared_ptr<const HttpRequest> refused = client->Get("ftp://127.0.0.1/", 100);
    EXPECT_EQ(client->Pending(), 2u);
    client.reset();

    ASSERT_TRUE(held->Done());
    EXPECT_FALSE(held->Succeeded());
    EXPECT_EQ(held->Error(), "cancelled");
    ASSERT_TRUE(refused->Done());
    EXPECT_EQ(refused->Error(), "address refused: only http and https addresses are fetched");
}

// --- what is sent ---

TEST_F(HttpClientTest, TheUserAgentNamesTheGameAndItsVersion) {
    std::shared_ptr<const HttpRequest> request = Fetch("/agent");
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->BodyText(), "Treatworks/" TREATWORKS_VERSION);
    EXPECT_EQ(CurlHttpClient::UserAgent(), "Treatworks/" TREATWORKS_VERSION);
}

TEST_F(HttpClientTest, CookiesFromTheServerAreNeverSentBack) {
    // Within one transfer (a redirect after the cookie) and on the requests after it.
    EXPECT_EQ(Fetch("/set-cookie-and-redirect")->BodyText(), "hello, world");
    EXPECT_EQ(Fetch("/set-cookie")->BodyText(), "cookie set");
    EXPECT_EQ(Fetch("/hello")->BodyText(), "hello, world");
    const std::vector<LocalHttpServer::SeenRequest> seen = m_server.Requests();
    ASSERT_EQ(seen.size(), 4u);
    for (const LocalHttpServer::SeenRequest& r : seen) EXPECT_EQ(r.headers.count("Cookie"), 0u) << r.path;
}

TEST_F(HttpClientTest, CredentialsInTheUsersNetrcAreNotSent) {
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("velmora-http-home-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    {
        std::ofstream netrc(home / ".netrc");
        netrc << "machine 127.0.0.1 login kid password secret\n";
    }
    std::filesystem::permissions(home / ".netrc", std::filesystem::perms::owner_read);
    {
        ScopedEnv env("HOME", home.string());
        EXPECT_TRUE(Fetch("/hello")->Succeeded());
    }
    std::filesystem::remove_all(home);
    const std::vector<LocalHttpServer::SeenRequest> seen = m_server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].headers.count("Authorization"), 0u);
}

TEST_F(HttpClientTest, EveryEncodingCurlDecodesIsAccepted) {
    EXPECT_TRUE(Fetch("/hello")->Succeeded());
    const std::vector<LocalHttpServer::SeenRequest> seen = m_server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    const auto encoding = seen[0].headers.find("Accept-Encoding");
    ASSERT_NE(encoding, seen[0].headers.end());
    EXPECT_NE(encoding->second.find("gzip"), std::string::npos) << encoding->second;
}

// --- in the frame loop ---

class Fetcher : public Behaviour {};

struct Fetched {
    bool resumed = false;
    long long frame = 0;
    std::thread::id thread;
    std::string body;
    std::string error;
};

Task WaitForRequest(std::shared_ptr<const HttpRequest> request, const World* world, Fetched* out) {
    co_await WaitUntil{[r = request.get()] { return r->Done(); }};
    out->resumed = true;
    out->frame = world->FrameCount();
    out->thread = std::this_thread::get_id();
    out->body = request->BodyText();
    out->error = request->Error();
}

// Steps the world until the task has resumed, with short sleeps, up to the cap.
bool StepUntilResumed(World& world, const Fetched& fetched) {
    const auto giveUp = std::chrono::steady_clock::now() + kPollCap;
    while (!fetched.resumed && std::chrono::steady_clock::now() < giveUp) {
        world.Step(1.0f / 60.0f);
        if (!fetched.resumed) std::this_thread::sleep_for(1ms);
    }
    return fetched.resumed;
}

TEST_F(HttpClientTest, ATaskWaitingOnARequestResumesInAFrameOfItsWorldWithTheBody) {
    World world;  // its own context, with the game's client
    Behaviour* host = world.CreateObject("Fetcher")->AddBehaviour<Fetcher>();
    std::shared_ptr<const HttpRequest> request = world.Context().Http().Get(m_server.Url("/hello"), 100);
    Fetched fetched;
    host->StartTask(WaitForRequest(request, &world, &fetched));
    EXPECT_FALSE(fetched.resumed);
    EXPECT_EQ(world.TaskCount(), 1u);

    ASSERT_TRUE(StepUntilResumed(world, fetched));
    EXPECT_EQ(fetched.body, "hello, world");
    EXPECT_EQ(fetched.error, "");
    EXPECT_EQ(fetched.thread, std::this_thread::get_id());
    EXPECT_GE(fetched.frame, 1);
    EXPECT_EQ(world.TaskCount(), 0u);
    EXPECT_EQ(world.Context().Http().Pending(), 0u);
}

TEST_F(HttpClientTest, AnInstalledClientIsTheOneTheWorldPolls) {
    World world;
    world.Context().InstallHttp(std::make_unique<CurlHttpClient>(HttpClient::Limits{2'000, 300, 3}));
    Behaviour* host = world.CreateObject("Fetcher")->AddBehaviour<Fetcher>();
    Fetched fetched;
    host->StartTask(WaitForRequest(world.Context().Http().Get(m_server.Url("/held"), 100), &world, &fetched));
    ASSERT_TRUE(StepUntilResumed(world, fetched));
    EXPECT_TRUE(StartsWith(fetched.error, "timed out")) << fetched.error;
}

TEST_F(HttpClientTest, ReplacingTheClientCancelsItsRequestsAndNoneRestoresAWorkingOne) {
    GameContext context;
    std::shared_ptr<const HttpRequest> held = context.Http().Get(m_server.Url("/held"), 100);
    ASSERT_TRUE(PollUntil(context.Http(), [this] { return m_server.AtGate() == 1; }));
    context.InstallHttp(nullptr);
    ASSERT_TRUE(held->Done());
    EXPECT_EQ(held->Error(), "cancelled");

    m_server.OpenGate();
    std::shared_ptr<const HttpRequest> request = context.Http().Get(m_server.Url("/hello"), 100);
    ASSERT_TRUE(PollUntilDone(context.Http(), *request));
    EXPECT_EQ(request->BodyText(), "hello, world");
}

}  // namespace
}  // namespace Velmora::Platform
