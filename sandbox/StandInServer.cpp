#include "sandbox/StandInServer.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <strings.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <map>
#include <optional>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "messages/reply/PortReply.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "sandbox/SandboxCertificates.h"

namespace sandbox {
namespace {

int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// The first port of the kernel's range for the local ends of outgoing connections.
int firstEphemeralPort() {
    std::ifstream in("/proc/sys/net/ipv4/ip_local_port_range");
    int low = 0, high = 0;
    if (in >> low >> high && low > 0) return low;
    return 32768;  // the kernel's own default
}

// Whether nothing holds the port: bound without address reuse, which a
// connection still waiting out its time on it refuses.
// The socket address of a numeric host and a port; nothing for a name.
std::optional<std::pair<sockaddr_storage, socklen_t>> socketAddress(const std::string& host, int port) {
    sockaddr_storage address{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(port));
        return std::pair{address, socklen_t(sizeof *v4)};
    }
    if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(port));
        return std::pair{address, socklen_t(sizeof *v6)};
    }
    return std::nullopt;
}

bool portIsQuiet(const std::string& host, int port) {
    auto address = socketAddress(host, port);
    if (!address) return true;  // a name, not an address: the stand-in's own bind tells
    const int probe = ::socket(address->first.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) return false;
    const bool bound = ::bind(probe, reinterpret_cast<const sockaddr*>(&address->first), address->second) == 0;
    ::close(probe);
    return bound;
}

std::string methodKey(const std::string& method, const std::string& path) { return method + " " + path; }

bool patternMatches(const std::string& pattern, const std::string& path) {
    if (!pattern.empty() && pattern.back() == '*') return path.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return pattern == path;
}

// Bytes that no reader takes for a reply: not UTF-8, not JSON, not XML, not Base64.
const char kGarbageBytes[] = "\xff\xfe\x00\x17garbage\x80<\x01{\xc3(\x00 no reply]]>\x9f";
const std::string kGarbage(kGarbageBytes, sizeof kGarbageBytes - 1);

enum class Session { STAYS_SIGNED_IN, SIGNS_OUT };
struct FaultEntry {
    Fault fault;
    const char* name;
    Session session;
};
constexpr FaultEntry kFaults[] = {
    {Fault::None, "none", Session::STAYS_SIGNED_IN},
#define PELIX_FAULT(enumerator, name, runs, session, what) {Fault::enumerator, name, Session::session},
#include "sandbox/Faults.def"
#undef PELIX_FAULT
};

}  // namespace

std::optional<Fault> faultNamed(const std::string& name) {
    for (const auto& entry : kFaults)
        if (name == entry.name) return entry.fault;
    return std::nullopt;
}

std::string faultName(Fault fault) {
    for (const auto& entry : kFaults)
        if (fault == entry.fault) return entry.name;
    return "none";
}

bool faultSignsOut(Fault fault) {
    for (const auto& entry : kFaults)
        if (fault == entry.fault) return entry.session == Session::SIGNS_OUT;
    return false;
}

std::string faultNamesText() {
    std::string text;
    for (const auto& entry : kFaults) {
        if (entry.fault == Fault::None) continue;
        if (!text.empty()) text += ", ";
        text += entry.name;
    }
    return text;
}

platform::Value expiredReply(const std::string& msgType) {
    // The services without message types answer without one.
    return messages::portReply(msgType, messages::replyHead("1", "登录已失效，请重新登录"));
}

platform::Value chosenCase(const platform::Value& reply, const platform::Value& fields) {
    if (!reply.is_object() || !reply.contains("byField") || !reply.contains("cases") || !reply["byField"].is_string())
        return reply;
    const platform::Value& cases = reply["cases"];
    const std::string field = reply["byField"].get<std::string>();
    if (auto value = fields.find(field); fields.is_object() && value != fields.end() && value->is_string())
        if (auto it = cases.find(value->get<std::string>()); cases.is_object() && it != cases.end())
            return chosenCase(*it, fields);
    return chosenCase(reply.value("default", platform::Value::object()), fields);
}

bool HeldReply::caught() const {
    std::lock_guard lock(mutex_);
    return caught_;
}

void HeldReply::release() {
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    wake_.notify_all();
}

bool HeldReply::tryCatch(const httplib::Request& request, std::uint64_t arrival) {
    std::lock_guard lock(mutex_);
    if (caught_ || released_ || arrival < from_ || !match_(request)) return false;
    caught_ = true;
    return true;
}

bool HeldReply::released() const {
    std::lock_guard lock(mutex_);
    return released_;
}

void HeldReply::waitReleased() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return released_; });
}

std::string RecordedRequest::header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

Reply Reply::text(int status, std::string body) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

Reply Reply::json(const platform::Value& value, int status) {
    Reply r;
    r.status = status;
    r.body = value.dump();
    r.contentType = "application/json";
    return r;
}

Reply Reply::redirect(std::string location, int status) {
    Reply r;
    r.status = status;
    r.headers.emplace_back("Location", std::move(location));
    return r;
}

Reply Reply::silence() {
    Reply r;
    r.kind = Kind::Silence;
    return r;
}

Reply Reply::drop() {
    Reply r;
    r.kind = Kind::Drop;
    return r;
}

Reply& Reply::withHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

Reply& Reply::after(std::chrono::milliseconds wait) {
    delay = wait;
    return *this;
}

StandInServer::StandInServer() : StandInServer(Options{}) {}

StandInServer::StandInServer(Options options) : options_(std::move(options)) {}

StandInServer::~StandInServer() { stop(); }

std::optional<std::string> StandInServer::command(const std::vector<std::string>&) {
    return std::string("takes no commands of its own");
}

std::string StandInServer::baseUrl() const {
    std::string host = options_.host.find(':') != std::string::npos ? "[" + options_.host + "]" : options_.host;
    return std::string(options_.scheme == Scheme::Https ? "https" : "http") + "://" + host + ":" + std::to_string(port_);
}

PortHold::PortHold(const std::string& host, int port) {
    auto address = socketAddress(host, port);
    if (!address) return;
    fd_ = ::socket(address->first.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    const int yes = 1;
    if (::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0 ||
        ::bind(fd_, reinterpret_cast<const sockaddr*>(&address->first), address->second) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

PortHold::~PortHold() {
    if (fd_ >= 0) ::close(fd_);
}

int bindToAQuietPort(const std::string& host, const std::function<int(int port)>& bind) {
    constexpr int kLowest = 10000;
    const int end = std::min(firstEphemeralPort(), 65536);
    if (end > kLowest) {
        // From a random place, so that stand-ins started at once (in other
        // processes too) seldom probe the same ports.
        thread_local std::mt19937 draw{std::random_device{}()};
        const int count = end - kLowest;
        const int first = std::uniform_int_distribution<int>(0, count - 1)(draw);
        for (int i = 0; i < count; ++i) {
            const int port = kLowest + (first + i) % count;
            if (!portIsQuiet(host, port)) continue;
            // Taken between the probe and the bind: the next one.
            if (const int bound = bind(port); bound > 0) return bound;
        }
    }
    return bind(0);
}

void StandInServer::start() {
    if (running_) return;
    // A peer that hangs up while a reply is written must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    if (options_.scheme == Scheme::Https) {
        const Certificate& cert = options_.certificate ? *options_.certificate : SandboxCertificates::shared().loopbackServer();
        server_ = std::make_unique<httplib::SSLServer>(cert.x509(), cert.key());
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    if (!server_->is_valid()) throw std::runtime_error("the stand-in server cannot be set up");
    const std::size_t threads = options_.threads;
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Headers and body go out in separate writes: without this each reply
    // waits for the client's delayed acknowledgement.
    server_->set_tcp_nodelay(true);
    server_->set_keep_alive_max_count(options_.keepAliveRequests);
    server_->set_keep_alive_timeout(2);
    // Address reuse only: httplib's default also shares the port (SO_REUSEPORT),
    // so a second sandbox would listen beside the first and take half its clients.
    server_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    server_->set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        platform::Log::system().error("stand-in handler for {} {} threw: {}", req.method, req.path, what);
        res.status = 500;
        res.set_content("stand-in handler failed: " + what, "text/plain");
    });
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { dispatch(req, res); };
    server_->Get(".*", handler);
    // POST bodies are read here: httplib's own multipart reading refuses a
    // body that ends right after the close delimiter, which RFC 2046 allows
    // and clients send.
    server_->Post(".*", [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        auto& request = const_cast<httplib::Request&>(req);
        bool complete = true;
        if (req.is_multipart_form_data()) {
            httplib::MultipartFormDataItems parts;
            complete = reader(
                [&](const httplib::MultipartFormData& head) {
                    parts.push_back(head);
                    return true;
                },
                [&](const char* data, std::size_t length) {
                    if (!parts.empty()) parts.back().content.append(data, length);
                    return true;
                });
            // The files map keeps no order, so the body names the parts in
            // the order they came, one per line.
            for (auto& part : parts) {
                request.body += part.name + "\n";
                request.files.emplace(part.name, std::move(part));
            }
        } else {
            complete = reader([&](const char* data, std::size_t length) {
                request.body.append(data, length);
                return true;
            });
        }
        res.status = -1;
        dispatch(req, res);
        // A body read only in part leaves the connection out of step.
        if (!complete) res.set_header("Connection", "close");
    });
    server_->Put(".*", handler);
    server_->Patch(".*", handler);
    server_->Delete(".*", handler);
    server_->Options(".*", handler);

    if (options_.port == 0) {
        port_ = bindToAQuietPort(options_.host, [&](int port) {
            if (port == 0) return server_->bind_to_any_port(options_.host);
            return server_->bind_to_port(options_.host, port) ? port : 0;
        });
        if (port_ <= 0) throw std::runtime_error("cannot bind a stand-in to " + options_.host);
    } else {
        errno = 0;
        if (!server_->bind_to_port(options_.host, options_.port)) {
            const int error = errno;
            const std::string where = "cannot listen on " + options_.host + ":" + std::to_string(options_.port) + ": ";
            if (error == EADDRINUSE) throw PortTaken(where + "the port is taken");
            throw std::runtime_error(where + (error ? std::strerror(error) : "bind failed"));
        }
        port_ = options_.port;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    // The socket listens from here on: connections wait in its backlog until the thread accepts them.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // httplib's stop() does nothing until its loop runs, so a quick stop would
    // leave the thread in accept() for good.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    running_ = true;
}

void StandInServer::stop() {
    if (!running_) return;
    std::vector<std::shared_ptr<HeldReply>> holds;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        holds.swap(holds_);
    }
    stopped_.notify_all();
    for (const auto& hold : holds) hold->release();
    server_->stop();
    // Kept-alive connections would hold the worker threads until they time out.
    closeConnections(std::nullopt);
    thread_.join();
    server_.reset();
    running_ = false;
}

void StandInServer::script(const std::string& method, const std::string& path, std::vector<Reply> replies) {
    if (replies.empty()) throw std::invalid_argument("a script needs at least one reply");
    std::lock_guard lock(mutex_);
    scripts_[methodKey(method, path)] = Script{std::move(replies), 0};
}

void StandInServer::route(const std::string& method, const std::string& pathPattern, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_.push_back(Route{method, pathPattern, std::move(handler)});
}

std::vector<RecordedRequest> StandInServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> StandInServer::requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedRequest> out;
    for (const auto& r : requests_)
        if (r.path == path) out.push_back(r);
    return out;
}

std::size_t StandInServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

std::size_t StandInServer::requestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& r : requests_) n += r.path == path;
    return n;
}

void StandInServer::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

bool StandInServer::pause(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    return !stopped_.wait_for(lock, duration, [this] { return stopping_; });
}

void StandInServer::holdUntilStopped() {
    std::unique_lock lock(mutex_);
    stopped_.wait(lock, [this] { return stopping_; });
}

httplib::Headers StandInServer::clientHeaders(const httplib::Request& request) {
    // httplib adds these for handlers; no client sent them.
    httplib::Headers out;
    for (const auto& [name, value] : request.headers)
        if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT")
            out.emplace(name, value);
    return out;
}

void StandInServer::dropConnection(const httplib::Request& request) { closeConnections(request.remote_port); }

std::shared_ptr<HeldReply> StandInServer::holdNext(HeldReply::Match match) {
    auto hold = std::make_shared<HeldReply>(std::move(match));
    {
        std::lock_guard lock(mutex_);
        hold->from_ = arrivals_;
        holds_.push_back(hold);
    }
    // The caller's handle has a count of its own: when its last copy goes
    // (a test that ended early), the answer goes too and nothing stays held.
    return std::shared_ptr<HeldReply>(hold.get(), [hold](HeldReply*) { hold->release(); });
}

void StandInServer::holdIfAsked(const httplib::Request& request, std::uint64_t arrival) {
    std::shared_ptr<HeldReply> hold;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        for (auto it = holds_.begin(); it != holds_.end() && !hold; ++it)
            if ((*it)->tryCatch(request, arrival)) hold = *it;
        // A caught hold stays until it is let go, so that stopping lets it go.
        std::erase_if(holds_, [](const auto& h) { return h->released(); });
    }
    if (!hold) return;
    hold->waitReleased();
    bool stopping;
    {
        std::lock_guard lock(mutex_);
        stopping = stopping_;
    }
    if (stopping) dropConnection(request);
}

void StandInServer::setFault(Fault fault) {
    if (fault == Fault::Expired && !canExpire_) throw std::invalid_argument("keeps no session to expire");
    std::lock_guard lock(mutex_);
    fault_ = fault;
}

Fault StandInServer::fault() const {
    std::lock_guard lock(mutex_);
    return fault_;
}

void StandInServer::setSlowDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    slowDelay_ = delay;
}

std::size_t StandInServer::openConnections() const {
    std::size_t count = 0;
    forEachConnection(std::nullopt, [&](int) { ++count; });
    return count;
}

void StandInServer::closeConnections(std::optional<int> peerPort, bool reset) {
    forEachConnection(peerPort, [reset](int fd) {
        if (reset) {
            // Dissolving the association of a connected TCP socket sends the
            // peer a reset, and the descriptor stays httplib's to close.
            // (A plain system call: see forEachConnection.)
            sockaddr unspecified{};
            unspecified.sa_family = AF_UNSPEC;
            ::syscall(SYS_connect, fd, &unspecified, sizeof unspecified);
        }
        ::shutdown(fd, SHUT_RDWR);
    });
}

// httplib does not hand its sockets to handlers, so the connections are found
// among the process's sockets by their two ports. Its threads close and open
// sockets meanwhile: each number is looked at and acted on through a copy of
// its descriptor that the kernel takes for this thread, so that a number
// closed and taken again by another socket (a client's, in a test) is never
// shut down by mistake. The copy is taken, acted on and closed by plain system
// calls, out of sight of ThreadSanitizer's descriptor tracking, which knows
// the number only from its earlier life on another thread.
void StandInServer::forEachConnection(std::optional<int> peerPort, const std::function<void(int)>& act) const {
    namespace fs = std::filesystem;
    const int self = static_cast<int>(::syscall(SYS_pidfd_open, ::getpid(), 0));
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
        int number = -1;
        try {
            number = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        // Without pidfds (an old kernel) a plain duplicate, which leaves a
        // moment between the number's check and its copy.
        const int fd = self >= 0 ? static_cast<int>(::syscall(SYS_pidfd_getfd, self, number, 0))
                                 : ::fcntl(number, F_DUPFD_CLOEXEC, 0);
        if (fd < 0) continue;
        // A descriptor that is no socket has no name.
        sockaddr_storage local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        const bool connection = getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) == 0 &&
                                portOf(local) == port_ &&
                                // the listener has no peer
                                getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0 &&
                                (!peerPort || portOf(peer) == *peerPort);
        if (connection) act(fd);
        ::syscall(SYS_close, fd);
    }
    if (self >= 0) ::syscall(SYS_close, self);
}

void StandInServer::applyReply(const Reply& reply, const httplib::Request& request, httplib::Response& response) {
    if (reply.delay.count() > 0 && !pause(reply.delay)) {
        dropConnection(request);
        return;
    }
    if (reply.kind == Reply::Kind::Silence) {
        holdUntilStopped();
        dropConnection(request);
        return;
    }
    if (reply.kind == Reply::Kind::Drop) {
        dropConnection(request);
        return;
    }
    response.status = reply.status;
    std::string contentType = reply.contentType;
    for (const auto& [name, value] : reply.headers) {
        if (strcasecmp(name.c_str(), "Content-Type") == 0)
            contentType = value;
        else
            response.headers.emplace(name, value);
    }
    response.set_content(reply.body, contentType);
}

void StandInServer::dispatch(const httplib::Request& request, httplib::Response& response) {
    RecordedRequest record;
    record.method = request.method;
    record.path = request.path;
    auto q = request.target.find('?');
    if (q != std::string::npos) record.query = request.target.substr(q + 1);
    record.headers = clientHeaders(request);
    record.body = request.body;
    record.files = request.files;
    record.time = std::chrono::steady_clock::now();

    // Stand-ins answer ranges themselves (or not at all); httplib would
    // otherwise cut every reply to the Range header a second time.
    const_cast<httplib::Request&>(request).ranges.clear();

    Fault fault;
    std::chrono::milliseconds slow{0};
    std::uint64_t arrival;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(record));
        arrival = arrivals_++;
        fault = fault_;
        if (fault == Fault::Slow)
            slow = slowDelay_ ? *slowDelay_
                              : std::chrono::milliseconds(static_cast<long long>(
                                    platform::Settings::shared().real("sandbox.fault_slow_seconds") * 1000));
    }
    switch (fault) {
    case Fault::None:
    case Fault::Expired: break;
    case Fault::Drop: return dropConnection(request);
    case Fault::Reset: return closeConnections(request.remote_port, true);
    case Fault::Error:
        response.status = 500;
        response.set_content("stand-in fault: internal server error", "text/plain; charset=utf-8");
        return;
    case Fault::Slow:
        if (!pause(slow)) return dropConnection(request);
        break;
    case Fault::Garbage:
        serve(request, response);
        response.status = 200;
        response.body = kGarbage;
        return;
    }
    serve(request, response);
    holdIfAsked(request, arrival);
}

void StandInServer::serve(const httplib::Request& request, httplib::Response& response) {
    Handler handler;
    std::optional<Reply> scripted;
    {
        std::lock_guard lock(mutex_);
        for (const auto& route : routes_) {
            if ((route.method == "*" || route.method == request.method) && patternMatches(route.pattern, request.path)) {
                handler = route.handler;
                break;
            }
        }
        if (!handler) {
            auto it = scripts_.find(methodKey(request.method, request.path));
            if (it == scripts_.end()) it = scripts_.find(methodKey("*", request.path));
            if (it != scripts_.end()) {
                Script& s = it->second;
                scripted = s.replies[std::min(s.next, s.replies.size() - 1)];
                if (s.next < s.replies.size()) ++s.next;
            }
        }
    }
    if (handler) return handler(request, response);
    if (scripted) return applyReply(*scripted, request, response);
    response.status = 404;
    response.set_content("no stand-in route for " + request.method + " " + request.path, "text/plain");
}

}  // namespace sandbox
