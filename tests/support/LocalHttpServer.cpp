/*
 * Answers HTTP requests from code under test over a loopback socket. The constructor opens the
 * listening socket and a wake pipe, then starts a thread in run, which accepts connections and
 * passes each to serve. There one request is read, recorded under mutex_ for requests(), and given
 * to the handler for a reply. The destructor sets stopping_, wakes the thread through the pipe and
 * joins it before closing the descriptors the thread was using.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace testing_support {

namespace {

constexpr int kPollMs = 20;
constexpr int kReadLimitMs = 5000;

// Port 0 makes the kernel pick a free port, and getsockname reads back which one, in network byte
// order. On failure the result is -1 and port is left unwritten.
int listenOnLoopback(int* port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

const char* reasonFor(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// send may take only part of the data, so the loop goes on from sent. MSG_NOSIGNAL turns a closed
// peer into an error return instead of a SIGPIPE, which would by default end the test process; the
// rest is then dropped.
void writeAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    listen_fd_ = listenOnLoopback(&port_);
    if (listen_fd_ < 0) return;
    if (pipe(wake_pipe_) != 0) {
        close(listen_fd_);
        // Makes started() false and keeps the destructor from closing the descriptor a second
        // time.
        listen_fd_ = -1;
        return;
    }
    // Started last, so that listen_fd_ and the pipe are set before the thread reads them.
    thread_ = std::thread(&LocalHttpServer::run, this);
}

LocalHttpServer::~LocalHttpServer() {
    stopping_.store(true);
    if (wake_pipe_[1] >= 0) {
        char byte = 0;
        (void)!write(wake_pipe_[1], &byte, 1);
    }
    if (thread_.joinable()) thread_.join();
    for (int fd : {listen_fd_, wake_pipe_[0], wake_pipe_[1]})
        if (fd >= 0) close(fd);
}

std::string LocalHttpServer::hostAndPort() const {
    return "127.0.0.1:" + std::to_string(port_);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://" + hostAndPort() + path;
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int LocalHttpServer::closedPort() {
    int port = 0;
    int fd = listenOnLoopback(&port);
    if (fd < 0) return 1;
    close(fd);
    return port;
}

void LocalHttpServer::run() {
    while (!stopping_.load()) {
        pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {wake_pipe_[0], POLLIN, 0}};
        if (poll(fds, 2, kPollMs) <= 0) continue;
        if (fds[1].revents) break;
        int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) serve(fd);
    }
    for (int fd : held_) close(fd);
    held_.clear();
}

void LocalHttpServer::serve(int fd) {
    std::string data;
    std::size_t header_end = std::string::npos;
    std::size_t body_length = 0;
    int waited = 0;
    char buffer[4096];
    // Only polls that bring nothing count toward the limit: 5000 / 20 allows 250 of them, and
    // arriving data does not reset the count. Checking stopping_ here lets the destructor cut a
    // stalled read short.
    while (waited < kReadLimitMs && !stopping_.load()) {
        // The 4 covers the blank line that ends the headers. With header_end at 100 and a 20-byte
        // body, 124 bytes are needed; without a Content-Length the body counts as empty.
        if (header_end != std::string::npos && data.size() >= header_end + 4 + body_length) break;
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, kPollMs) <= 0) {
            waited += kPollMs;
            continue;
        }
        ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
        if (header_end == std::string::npos) {
            header_end = data.find("\r\n\r\n");
            if (header_end != std::string::npos) {
                std::string headers = data.substr(0, header_end);
                for (char& c : headers)
                    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
                std::size_t at = headers.find("\r\ncontent-length:");
                // The 17 is the length of the text searched for, line break included, so parsing
                // starts right after the colon; strtoul skips the space there.
                if (at != std::string::npos)
                    body_length = std::strtoul(headers.c_str() + at + 17, nullptr, 10);
            }
        }
    }
    Request request;
    std::size_t line_end = data.find("\r\n");
    std::string line = data.substr(0, line_end);
    std::size_t first = line.find(' ');
    std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    if (first != std::string::npos) request.method = line.substr(0, first);
    // For "GET /a HTTP/1.1", first is 3 and second is 6, so the path is the 2 characters from
    // offset 4.
    if (second != std::string::npos) request.path = line.substr(first + 1, second - first - 1);
    if (header_end != std::string::npos) request.body = data.substr(header_end + 4, body_length);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
    }
    Reply reply = handler_(request);
    if (reply.hang) {
        held_.push_back(fd);
        return;
    }
    std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonFor(reply.status) +
                           "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                           "\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n" + reply.body;
    writeAll(fd, response);
    close(fd);
}

}  // namespace testing_support
