#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpRequest.h"

namespace Velmora::Platform {

// Web requests for the game's services (the cross-promotion catalogue and its icons). A
// request never blocks the frame: Get starts it and returns at once, and Poll, which the
// frame loop calls once a frame before tasks resume, moves every transfer on and finishes
// the requests that are over, on the main loop. A task keeps the request and waits for it with
//   co_await WaitUntil{[r = request.get()] { return r->Done(); }};
// (a plain pointer: see WaitUntil in Task.h for why the condition may not own the request).
// Only http and https addresses are fetched; the limits below hold for every request.
class HttpClient {
public:
    // Body limits the services use: a catalogue, an icon image.
    static constexpr std::size_t kCatalogueBodyLimit = 256 * 1024;
    static constexpr std::size_t kImageBodyLimit = 2 * 1024 * 1024;

    struct Limits {
        long connectTimeoutMs = 10'000;
        long totalTimeoutMs = 30'000;
        long maxRedirects = 3;
    };

    virtual ~HttpClient() = default;

    // Starts a GET of url, failing it (with an error text) once its body passes maxBodyBytes.
    // Never null; a refused address gives a request that fails at the next Poll.
    virtual std::shared_ptr<const HttpRequest> Get(const std::string& url, std::size_t maxBodyBytes) = 0;
    // Moves the transfers on without waiting and finishes those that are over.
    virtual void Poll() = 0;
    // Requests started and not finished yet.
    virtual std::size_t Pending() const = 0;
};

}  // namespace Velmora::Platform
