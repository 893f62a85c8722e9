#pragma once
// A listening socket on a free loopback port that accepts only when asked:
// the kernel completes up to `backlog` + 1 connections and then drops the
// handshakes of the next ones, as a host that does not answer would. Closed
// with the object.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform::testing {

class LoopbackListener {
public:
    explicit LoopbackListener(int backlog = 4) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int fd = fd_;
        address_.sin_family = AF_INET;
        address_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address_;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address_), size) != 0 || ::listen(fd, backlog) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address_), &size) != 0)
            throw std::runtime_error("no loopback listener");
    }
    ~LoopbackListener() { close(); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    std::uint16_t port() const { return ntohs(address_.sin_port); }
    std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port()) + path; }
    // Fills the queue of waiting connections of a listener made with a
    // backlog of 0, so that the next handshake gets no answer.
    void fillQueue() {
        for (int& fd : queued_) {
            if (fd >= 0) continue;
            fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address_), sizeof address_);
        }
    }
    // The next connection that came, waiting for it; -1 once closed.
    int accept() { return ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC); }
    // Stops listening: a connection to the port is refused from now on.
    void close() {
        for (int& fd : queued_)
            if (fd >= 0) ::close(std::exchange(fd, -1));
        if (const int fd = fd_.exchange(-1); fd >= 0) {
            ::shutdown(fd, SHUT_RDWR);  // wakes an accept() waiting on another thread
            ::close(fd);
        }
    }

private:
    std::atomic<int> fd_{-1};  // accept() may wait on another thread than close()
    sockaddr_in address_{};
    int queued_[4] = {-1, -1, -1, -1};
};

}  // namespace platform::testing
