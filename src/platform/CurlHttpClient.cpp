#include "platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

#include "platform/HttpAddress.h"
#include "platform/Log.h"

#ifndef TREATWORKS_VERSION
#error "the build passes the game's version as TREATWORKS_VERSION"
#endif

namespace Velmora::Platform {

namespace {

// curl_global_init, once for the process, before the first handle (a local static is
// initialised once even when two threads get here together).
bool CurlReady() {
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    return result == CURLE_OK;
}

#ifdef CURL_WRITEFUNC_ERROR
constexpr std::size_t kStopTransfer = CURL_WRITEFUNC_ERROR;
#else
constexpr std::size_t kStopTransfer = 0;  // curl only calls the write callback with data
#endif

constexpr bool IsSuccess(long status) {
    return status >= 200 && status <= 299;
}

std::string Reason(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return "timed out";
        case CURLE_COULDNT_CONNECT:
            return "could not connect";
        case CURLE_COULDNT_RESOLVE_HOST:
            return "could not find the host";
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "could not find the proxy";
        case CURLE_TOO_MANY_REDIRECTS:
            return "too many redirects";
        // What a redirect to another scheme (file:, ftp:) ends in.
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "address refused: only http and https addresses are fetched";
        case CURLE_URL_MALFORMAT:
            return "address refused: not a well-formed address";
        case CURLE_PEER_FAILED_VERIFICATION:
            return "the server's certificate was refused";
        case CURLE_SSL_CONNECT_ERROR:
            return "secure connection failed";
        case CURLE_GOT_NOTHING:
            return "the server sent nothing";
        case CURLE_PARTIAL_FILE:
            return "the body was cut short";
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
            return "the connection broke";
        case CURLE_BAD_CONTENT_ENCODING:
            return "the body's encoding is broken";
        default:
            return curl_easy_strerror(code);
    }
}

// The reason, then curl's own message for the details (host, port, what the system said).
std::string FailureText(CURLcode code, const char* detail) {
    std::string text = Reason(code);
    std::string_view more(detail);
    while (!more.empty() && (more.back() == '\n' || more.back() == '\r' || more.back() == ' '))
        more.remove_suffix(1);
    if (!more.empty()) text.append(": ").append(more);
    return text;
}

}  // namespace

struct CurlHttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    std::size_t maxBodyBytes = 0;
    std::vector<unsigned char> body;
    bool bodyTooLarge = false;
    // The status of a response outside 200-299, whose body is not read at all.
    long unwantedStatus = 0;
    char error[CURL_ERROR_SIZE] = {};

    // curl's write callback: the decoded body, piece by piece.
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        Transfer& t = *static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        if (!IsSuccess(status)) {
            t.unwantedStatus = status;
            return kStopTransfer;
        }
        if (bytes > t.maxBodyBytes - t.body.size()) {
            t.bodyTooLarge = true;
            return kStopTransfer;
        }
        if (t.body.empty()) {
            curl_off_t announced = -1;
            curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
            if (announced > 0) t.body.reserve(std::min(static_cast<std::size_t>(announced), t.maxBodyBytes));
        }
        t.body.insert(t.body.end(), data, data + bytes);
        return bytes;
    }
};

CurlHttpClient::CurlHttpClient(Limits limits) : m_limits(limits) {}

CurlHttpClient::~CurlHttpClient() {
    CURLM* multi = static_cast<CURLM*>(m_multi);
    for (std::unique_ptr<Transfer>& t : m_transfers) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
        t->request->Fail("cancelled");
    }
    for (Refused& r : m_refused) r.request->Fail(std::move(r.reason));
    if (multi) curl_multi_cleanup(multi);
}

const std::string& CurlHttpClient::UserAgent() {
    static const std::string agent = std::string("Treatworks/") + TREATWORKS_VERSION;
    return agent;
}

std::shared_ptr<const HttpRequest> CurlHttpClient::Get(const std::string& url, std::size_t maxBodyBytes) {
    auto request = std::make_shared<HttpRequest>(url);
    std::string refusal = HttpAddress::Refusal(url);
    if (refusal.empty()) {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = request;
        transfer->maxBodyBytes = maxBodyBytes;
        refusal = Start(*transfer);
        if (refusal.empty()) {
            m_transfers.push_back(std::move(transfer));
            return request;
        }
        if (transfer->easy) curl_easy_cleanup(transfer->easy);
    }
    m_refused.push_back(Refused{request, std::move(refusal)});
    return request;
}

std::string CurlHttpClient::Start(Transfer& t) {
    if (!CurlReady()) return "could not start: curl_global_init failed";
    if (!m_multi) m_multi = curl_multi_init();
    if (!m_multi) return "could not start: curl_multi_init failed";
    t.easy = curl_easy_init();
    if (!t.easy) return "could not start: curl_easy_init failed";

    CURLcode result = CURLE_OK;
    // Every value is of the type the option takes (long, char*, pointer): curl reads it as such.
    auto set = [&](CURLoption option, auto value) {
        if (result == CURLE_OK) result = curl_easy_setopt(t.easy, option, value);
    };
    set(CURLOPT_URL, t.request->Url().c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, m_limits.maxRedirects);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_CONNECTTIMEOUT_MS, m_limits.connectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, m_limits.totalTimeoutMs);
    // No credentials from the user's files; no cookie engine (CURLOPT_COOKIEFILE stays unset).
    set(CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    set(CURLOPT_USERAGENT, UserAgent().c_str());
    // Resolving runs on curl's own resolver threads; no signals, which the game does not handle.
    set(CURLOPT_NOSIGNAL, 1L);
    // Every encoding curl decodes: the write callback, and so the body limit, sees decoded bytes.
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_WRITEFUNCTION, &Transfer::Write);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
    set(CURLOPT_PRIVATE, static_cast<void*>(&t));
    set(CURLOPT_ERRORBUFFER, t.error);
    if (result != CURLE_OK) return std::string("could not start: ") + curl_easy_strerror(result);

    const CURLMcode added = curl_multi_add_handle(static_cast<CURLM*>(m_multi), t.easy);
    if (added != CURLM_OK) return std::string("could not start: ") + curl_multi_strerror(added);
    return {};
}

void CurlHttpClient::Poll() {
    if (!m_refused.empty()) {
        for (Refused& r : m_refused) r.request->Fail(std::move(r.reason));
        m_refused.clear();
    }
    if (m_transfers.empty()) return;

    CURLM* multi = static_cast<CURLM*>(m_multi);
    int running = 0;
    const CURLMcode performed = curl_multi_perform(multi, &running);
    if (performed != CURLM_OK) {
        // The multi handle itself is broken (out of memory and the like): nothing it holds
        // can finish, so every request fails now rather than waiting forever.
        Log::Error(std::string("web requests failed: ") + curl_multi_strerror(performed));
        for (std::unique_ptr<Transfer>& t : m_transfers) {
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
            t->request->Fail(std::string("failed: ") + curl_multi_strerror(performed));
        }
        m_transfers.clear();
        return;
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Read before Finish removes the handle, which frees the message.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        Finish(easy, static_cast<int>(result));
    }
}

void CurlHttpClient::Finish(void* easy, int result) {
    const auto found = std::find_if(m_transfers.begin(), m_transfers.end(),
                                    [easy](const std::unique_ptr<Transfer>& t) { return t->easy == easy; });
    curl_multi_remove_handle(static_cast<CURLM*>(m_multi), easy);
    if (found == m_transfers.end()) {
        curl_easy_cleanup(easy);
        return;
    }
    std::unique_ptr<Transfer> t = std::move(*found);
    *found = std::move(m_transfers.back());
    m_transfers.pop_back();

    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    const CURLcode code = static_cast<CURLcode>(result);
    HttpRequest& request = *t->request;
    if (t->bodyTooLarge)
        request.Fail("body larger than " + std::to_string(t->maxBodyBytes) + " bytes", status);
    else if (t->unwantedStatus != 0 || (code == CURLE_OK && !IsSuccess(status)))
        request.Fail("HTTP " + std::to_string(t->unwantedStatus != 0 ? t->unwantedStatus : status), status);
    else if (code != CURLE_OK)
        request.Fail(FailureText(code, t->error), status);
    else
        request.Succeed(std::move(t->body), status);
    curl_easy_cleanup(t->easy);
}

}  // namespace Velmora::Platform
