// Side by side in one process, against the loopback message-port stand-in:
// N requests one after another through the message sender, and N requests by
// one bare libcurl easy handle over a kept-alive HTTPS connection with the
// same headers, each reply parsed into a JSON object as the sender hands it
// over. The bare side makes each request's envelope as the sender does, with
// the raw libraries: the content enciphered with Triple DES (OpenSSL), in
// Base64, the time of sending, the protobuf envelope; and it writes the
// diagnostic line the sender writes for each request, with the C library.
// Prints per-request wall time and the main thread's CPU for both, and the
// ratio. Beside them, for where the time goes: the HTTP client alone, and the
// same handle on a curl multi handle run from a bare epoll loop (curl's own
// multi work, which the client's engine cannot do without), both sending
// envelopes made the bare way.
//
// A round gives each side its N requests in turns of N/slices, the sides
// taking turns, so that a spell of a slower machine falls on every side
// alike; a side's figure for the round is the sum of its turns. The
// stand-in keeps each connection for as long as the program runs, so that no
// round pays for one side's new connection (a handshake costs about as much
// as fifty requests) and the other's not.
//
//   bench_postutil_vs_curl [--requests N] [--rounds N] [--slices N] [--in-flight 1,8,64]
//                          [--only sender|client|curl|multi [--depth N]]   (default 500, 5, 10)
//
// Then, for each number of requests in flight, the sender with that many
// outstanding (each answer sends the next) against as many easy handles on
// one curl multi handle doing the same, turn about; the main thread's CPU a
// request is printed for both.
//
// With --only it runs only that one's rounds, each in one turn (for a
// profiler, or instruction counts under callgrind).
//
// The sender logs as the application does; send standard error elsewhere
// (2>/dev/null) so that a terminal's speed is not measured.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

#include <sys/epoll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <curl/curl.h>
#include <openssl/evp.h>

#include "bench/harness/Harness.h"
#include "app/transport/PostUtil.h"
#include "messages/account/GetSmsCode121.pb.h"
#include "messages/account/Pxmessage.pb.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/msgport/MsgPortStandIn.h"

using namespace platform;

namespace {

using WallClock = std::chrono::steady_clock;

double cpuSeconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

struct Round {
    double wallUs = 0;   // per request
    double cpuUs = 0;    // the main thread's, per request
    double otherUs = 0;  // the other threads' (the stand-in's, mostly), per request
};

// A side's turns in one round, summed.
struct Turns {
    double wallUs = 0, cpuUs = 0, otherUs = 0;
    int requests = 0;
    void add(const Round& r, int n) {
        wallUs += r.wallUs * n;
        cpuUs += r.cpuUs * n;
        otherUs += r.otherUs * n;
        requests += n;
    }
    Round perRequest() const { return {wallUs / requests, cpuUs / requests, otherUs / requests}; }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Times `sendAll`, which makes N requests and returns how many failed, per request.
Round timed(const char* what, int n, const std::function<int()>& sendAll) {
    auto start = WallClock::now();
    const double cpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID), all = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const int failed = sendAll();
    Round r;
    r.cpuUs = (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu) * 1e6 / n;
    r.otherUs = (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - all) * 1e6 / n - r.cpuUs;
    r.wallUs = std::chrono::duration<double, std::micro>(WallClock::now() - start).count() / n;
    if (failed) std::fprintf(stderr, "%s: %d of %d requests failed\n", what, failed, n);
    return r;
}

// Runs `send(next)` N times on the main loop, `depth` at a time: each answer
// (`answered(ok)`) sends the next; and times the whole.
Round inFlight(const char* what, int n, int depth,
               const std::function<void(const std::function<void(bool)>&)>& send) {
    return timed(what, n, [&] {
        int sent = 0, done = 0, failed = 0;
        std::function<void(bool)> answered = [&](bool ok) {
            if (!ok) ++failed;
            ++done;
            if (sent < n) {
                ++sent;
                send(answered);
            }
        };
        for (; sent < std::min(n, depth);) {
            ++sent;
            send(answered);
        }
        RunLoop::main().runUntil([&] { return done == n; }, std::chrono::minutes(5));
        return failed + (n - done);
    });
}

Round chained(const char* what, int n, const std::function<void(const std::function<void(bool)>&)>& send) {
    return inFlight(what, n, 1, send);
}

// A request's envelope made with the raw libraries, as the sender makes it:
// the content enciphered (Triple DES, ECB, PKCS#7, the key text's first 24
// bytes), in Base64, with the local time of sending, the message type and
// the version, as a protobuf message.
class RawEnvelope {
public:
    RawEnvelope(const Bytes& content, std::string msgType, std::string version, const std::string& keyText)
        : content_(content), msgType_(std::move(msgType)), version_(std::move(version)),
          key_(keyText.begin(), keyText.begin() + std::min<std::size_t>(keyText.size(), 24)),
          cipher_(EVP_CIPHER_fetch(nullptr, "DES-EDE3-ECB", nullptr)) {}
    ~RawEnvelope() { EVP_CIPHER_free(cipher_); }
    RawEnvelope(const RawEnvelope&) = delete;
    RawEnvelope& operator=(const RawEnvelope&) = delete;

    // An empty result when ciphering fails.
    Bytes build() const {
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        std::vector<unsigned char> sealed(content_.size() + 8);
        int produced = 0, last = 0;
        const bool ok = ctx && key_.size() == 24 && EVP_EncryptInit_ex2(ctx, cipher_, key_.data(), nullptr, nullptr) == 1 &&
                        EVP_EncryptUpdate(ctx, sealed.data(), &produced, content_.data(), int(content_.size())) == 1 &&
                        EVP_EncryptFinal_ex(ctx, sealed.data() + produced, &last) == 1;
        EVP_CIPHER_CTX_free(ctx);
        if (!ok) return {};
        std::string base64(4 * ((std::size_t(produced + last) + 2) / 3) + 1, '\0');
        base64.resize(std::size_t(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), sealed.data(), produced + last)));

        char time[32];
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(time, sizeof time, "%Y-%m-%d %H:%M:%S", &local);

        PXMessage envelope;
        envelope.set_createtime(time);
        envelope.set_msgtype(msgType_);
        envelope.set_version(version_);
        envelope.set_content(std::move(base64));
        std::string wire = envelope.SerializeAsString();
        return Bytes(wire.begin(), wire.end());
    }

private:
    Bytes content_;
    std::string msgType_, version_;
    std::vector<unsigned char> key_;
    EVP_CIPHER* cipher_;
};

// Whether two envelopes say the same, but for the time of sending, which
// may be another second (or zone: the sender's follows the device setting).
bool sameEnvelope(const Bytes& bare, const Bytes& sender) {
    PXMessage a, b;
    if (!a.ParseFromArray(bare.data(), int(bare.size())) || !b.ParseFromArray(sender.data(), int(sender.size()))) return false;
    return a.msgtype() == b.msgtype() && a.content() == b.content() && a.version() == b.version() &&
           a.createtime().size() == b.createtime().size();
}

// N requests through the sender, `depth` of them in flight.
Round senderRound(int n, const Bytes& request, int depth = 1) {
    return inFlight("sender", n, depth, [&](const std::function<void(bool)>& answered) {
        // The answer function by its address, as the bare side's loop calls its own: a copy of it
        // in each callback would cost our side two allocations a request the bare side does not make.
        PostUtil::create()->newMsgTypeContentCallBack(
            "1.2.1", request, [answered = &answered](const Value*, const std::string& code) { (*answered)(code == "1"); });
    });
}

// The same headers and a bare-made envelope through the HTTP client alone:
// what the sender's own work adds shows against this.
Round clientRound(int n, const HttpRequest& like, const RawEnvelope& envelope) {
    return chained("client", n, [&](const std::function<void(bool)>& answered) {
        HttpRequest r = like;
        r.body = envelope.build();
        r.onCompletion = [answered](const HttpResponse& response) { answered(response.status == 200); };
        r.onFailure = [answered](const Error&) { answered(false); };
        HttpClient::shared().start(std::move(r));
    });
}

// The sender's line for each request ("<type>, post url :<address>", after
// the time, the process and the thread), written the bare way: one
// formatted write to the unbuffered standard error.
void diagnosticLine(const char* msgType, const std::string& url) {
    static const int pid = int(::getpid());
    thread_local const long tid = long(::syscall(SYS_gettid));
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    localtime_r(&ts.tv_sec, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::fprintf(stderr, "%s.%03ld pelix[%d:%ld] %s, post url :%s\n", stamp, ts.tv_nsec / 1000000, pid, tid, msgType,
                 url.c_str());
}

size_t collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// N requests with the same headers through one easy handle, each with an
// envelope made the bare way.
class BareCurl {
public:
    BareCurl(const std::string& url, const HttpRequest& like, const std::string& caFile) : url_(url) {
        easy_ = curl_easy_init();
        // The request's header lines as the HTTP client sends them: a header
        // with no value goes as "name;", which curl sends empty ("name:" would
        // drop it), and the compressed forms curl can read are offered.
        for (const auto& [name, value] : like.headers)
            headers_ = curl_slist_append(headers_, (value.empty() ? name + ";" : name + ": " + value).c_str());
        headers_ = curl_slist_append(headers_, "Expect:");
        headers_ = curl_slist_append(headers_, "Content-Type:");
        if (like.acceptCompressed) curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(easy_, CURLOPT_CAINFO, caFile.c_str());
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy_, CURLOPT_COOKIEFILE, "");
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_PROXY, "");
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &collect);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &reply_);
        curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    }
    ~BareCurl() {
        curl_slist_free_all(headers_);
        curl_easy_cleanup(easy_);
    }
    Round round(int n, const RawEnvelope& envelope) {
        return timed("curl", n, [&] {
            int failed = 0;
            for (int i = 0; i < n; ++i) {
                setBody(envelope.build());
                diagnosticLine("1.2.1", url_);
                long status = 0;
                if (curl_easy_perform(easy_) != CURLE_OK || curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK ||
                    status != 200 || reply_.empty() || !replyIsAnObject())
                    ++failed;
            }
            return failed;
        });
    }

    CURL* handle() { return easy_; }
    const std::string& url() const { return url_; }
    // Next request's body, kept until the next; the reply before it is dropped.
    void setBody(Bytes body) {
        reply_.clear();
        body_ = std::move(body);
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(body_.data()));
    }
    // The reply as the sender gives it to its caller: a parsed object.
    bool replyIsAnObject() const {
        Value parsed = Value::parse(reply_, nullptr, false);
        return !parsed.is_discarded() && parsed.is_object();
    }

private:
    std::string url_;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    Bytes body_;
    std::string reply_;
};

// The same bytes through easy handles on one curl multi handle driven by its
// socket interface from a bare epoll loop, as the HTTP client drives it from
// the main loop: what curl's multi work costs by itself, with none of ours
// around it. Up to `handles` requests are in flight, one a handle; an answer
// sends the next on its handle.
class BareMulti {
public:
    BareMulti(const std::string& url, const HttpRequest& like, const std::string& caFile, int handles) {
        for (int i = 0; i < handles; ++i) easies_.push_back(std::make_unique<BareCurl>(url, like, caFile));
        multi_ = curl_multi_init();
        epoll_ = epoll_create1(EPOLL_CLOEXEC);
        curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &BareMulti::onSocket);
        curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &BareMulti::onTimer);
        curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
        // Keeps a connection for each handle: curl's own limit (four for each handle added at the
        // time) falls as a burst drains and closes kept connections that the next burst makes again.
        curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, long(handles));
    }
    ~BareMulti() {
        for (auto& e : easies_) curl_multi_remove_handle(multi_, e->handle());
        curl_multi_cleanup(multi_);
        ::close(epoll_);
    }
    Round round(int n, const RawEnvelope& envelope, int depth = 1) {
        return timed("curl multi", n, [&] {
            int started = 0, done = 0, failed = 0;
            auto start = [&](BareCurl& e) {
                e.setBody(envelope.build());
                diagnosticLine("1.2.1", e.url());
                curl_multi_add_handle(multi_, e.handle());
                ++started;
            };
            for (int i = 0; i < depth && i < int(easies_.size()) && started < n; ++i) start(*easies_[std::size_t(i)]);
            int running = 0;
            const auto deadline = WallClock::now() + std::chrono::seconds(60);
            while (done < started && WallClock::now() < deadline) {
                epoll_event events[64];
                int ready = timeoutMs_ == 0 ? 0 : epoll_wait(epoll_, events, 64, timeoutMs_ < 0 ? 1000 : int(timeoutMs_));
                if (ready <= 0) {
                    timeoutMs_ = -1;
                    curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
                }
                for (int k = 0; k < ready; ++k) {
                    int what = (events[k].events & EPOLLIN ? CURL_CSELECT_IN : 0) | (events[k].events & EPOLLOUT ? CURL_CSELECT_OUT : 0) |
                               (events[k].events & (EPOLLERR | EPOLLHUP) ? CURL_CSELECT_ERR : 0);
                    curl_multi_socket_action(multi_, events[k].data.fd, what, &running);
                }
                int left = 0;
                while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
                    if (m->msg != CURLMSG_DONE) continue;
                    CURL* e = m->easy_handle;
                    const CURLcode result = m->data.result;
                    BareCurl* owner = nullptr;
                    curl_easy_getinfo(e, CURLINFO_PRIVATE, reinterpret_cast<char**>(&owner));
                    curl_multi_remove_handle(multi_, e);
                    long status = 0;
                    if (result != CURLE_OK || curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK ||
                        status != 200 || !owner->replyIsAnObject())
                        ++failed;
                    ++done;
                    if (started < n) start(*owner);
                }
            }
            return failed + (n - done);
        });
    }

private:
    static int onSocket(CURL*, curl_socket_t s, int what, void* self, void*) {
        auto& m = *static_cast<BareMulti*>(self);
        epoll_event ev{};
        ev.data.fd = s;
        if (what == CURL_POLL_REMOVE) {
            epoll_ctl(m.epoll_, EPOLL_CTL_DEL, s, &ev);
            return 0;
        }
        ev.events = (what & CURL_POLL_IN ? std::uint32_t(EPOLLIN) : 0u) | (what & CURL_POLL_OUT ? std::uint32_t(EPOLLOUT) : 0u);
        if (epoll_ctl(m.epoll_, EPOLL_CTL_MOD, s, &ev) != 0) epoll_ctl(m.epoll_, EPOLL_CTL_ADD, s, &ev);
        return 0;
    }
    static int onTimer(CURLM*, long timeoutMs, void* self) {
        static_cast<BareMulti*>(self)->timeoutMs_ = timeoutMs;
        return 0;
    }

    std::vector<std::unique_ptr<BareCurl>> easies_;
    CURLM* multi_ = nullptr;
    int epoll_ = -1;
    long timeoutMs_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    RunLoop::main();
    pthread_setname_np(pthread_self(), "bench-main");  // profiles tell the main thread apart
    pelix::bench::Options options(argc, argv,
                                  {{"requests", "500", "sequential requests per round"},
                                   {"rounds", "5", "rounds, each with its own ratio"},
                                   {"slices", "10", "turns of each side in a round: the sides alternate every requests/slices requests"},
                                   {"only", "", "time one side alone: sender, curl, multi or client"},
                                   {"in-flight", "1,8,64", "requests in flight for the sender against as many handles on one curl multi handle (0: none)"},
                                   {"depth", "1", "requests in flight with --only sender or multi"}},
                                  "The sender against one bare libcurl handle making and sending the same envelopes; 2>/dev/null.");
    const int n = int(options.integer("requests"));
    const int rounds = int(options.integer("rounds"));
    const int slices = int(options.integer("slices"));
    const std::string only = options.text("only");
    const int depth = int(options.integer("depth"));
    std::vector<int> depths;
    for (std::size_t at = 0; at < options.text("in-flight").size();) {
        const std::string& list = options.text("in-flight");
        const std::size_t comma = std::min(list.find(',', at), list.size());
        const int d = std::atoi(list.substr(at, comma - at).c_str());
        if (d < 0 || d > 256) {
            std::fprintf(stderr, "--in-flight takes numbers from 0 to 256, not '%s'\n", list.c_str());
            return 2;
        }
        if (d > 0) depths.push_back(d);
        at = comma + 1;
    }
    const int handles = std::max(depth, depths.empty() ? 1 : *std::max_element(depths.begin(), depths.end()));
    if (n < 1 || rounds < 1 || slices < 1 || slices > n) {
        std::fprintf(stderr, "--requests and --rounds are at least 1, --slices from 1 to --requests\n");
        return 2;
    }
    if (!only.empty() && only != "sender" && only != "curl" && only != "client" && only != "multi") {
        std::fprintf(stderr, "--only is sender, curl, multi or client, not '%s'\n", only.c_str());
        return 2;
    }
    pelix::bench::Scratch scratch;

    sandbox::StandInServer::Options serving;
    serving.keepAliveRequests = std::size_t(1) << 40;
    // A kept connection holds a serving thread until it has been idle for two
    // seconds: with fewer threads than connections, a new one waits that long
    // and the side that made it stalls. Room for both sides' connections twice over.
    serving.threads = std::size_t(4 * handles + 32);
    sandbox::MsgPortStandIn server(serving);
    server.start();
    auto& settings = Settings::shared();
    settings.set("transport.server_base_url", server.baseUrl());
    const std::string ca = sandbox::SandboxCertificates::shared().caFile().string();
    settings.set("net.extra_ca_file", ca);

    const Bytes request = GetSmsCode::builder().setCellphone("13800000000").build()->data();
    auto sample = PostUtil::create();
    const Bytes body = *sample->createPostBodyWidthDataMsgType(request, "1.2.1");
    HttpRequest like = sample->createPostRequest();
    const RawEnvelope envelope(request, "1.2.1", PostUtil::getVersion(), settings.string("transport.content_key"));
    if (!sameEnvelope(envelope.build(), body)) {
        std::fprintf(stderr, "the bare side's envelope is not the sender's\n");
        return 1;
    }
    BareCurl curl(like.url, like, ca);
    BareMulti multi(like.url, like, ca, handles);

    // Connections made and caches warm before anything is counted.
    senderRound(20, request);
    curl.round(20, envelope);
    multi.round(20, envelope);

    // Each side's connections for `d` in flight made just before they are timed: kept ones
    // left idle longer than the stand-in keeps them would be made again inside a round.
    auto warm = [&](int d) {
        senderRound(4 * d, request, d);
        multi.round(4 * d, envelope, d);
    };
    if (!only.empty()) {
        warm(depth);
        for (int i = 0; i < rounds; ++i) {
            Round r = only == "curl"     ? curl.round(n, envelope)
                      : only == "multi"  ? multi.round(n, envelope, depth)
                      : only == "client" ? clientRound(n, like, envelope)
                                         : senderRound(n, request, depth);
            std::printf("%s %.1f us wall, %.1f us cpu per request (the other threads: %.1f us cpu)\n", only.c_str(), r.wallUs,
                        r.cpuUs, r.otherUs);
        }
        server.stop();
        return 0;
    }
    std::vector<double> senderWall, senderCpu, curlWall, curlCpu, ratios, clientWall, multiWall, multiRatios;
    std::printf("%d rounds of %d sequential requests a side in %d turns, %u cores\n", rounds, n, slices,
                std::thread::hardware_concurrency());
    // "stand-in": the CPU of every thread but the main one, per request; the
    // stand-in's threads serve both sides, so a round whose ratio strays
    // shows here whether the server's side of it did.
    std::printf("round  sender wall  sender cpu  stand-in   curl wall  curl cpu  stand-in   ratio   (http client alone: wall, cpu; curl multi alone: wall, cpu)\n");
    for (int i = 0; i < rounds; ++i) {
        Turns sender, bare, client, bareMulti;
        for (int k = 0; k < slices; ++k) {
            const int part = n / slices + (k < n % slices ? 1 : 0);
            sender.add(senderRound(part, request), part);
            bare.add(curl.round(part, envelope), part);
            client.add(clientRound(part, like, envelope), part);
            bareMulti.add(multi.round(part, envelope), part);
        }
        const Round s = sender.perRequest(), c = bare.perRequest(), h = client.perRequest(), m = bareMulti.perRequest();
        clientWall.push_back(h.wallUs);
        multiWall.push_back(m.wallUs);
        multiRatios.push_back(m.wallUs / c.wallUs);
        senderWall.push_back(s.wallUs);
        senderCpu.push_back(s.cpuUs);
        curlWall.push_back(c.wallUs);
        curlCpu.push_back(c.cpuUs);
        ratios.push_back(s.wallUs / c.wallUs);
        std::printf("%5d  %8.1f us  %7.1f us  %5.1f us  %7.1f us  %6.1f us %5.1f us  %5.2f   (%.1f us, %.1f us; %.1f us, %.1f us)\n",
                    i + 1, s.wallUs, s.cpuUs, s.otherUs, c.wallUs, c.cpuUs, c.otherUs, ratios.back(), h.wallUs, h.cpuUs,
                    m.wallUs, m.cpuUs);
    }
    std::printf("median %8.1f us  %7.1f us            %7.1f us  %6.1f us           %5.2f   (%.1f us; %.1f us)\n",
                median(senderWall), median(senderCpu), median(curlWall), median(curlCpu), median(ratios), median(clientWall),
                median(multiWall));
    std::printf("ratio %.2f (median of the rounds' ratios of sender to curl wall time per request)\n", median(ratios));
    std::printf("curl multi alone %.2f (median of the rounds' ratios of the bare multi loop to the easy handle)\n",
                median(multiRatios));
    pelix::bench::reportPair("bench_postutil_vs_curl", std::to_string(n) + " sequential requests through the sender",
                             "one bare libcurl handle making and sending the same envelopes", ratios, median(senderWall) / 1e3,
                             median(curlWall) / 1e3, "ms wall per request");
    for (int d : depths) {
        // Enough requests a turn that most of a turn runs with all of them in flight.
        const int many = std::max(n, 8 * d * slices);
        std::vector<double> ours, bare, oursCpu, bareCpu, inFlightRatios;
        warm(d);
        std::printf("\n%d rounds of %d requests a side, %d in flight, in %d turns\n", rounds, many, d, slices);
        std::printf("round  sender wall  sender cpu  multi wall  multi cpu   ratio\n");
        for (int i = 0; i < rounds; ++i) {
            Turns sender, multiTurns;
            for (int k = 0; k < slices; ++k) {
                const int part = many / slices + (k < many % slices ? 1 : 0);
                sender.add(senderRound(part, request, d), part);
                multiTurns.add(multi.round(part, envelope, d), part);
            }
            const Round s = sender.perRequest(), m = multiTurns.perRequest();
            ours.push_back(s.wallUs);
            bare.push_back(m.wallUs);
            oursCpu.push_back(s.cpuUs);
            bareCpu.push_back(m.cpuUs);
            inFlightRatios.push_back(s.wallUs / m.wallUs);
            std::printf("%5d  %8.1f us  %7.1f us  %7.1f us  %6.1f us  %5.2f\n", i + 1, s.wallUs, s.cpuUs, m.wallUs, m.cpuUs,
                        inFlightRatios.back());
        }
        std::printf("median %8.1f us  %7.1f us  %7.1f us  %6.1f us  %5.2f (main thread CPU a request, ours over bare: %.2f)\n",
                    median(ours), median(oursCpu), median(bare), median(bareCpu), median(inFlightRatios),
                    median(oursCpu) / median(bareCpu));
        pelix::bench::reportPair("bench_postutil_vs_curl/in_flight_" + std::to_string(d),
                                 std::to_string(many) + " requests through the sender, " + std::to_string(d) + " in flight",
                                 "as many bare libcurl handles on one multi handle making and sending the same envelopes",
                                 inFlightRatios, median(ours) / 1e3, median(bare) / 1e3, "ms wall per request");
    }
    server.stop();
    return 0;
}
