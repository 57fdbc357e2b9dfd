#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A small HTTP server for tests on 127.0.0.1 (an ephemeral port), one
// connection at a time on its own thread. Each request is answered by the
// handler, which runs on the server's thread.
class LocalHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
        // Reads the request and never answers; the connection stays open
        // until the server stops.
        bool hang = false;
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool started() const { return listen_fd_ >= 0; }
    int port() const { return port_; }
    // "127.0.0.1:<port>".
    std::string hostAndPort() const;
    std::string url(const std::string& path) const;
    // The requests received so far.
    std::vector<Request> requests() const;

    // A port on 127.0.0.1 that nothing listens on.
    static int closedPort();

private:
    void run();
    void serve(int fd);

    Handler handler_;
    int listen_fd_ = -1;
    int wake_pipe_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::vector<int> held_;  // server thread only
    std::thread thread_;
};

}  // namespace testing_support
