#pragma once
// A stand-in server on loopback for tests and for pelix-sandbox: HTTPS with
// the kit's certificate (or plain HTTP) on a free port, served on threads of
// its own. It records every request and answers from scripted replies per
// route or from handlers written in code.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <httplib.h>

#include "platform/foundation/ValueForward.h"
#include "sandbox/CertificateAuthority.h"

namespace sandbox {

// A stand-in's port is held by another socket. On a restart, the port a
// stand-in gave up may be taken for a moment as the local end of some
// outgoing connection; the caller may try again.
class PortTaken : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs `start` (which makes a stand-in and starts it on a given port) again
// while it throws PortTaken, for at most `patience`; gives what it returned.
template <class Start>
auto startWaitingForThePort(Start&& start, std::chrono::milliseconds patience) -> decltype(start()) {
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        try {
            return start();
        } catch (const PortTaken&) {
            if (std::chrono::steady_clock::now() >= until) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
}

// The port of a stand-in that asks for any free one. The kernel draws the
// local end of every outgoing connection on the machine from its ephemeral
// range: a stand-in's port in it, closed for a moment by a restart, may be
// taken that way and keep the stand-in from listening there again. So the
// port is drawn from 10000 up to the start of that range
// (/proc/sys/net/ipv4/ip_local_port_range), passing over one that any socket
// holds, even a connection that closed and still waits out its time. `bind`
// binds the stand-in's own socket to a port and gives the port it bound, or 0
// when it could not; bind(0), the kernel's choice, when no port below the
// range is free. Gives what the last bind gave.
int bindToAQuietPort(const std::string& host, const std::function<int(int port)>& bind);

// Keeps a stopped stand-in server's port from other programs until a stand-in
// starts on it again (a restart): a socket bound to it with address reuse, as
// the servers' own, never listening. A server can start on the port beside it;
// another program's probe for a free port (portIsQuiet) finds it taken. Holds
// nothing for a host that is a name, or a port still listened on.
class PortHold {
public:
    PortHold(const std::string& host, int port);
    ~PortHold();
    PortHold(const PortHold&) = delete;
    PortHold& operator=(const PortHold&) = delete;
    bool holds() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

struct RecordedRequest {
    std::string method;
    std::string path;    // without the query
    std::string query;   // the raw text after "?"
    httplib::Headers headers;
    // For a multipart body, the part names in the order they came, one per line.
    std::string body;
    httplib::MultipartFormDataMap files;  // the parts of a multipart body
    std::chrono::steady_clock::time_point time;

    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const { return headers.find(name) != headers.end(); }
};

// One scripted answer.
struct Reply {
    enum class Kind { Answer, Silence, Drop };

    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    std::chrono::milliseconds delay{0};  // before answering (or dropping)
    Kind kind = Kind::Answer;

    static Reply text(int status, std::string body);
    static Reply json(const platform::Value& value, int status = 200);
    static Reply redirect(std::string location, int status = 302);
    // Reads the request and never answers until the server stops.
    static Reply silence();
    // Closes the connection without a word.
    static Reply drop();

    Reply& withHeader(std::string name, std::string value);
    Reply& after(std::chrono::milliseconds wait);
};

// What a stand-in does wrong on purpose, to every request until it is cleared
// (the list and what each does: sandbox/Faults.def).
enum class Fault {
    None,
#define PELIX_FAULT(enumerator, name, runs, session, what) enumerator,
#include "sandbox/Faults.def"
#undef PELIX_FAULT
};
// The name of each fault in sandbox/Faults.def, or "none"; nullopt for another text.
std::optional<Fault> faultNamed(const std::string& name);
std::string faultName(Fault fault);
// Whether the fault ends the user's session (its Session in sandbox/Faults.def).
bool faultSignsOut(Fault fault);
// Every fault's name in the order of sandbox/Faults.def, separated by ", "
// (without "none"): what a help or an error text lists.
std::string faultNamesText();
// The reply of the application server and the services that share its
// session when the session has expired: the reply head's code "1" and its words.
platform::Value expiredReply(const std::string& msgType);
// A fixture of the form {"byField": F, "cases": {VALUE: ...}, "default": ...}
// answers by the request's text F (a case may choose again in turn), else by
// its default; any other fixture is itself.
platform::Value chosenCase(const platform::Value& reply, const platform::Value& fields);

// The answer to one request, held back after the stand-in worked it out (from
// its state when the request came) until the test lets it go, so that a test
// can change that state first. Stopping the server ends a held request
// without an answer.
class HeldReply {
public:
    using Match = std::function<bool(const httplib::Request&)>;
    explicit HeldReply(Match match) : match_(std::move(match)) {}
    // A request was caught and its answer waits.
    bool caught() const;
    // Lets the answer go; before a request was caught, none will be.
    void release();

private:
    friend class StandInServer;
    // `arrival`: the request's place in the order the server took requests in.
    bool tryCatch(const httplib::Request& request, std::uint64_t arrival);
    bool released() const;
    void waitReleased();

    Match match_;
    // The first arrival it may catch: a request taken before the hold was set
    // and still being answered is not the next one.
    std::uint64_t from_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool caught_ = false;
    bool released_ = false;
};

class StandInServer {
public:
    enum class Scheme { Http, Https };
    struct Options {
        Scheme scheme = Scheme::Https;
        std::string host = "127.0.0.1";
        int port = 0;  // 0: a free port
        // Served instead of the kit's loopback certificate.
        std::optional<Certificate> certificate;
        std::size_t threads = 16;
        // Requests one kept-alive connection serves before the server closes it.
        std::size_t keepAliveRequests = 1000;
    };
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    StandInServer();
    explicit StandInServer(Options options);
    // Stops serving. A stand-in with state of its own stops in its own
    // destructor as well: this one would stop the serving threads only after
    // that state had gone.
    virtual ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    // Binds and starts serving; throws std::runtime_error when it cannot.
    void start();
    // Releases held replies, closes every connection and waits for the threads.
    void stop();
    bool isRunning() const { return running_; }

    int port() const { return port_; }
    const std::string& host() const { return options_.host; }
    // Application settings that the stand-in's own state decides, beyond its
    // address (a key it made at start): key and value, once it runs.
    virtual std::vector<std::pair<std::string, std::string>> ownAppSettings() const { return {}; }
    // A command of the stand-in's own, as the sandbox's control folder hands
    // it on (the words after the stand-in's name): what a person or a till
    // outside the phone does to the service. The reason when it is refused.
    virtual std::optional<std::string> command(const std::vector<std::string>& words);
    std::string baseUrl() const;  // "https://127.0.0.1:PORT"
    std::string url(const std::string& pathAndQuery) const { return baseUrl() + pathAndQuery; }

    // Replies for METHOD PATH, in order; the last one repeats. "*" is any method.
    void script(const std::string& method, const std::string& path, std::vector<Reply> replies);
    void reply(const std::string& method, const std::string& path, Reply reply) { script(method, path, {std::move(reply)}); }
    // A handler for METHOD and a path, or every path below a prefix ending in
    // "*" ("/files/*"). Handlers win over scripts; the first match wins.
    void route(const std::string& method, const std::string& pathPattern, Handler handler);

    // Holds the answer to the next request that `match` accepts (see
    // HeldReply); dropping the last copy of the handle releases it.
    std::shared_ptr<HeldReply> holdNext(HeldReply::Match match);

    void setFault(Fault fault);
    Fault fault() const;
    // How long a slow answer waits (default: the setting sandbox.fault_slow_seconds).
    void setSlowDelay(std::chrono::milliseconds delay);
    // Whether the stand-in keeps a session that the Expired fault can end.
    bool canExpire() const { return canExpire_; }

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requests(const std::string& path) const;
    std::size_t requestCount() const;
    std::size_t requestCount(const std::string& path) const;
    void clearRequests();

    // For handlers. Waits `duration`; false when the server began to stop.
    bool pause(std::chrono::milliseconds duration);
    // Waits until the server stops.
    void holdUntilStopped();
    // Closes the request's connection at once; what the handler then writes is lost.
    void dropConnection(const httplib::Request& request);
    // The clients' connections the server holds open now.
    std::size_t openConnections() const;
    void applyReply(const Reply& reply, const httplib::Request& request, httplib::Response& response);
    // The request's headers as the client sent them.
    static httplib::Headers clientHeaders(const httplib::Request& request);

protected:
    const Options& options() const { return options_; }
    // A stand-in whose server keeps sessions says so; under the Expired
    // fault it answers its requests within a session as that server answers
    // an expired one (the fault itself does nothing else).
    void keepsSessions() { canExpire_ = true; }
    bool sessionExpired() const { return fault() == Fault::Expired; }

private:
    struct Route {
        std::string method;
        std::string pattern;
        Handler handler;
    };
    struct Script {
        std::vector<Reply> replies;
        std::size_t next = 0;
    };

    void dispatch(const httplib::Request& request, httplib::Response& response);
    void holdIfAsked(const httplib::Request& request, std::uint64_t arrival);
    void serve(const httplib::Request& request, httplib::Response& response);
    // Ends the connections of the stand-in (one peer's, or all), with a reset or a plain close.
    void closeConnections(std::optional<int> peerPort, bool reset = false);
    void forEachConnection(std::optional<int> peerPort, const std::function<void(int)>& act) const;

    Options options_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    bool running_ = false;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::vector<Route> routes_;
    std::map<std::string, Script> scripts_;  // "METHOD path"
    std::vector<RecordedRequest> requests_;
    std::uint64_t arrivals_ = 0;  // requests taken in so far, whatever clearRequests() forgets
    std::vector<std::shared_ptr<HeldReply>> holds_;
    Fault fault_ = Fault::None;
    std::optional<std::chrono::milliseconds> slowDelay_;
    bool canExpire_ = false;
};

}  // namespace sandbox
