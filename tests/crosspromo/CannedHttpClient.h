// A web client that answers from a table of addresses, finishing each request at the next
// Poll as a real client does, with the body limit of the request enforced.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"

namespace CrossPromo::Testing {

// Keeps answers under the exact address string, query included, beside a queue of requests asked
// for but not yet finished. Get notes the address and queues the request; nothing is looked up
// until Poll, so a Serve or Forget made between the two still decides the result. An address
// without an answer fails with a connection error and no status.
class CannedHttpClient : public Velmora::Platform::HttpClient {
public:
    struct Answer {
        long status = 200;
        std::vector<unsigned char> body;
    };

    void Serve(const std::string& url, std::string body, long status = 200) {
        m_answers[url] = Answer{status, std::vector<unsigned char>(body.begin(), body.end())};
    }
    void Serve(const std::string& url, std::vector<unsigned char> body) { m_answers[url] = Answer{200, std::move(body)}; }
    void Forget(const std::string& url) { m_answers.erase(url); }
    void ForgetAll() { m_answers.clear(); }
    // Every address asked for, in order.
    const std::vector<std::string>& Asked() const { return m_asked; }
    int TimesAsked(const std::string& url) const {
        int n = 0;
        for (const std::string& u : m_asked) n += u == url ? 1 : 0;
        return n;
    }

    std::shared_ptr<const Velmora::Platform::HttpRequest> Get(const std::string& url, std::size_t maxBodyBytes) override {
        auto request = std::make_shared<Velmora::Platform::HttpRequest>(url);
        m_asked.push_back(url);
        m_pending.push_back({request, maxBodyBytes});
        return request;
    }
    void Poll() override {
        // Taking the queue out first means that a Get made while these requests are being finished
        // joins the next Poll instead of growing the vector under the loop.
        std::vector<InFlight> pending = std::move(m_pending);
        m_pending.clear();
        for (InFlight& p : pending) {
            auto it = m_answers.find(p.request->Url());
            if (it == m_answers.end()) {
                p.request->Fail("Couldn't connect to server");
            } else if (it->second.status < 200 || it->second.status > 299) {
                p.request->Fail("HTTP " + std::to_string(it->second.status), it->second.status);
            } else if (it->second.body.size() > p.limit) {
                // Only a 2xx answer gets this far, so an oversized 404 fails as HTTP 404. The
                // limit itself is allowed: with 10, a body of 10 bytes succeeds and one of 11
                // fails.
                p.request->Fail("the body is larger than " + std::to_string(p.limit) + " bytes", it->second.status);
            } else {
                p.request->Succeed(it->second.body, it->second.status);
            }
        }
    }
    std::size_t Pending() const override { return m_pending.size(); }

private:
    struct InFlight {
        std::shared_ptr<Velmora::Platform::HttpRequest> request;
        std::size_t limit;
    };
    std::map<std::string, Answer> m_answers;
    std::vector<InFlight> m_pending;
    std::vector<std::string> m_asked;
};

}  // namespace CrossPromo::Testing
