/*
 * Tries a single TCP connection to an IPv4 address and reports whether it was made and how long
 * that took. Each attempt first asks the failure seam, shared by all threads under its lock, and
 * opens a socket only if that lets it through. The socket is closed straight after the try.
 */
#include "platform/net/TcpProbe.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace platform {

namespace {

struct Seam {
    std::mutex lock;
    std::function<bool(std::uint64_t)> chooser;
    std::uint64_t next = 0;
};
Seam& seam() {
    static Seam s;
    return s;
}

bool failedBySeam() {
    auto& s = seam();
    std::lock_guard lock(s.lock);
    // Runs with the lock held, so the chooser must not probe or set the seam itself. Attempts are
    // numbered only while a chooser is set.
    return s.chooser && s.chooser(s.next++);
}

// A connection within the limit: a non-blocking connect waited for with poll.
bool connectWithin(int fd, const sockaddr_in& address, std::chrono::milliseconds limit) {
    // A zero or negative limit means a plain blocking connect, which ends when the system gives
    // up.
    if (limit.count() <= 0) return ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
    if (errno != EINPROGRESS) return false;
    pollfd waiting{fd, POLLOUT, 0};
    // 0 means the time ran out and -1 an error, an interrupting signal included; both count as not
    // connected.
    if (::poll(&waiting, 1, static_cast<int>(limit.count())) != 1) return false;
    int error = 0;
    socklen_t length = sizeof error;
    // A refused connection makes the socket writable too, so only SO_ERROR tells success from
    // failure.
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

}  // namespace

bool TcpProbe::connect(const std::string& ipv4, std::uint16_t port) {
    return attempt(ipv4, port, std::chrono::milliseconds(0)).connected;
}

TcpProbe::Attempt TcpProbe::attempt(const std::string& ipv4, std::uint16_t port, std::chrono::milliseconds limit) {
    Attempt result;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // Accepts dotted numbers only: a host name returns here, untimed and without using up a seam
    // number.
    if (inet_pton(AF_INET, ipv4.c_str(), &address.sin_addr) != 1) return result;
    auto start = std::chrono::steady_clock::now();
    if (!failedBySeam()) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0) {
            result.connected = connectWithin(fd, address, limit);
            ::close(fd);
        }
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

void TcpProbe::setFailureSeam(std::function<bool(std::uint64_t attempt)> chooser) {
    auto& s = seam();
    std::lock_guard lock(s.lock);
    s.chooser = std::move(chooser);
    // Numbering restarts with each chooser: one returning true below 2 fails the first two
    // attempts and lets the third through.
    s.next = 0;
}

}  // namespace platform
