#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Velmora::Platform {

// One GET request of an HttpClient. Pending until the client finishes it; then it holds
// either the body (Error() empty) or an error text saying what failed (body empty). A
// response outside 200-299 is an error ("HTTP 404" and so on).
class HttpRequest {
public:
    explicit HttpRequest(std::string url) : m_url(std::move(url)) {}

    const std::string& Url() const { return m_url; }
    bool Done() const { return m_done; }
    bool Succeeded() const { return m_done && m_error.empty(); }
    const std::string& Error() const { return m_error; }
    const std::vector<unsigned char>& Body() const { return m_body; }
    std::string BodyText() const { return std::string(m_body.begin(), m_body.end()); }
    // The HTTP status of the last response; 0 when none came.
    long Status() const { return m_status; }

    // For the client that runs the request.
    void Succeed(std::vector<unsigned char> body, long status) {
        m_body = std::move(body);
        m_status = status;
        m_error.clear();
        m_done = true;
    }
    void Fail(std::string error, long status = 0) {
        m_body.clear();
        m_status = status;
        m_error = error.empty() ? std::string("request failed") : std::move(error);
        m_done = true;
    }

private:
    std::string m_url;
    std::vector<unsigned char> m_body;
    std::string m_error;
    long m_status = 0;
    bool m_done = false;
};

}  // namespace Velmora::Platform
