#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Velmora::Testing {

// A real web server on 127.0.0.1, on a port the system picks, for the tests of what fetches
// from the web. Add the routes, then Start (routes may not change while it runs):
//   LocalHttpServer server;
//   server.Routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
//       res.set_content("hi", "text/plain");
//   });
//   server.Start();
//   client.Get(server.Url("/hello"), ...);
// It notes every request it is sent (path and headers) before answering. A handler can hold
// its answer back with WaitAtGate() until the test calls OpenGate(); the destructor opens the
// gate too, and a handler never waits longer than kGateCap, so a failing test cannot hang.
// Every connection carries one request: no server thread waits on an idle connection, so
// the server stops at once.
class LocalHttpServer {
public:
    static constexpr std::chrono::seconds kGateCap{10};

    struct Tls {
        std::string certificateFile;
        std::string keyFile;
    };
    struct SeenRequest {
        std::string path;
        httplib::Headers headers;
    };

    LocalHttpServer() : m_server(std::make_unique<httplib::Server>()) { Prepare(); }
    explicit LocalHttpServer(const Tls& tls)
        : m_server(std::make_unique<httplib::SSLServer>(tls.certificateFile.c_str(), tls.keyFile.c_str())) {
        EXPECT_TRUE(m_server->is_valid()) << "TLS server could not use " << tls.certificateFile;
        Prepare();
    }
    ~LocalHttpServer() {
        OpenGate();
        if (m_thread.joinable()) {
            m_server->stop();
            m_thread.join();
        }
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& Routes() {
        EXPECT_FALSE(m_thread.joinable()) << "routes are added before Start";
        return *m_server;
    }

    // Listens on an ephemeral port of 127.0.0.1; false (and a test failure) when it cannot.
    bool Start() {
        m_port = m_server->bind_to_any_port("127.0.0.1");
        if (m_port <= 0) {
            ADD_FAILURE() << "the test server could not bind a port on 127.0.0.1";
            return false;
        }
        // The socket listens from here on: a request sent now waits in its queue.
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        // stop() only ends a server that has begun to run.
        for (int i = 0; i < 5000 && !m_server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(m_server->is_running()) << "the test server did not start";
        return m_server->is_running();
    }

    int Port() const { return m_port; }
    // "http://127.0.0.1:PORT" followed by path (https for a TLS server).
    std::string Url(std::string_view path) const {
        return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) +
               std::string(path);
    }

    std::vector<SeenRequest> Requests() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }
    std::size_t RequestCount(std::string_view path) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::size_t n = 0;
        for (const SeenRequest& r : m_seen) n += r.path == path;
        return n;
    }

    // For handlers: waits until the gate is opened (or kGateCap has passed).
    void WaitAtGate() {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_atGate;
        m_gateChanged.notify_all();
        m_gateChanged.wait_for(lock, kGateCap, [this] { return m_gateOpen; });
        --m_atGate;
    }
    void OpenGate() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_gateOpen = true;
        m_gateChanged.notify_all();
    }
    // How many handlers wait at the gate now.
    int AtGate() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_atGate;
    }

private:
    void Prepare() {
        m_tls = dynamic_cast<httplib::SSLServer*>(m_server.get()) != nullptr;
        m_server->set_keep_alive_max_count(1);
        m_server->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_seen.push_back(SeenRequest{req.path, req.headers});
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }

    std::unique_ptr<httplib::Server> m_server;
    bool m_tls = false;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_gateChanged;
    bool m_gateOpen = false;
    int m_atGate = 0;
    std::vector<SeenRequest> m_seen;
};

}  // namespace Velmora::Testing
