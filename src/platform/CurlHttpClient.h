#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace Velmora::Platform {

// The HttpClient of the desktop game, over libcurl's multi interface. Get hands the transfer
// to the multi handle and returns; Poll moves every transfer on without waiting (no threads
// of our own, no wait for the network) and finishes the ones that are over. Every request
// runs with the same safe settings: http and https only (redirects too, at most
// Limits::maxRedirects of them), TLS certificates and host names verified, connect and total
// timeouts, the body limit counted on the decoded bytes, no cookies kept, no credentials sent.
// Destroying the client fails the requests still pending with "cancelled".
class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(Limits limits = Limits{});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<const HttpRequest> Get(const std::string& url, std::size_t maxBodyBytes) override;
    void Poll() override;
    std::size_t Pending() const override { return m_transfers.size() + m_refused.size(); }

    // What every request sends as its User-Agent: "Treatworks/<version>".
    static const std::string& UserAgent();

private:
    struct Transfer;
    struct Refused {
        std::shared_ptr<HttpRequest> request;
        std::string reason;
    };

    // Sets a new transfer up and hands it to the multi handle; the reason when it cannot.
    std::string Start(Transfer& transfer);
    // Finishes the transfer whose easy handle curl reports done, with curl's result code.
    void Finish(void* easy, int result);

    Limits m_limits;
    // The multi handle (CURLM*), made with the first request; curl's types stay in the source.
    void* m_multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> m_transfers;
    // Requests refused before they started, failed at the next Poll.
    std::vector<Refused> m_refused;
};

}  // namespace Velmora::Platform
