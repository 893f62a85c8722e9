// The real pelix against its sandbox, driven through the phone's commands on
// standard input: the resident memory at the first screen and signed in, of
// ten tours of the five tabs (after each tour, with what each of pelix's
// memory caches holds, and the growth from the second to the last), of ten
// such tours that scroll each tab's lists down, and of twenty
// scan-to-pay payments on the merchant tab (each opens and closes three web
// pages), of twelve walks through the growth game's shop, of twenty walks
// through the game's pages and of twenty downloads from the cloud album (each
// walk's time, the last against the first: a step that grows slower with use),
// and the share
// of a core the game tab takes while it is shown and nothing is tapped: on a
// first start (the guide over the garden in the sandbox's snow), after the
// guide (the garden itself in its snow), and over a still garden (the guide
// done, no weather effect, no pests, birds or ticker).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/harness/Harness.h"
#include "platform/foundation/Value.h"

namespace {

using Clock = std::chrono::steady_clock;

// pelix under scripts/with-sandbox in a process group of its own; each
// command is followed by an echo whose line ends that command's output.
class Phone {
public:
    // msgportFixtures: the message port's fixtures folder, else the sandbox's own.
    explicit Phone(const std::string& msgportFixtures = "") {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe");
        // Every stand-in on a free port: other programs on the machine hold the usual ones.
        ::setenv("PELIX_SANDBOX_FREE_PORTS", "1", 1);
        // A home of its own: each phone starts as a first start.
        static int phones = 0;
        const char* tmp = std::getenv("TMPDIR");
        const std::string home = std::string(tmp ? tmp : "/tmp") + "/home-" + std::to_string(++phones);
        std::filesystem::create_directories(home);
        ::setenv("PELIX_HOME", home.c_str(), 1);
        if (msgportFixtures.empty()) ::unsetenv("PELIX_SANDBOX_FIXTURES");
        else ::setenv("PELIX_SANDBOX_FIXTURES", msgportFixtures.c_str(), 1);
        child_ = ::fork();
        if (child_ < 0) throw std::runtime_error("fork");
        if (child_ == 0) {
            ::setpgid(0, 0);
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            const int log = ::open(logPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (log >= 0) ::dup2(log, 2);
            for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
            const std::string script = PELIX_SOURCE_DIR "/scripts/with-sandbox";
            const std::string pelix = PELIX_BUILD_DIR "/tools/pelix/pelix";
            ::execl(script.c_str(), script.c_str(), PELIX_BUILD_DIR, pelix.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::setpgid(child_, child_);
        ::close(in[0]);
        ::close(out[1]);
        toPhone_ = in[1];
        fromPhone_ = out[0];
        ::signal(SIGPIPE, SIG_IGN);
    }
    ~Phone() {
        if (toPhone_ >= 0) {
            const char quit[] = "quit\n";
            [[maybe_unused]] auto n = ::write(toPhone_, quit, sizeof quit - 1);
            ::close(toPhone_);
        }
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        int status = 0;
        while (::waitpid(child_, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                ::kill(-child_, SIGTERM);
                ::waitpid(child_, &status, 0);
                break;
            }
            ::usleep(20000);
        }
        ::close(fromPhone_);
    }

    // pelix's log (and the sandbox's), in the scratch folder.
    static std::string logPath() {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp ? tmp : "/tmp") + "/pelix-session.log";
    }

    // The last lines of the log, for a failure.
    static std::string logTail(std::size_t lines = 20) {
        std::ifstream in(logPath());
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);) all.push_back(line.substr(0, 300));
        std::string tail;
        for (std::size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) tail += all[i] + "\n";
        return tail;
    }

    // Runs a command and returns what it printed; its error lines (or the
    // phone ending, or 90 s without its end) throw.
    std::vector<std::string> run(const std::string& command) {
        const std::string mark = "@bench " + std::to_string(++sequence_);
        const std::string text = command + "\necho " + mark + "\n";
        if (::write(toPhone_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            throw std::runtime_error("the phone ended before \"" + command + "\"");
        const auto deadline = Clock::now() + std::chrono::seconds(90);
        std::string errors;
        std::vector<std::string> printed;
        for (;;) {
            std::string line;
            if (!readLine(line, deadline)) throw std::runtime_error("the phone did not finish \"" + command + "\"");
            if (line == mark) break;
            if (line.rfind("error: ", 0) == 0) errors += line.substr(7) + "; ";
            else printed.push_back(line);
        }
        if (!errors.empty()) throw std::runtime_error("\"" + command + "\": " + errors);
        return printed;
    }

    // pelix itself: with-sandbox's child of that name.
    int pid() {
        if (pid_ > 0) return pid_;
        std::ifstream children("/proc/" + std::to_string(child_) + "/task/" + std::to_string(child_) + "/children");
        int candidate;
        while (children >> candidate) {
            std::ifstream comm("/proc/" + std::to_string(candidate) + "/comm");
            std::string name;
            if (comm >> name && name == "pelix") return pid_ = candidate;
        }
        throw std::runtime_error("pelix is not running");
    }

    double residentMB() { return statusMB("VmRSS:"); }
    int threads() { return static_cast<int>(status("Threads:")); }
    int descriptors() {
        const auto fds = std::filesystem::directory_iterator("/proc/" + std::to_string(pid()) + "/fd");
        return static_cast<int>(std::distance(begin(fds), end(fds)));
    }
    // What of it is the program's own (heap, stacks, pixels), not mapped from files.
    double anonymousMB() { return statusMB("RssAnon:"); }
    // What the kernel moved out to swap: on a machine short of memory, resident
    // memory falls while the program's own does not.
    double swappedMB() { return statusMB("VmSwap:"); }

    // User and system CPU of pelix, all its threads, in seconds.
    double cpuSeconds() {
        std::ifstream stat("/proc/" + std::to_string(pid()) + "/stat");
        std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        std::istringstream rest(all.substr(all.rfind(')') + 2));
        std::string field;
        for (int i = 3; i < 14; ++i) rest >> field;  // up to utime, the 14th field
        double utime = 0, stime = 0;
        rest >> utime >> stime;
        return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }

private:
    double statusMB(const std::string& field) { return static_cast<double>(status(field)) / 1024.0; }
    // A number of pelix's /proc status: kB for the memory fields.
    long status(const std::string& field) {
        std::ifstream status("/proc/" + std::to_string(pid()) + "/status");
        std::string key;
        long value = 0;
        while (status >> key)
            if (key == field && status >> value) return value;
        throw std::runtime_error("no " + field + " for pelix");
    }

    bool readLine(std::string& line, Clock::time_point deadline) {
        for (;;) {
            const auto end = buffer_.find('\n');
            if (end != std::string::npos) {
                line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return false;
            pollfd p{fromPhone_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
            char chunk[4096];
            const ssize_t n = ::read(fromPhone_, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    pid_t child_ = -1;
    int pid_ = -1;
    int toPhone_ = -1, fromPhone_ = -1;
    unsigned sequence_ = 0;
    std::string buffer_;
};

void signIn(Phone& phone) {
    for (const char* step : {"waitfor 立即体验", "tap 立即体验", "tap 手机号", "type 13800000000", "tap 密码", "type 123456",
                             "tap 获取验证码", "waitfor 验证码已发送", "tap 验证码", "type 1234", "tap 登录",
                             "waitfor 您好，13800000000"})
        phone.run(step);
}

// Each tab with what it loads, and the screens the mine tab opens: its
// messages, the settings' About and the statement's two web pages.
const char* const kTour[] = {
    "tab 2", "expect 水费", "pause 1", "tap 更多", "title 添加功能", "back",
    "tab 3", "waitfor Lv:12", "pause 1",
    "tab 4", "waitfor 摇一摇", "pause 1",
    "tab 5", "tap 我的消息", "title 消息中心", "back", "tap 设置", "tap 关于", "tap 特别声明",
    "waitfor 本客户端由Dovra科斯塔尔分公司提供", "tap 隐私政策", "waitfor 我们收集的信息", "pause 1", "back", "title 特别声明", "back", "back", "back",
    "title 我的",
    "tab 1", "expect 话费余额", "idle", "pause 1",
};

// Runs `body` once a round; a failure skips the benchmark with pelix's last log lines.
template <class Body>
void eachRound(benchmark::State& state, Body body) {
    for (auto _ : state) {
        try {
            body();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\nthe end of pelix's log:\n%s", e.what(), Phone::logTail().c_str());
            state.SkipWithError(e.what());
            return;
        }
    }
}

// What each memory cache of pelix holds, in MB by name ("heap" for the C
// library's heap in use), from its "caches" command.
std::vector<std::pair<std::string, double>> cachesMB(Phone& phone) {
    std::vector<std::pair<std::string, double>> caches;
    for (const std::string& line : phone.run("caches")) {
        double bytes = 0;
        if (line.rfind("cache ", 0) == 0) {
            const auto colon = line.find(": ");
            if (colon == std::string::npos) continue;
            bytes = std::strtod(line.c_str() + colon + 2, nullptr);
            caches.emplace_back(line.substr(6, colon - 6), bytes / (1 << 20));
        } else if (line.rfind("heap: ", 0) == 0) {
            bytes = std::strtod(line.c_str() + 6, nullptr);
            caches.emplace_back("heap", bytes / (1 << 20));
        }
    }
    return caches;
}

// A counter's name for a cache's: words joined by underscores.
std::string counterName(std::string name) {
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

// Ten tours of `tour`: the resident memory after each, and the growth from
// the second to the last and over the last three (flat once every cache has
// filled to its bound), with what each cache holds after each tour (a
// counter for each cache after the first tour and after the last).
template <std::size_t N>
void tenTours(benchmark::State& state, const char* const (&tour)[N], const char* what) {
    eachRound(state, [&] {
        Phone phone;
        signIn(phone);
        const double signedIn = phone.residentMB();
        std::vector<double> after;
        double swapped = 0;
        for (int round = 1; round <= 10; ++round) {
            for (const char* step : tour) phone.run(step);
            after.push_back(phone.residentMB());
            swapped = phone.swappedMB();
            std::string held;
            const auto caches = cachesMB(phone);
            for (const auto& [name, mb] : caches) {
                char part[96];
                std::snprintf(part, sizeof part, ", %s %.1f", name.c_str(), mb);
                held += part;
                if (round == 1) state.counters["tour1_" + counterName(name) + "_MB"] = mb;
                if (round == 10) state.counters["tour10_" + counterName(name) + "_MB"] = mb;
            }
            std::fprintf(stderr, "%s %d: %.1f MB resident (%.1f anonymous), %.1f MB swapped; caches in MB%s\n", what,
                         round, after.back(), phone.anonymousMB(), swapped, held.c_str());
        }
        state.counters["tour10_swapped_MB"] = swapped;
        state.counters["signed_in_MB"] = signedIn;
        state.counters["tour1_MB"] = after.front();
        state.counters["tour2_MB"] = after[1];
        state.counters["tour7_MB"] = after[6];
        state.counters["tour10_MB"] = after.back();
        state.counters["growth_2_to_10_pct"] = (after.back() / after[1] - 1) * 100;
        state.counters["growth_7_to_10_pct"] = (after.back() / after[6] - 1) * 100;
    });
}

void BM_TenTabTours(benchmark::State& state) { tenTours(state, kTour, "tour"); }

// Resident memory at the first screen (the start page, four seconds after it
// shows: the launch's throw-away web view has gone) and once signed in, each
// against a ceiling that a change loading what waits for later would cross.
void BM_StartUpMemory(benchmark::State& state) {
    constexpr double kFirstScreenCeilingMB = 100, kSignedInCeilingMB = 115;
    eachRound(state, [&] {
        Phone phone;
        phone.run("waitfor 立即体验");
        phone.run("pause 4");
        const double first = phone.residentMB();
        state.counters["first_screen_MB"] = first;
        state.counters["first_screen_anonymous_MB"] = phone.anonymousMB();
        signIn(phone);
        phone.run("pause 3");
        const double signedIn = phone.residentMB();
        state.counters["signed_in_MB"] = signedIn;
        state.counters["signed_in_anonymous_MB"] = phone.anonymousMB();
        std::fprintf(stderr, "start-up: %.1f MB resident at the first screen, %.1f MB signed in\n", first, signedIn);
        if (first > kFirstScreenCeilingMB || signedIn > kSignedInCeilingMB)
            throw std::runtime_error("start-up memory above its ceiling (" + std::to_string(kFirstScreenCeilingMB) +
                                     " MB at the first screen, " + std::to_string(kSignedInCeilingMB) + " signed in)");
    });
}
BENCHMARK(BM_StartUpMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_TenTabTours)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The five tabs with each one's lists scrolled down, a step every 2.5 s, and
// back up: the pictures of each list's rows come in as they scroll into view
// (the home and game tabs do not scroll; each is shown for a step).
const char* const kScrolledTour[] = {
    "tab 1", "expect 话费余额", "pause 2.5",
    "tab 2", "expect 水费", "pause 2.5", "scroll down", "pause 2.5", "scroll down", "pause 2.5", "scroll down",
    "pause 2.5", "scroll up", "scroll up", "scroll up",
    "tab 3", "waitfor Lv:12", "pause 2.5",
    "tab 4", "waitfor 摇一摇", "pause 2.5", "scroll down", "pause 2.5", "scroll down", "pause 2.5", "scroll down",
    "pause 2.5", "scroll up", "scroll up", "scroll up",
    "tab 5", "title 我的", "pause 2.5", "scroll down", "pause 2.5", "scroll down", "pause 2.5", "scroll up",
    "scroll up",
};

void BM_TenScrolledTabTours(benchmark::State& state) { tenTours(state, kScrolledTour, "scrolled tour"); }
BENCHMARK(BM_TenScrolledTabTours)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Walks `steps` `times` over, with how long each walk took and pelix's
// resident memory, threads and descriptors after it (the first, the second,
// the last, the growth from the second on, and the last walk's time against
// the first's and the second's: a list or a queue that grows with use and is
// walked on every step shows as a later walk slower than the early ones).
template <std::size_t N>
void walkRepeatedly(benchmark::State& state, Phone& phone, const char* const (&steps)[N], int times,
                    const char* what) {
    std::vector<double> after, seconds;
    int threads = 0, descriptors = 0;
    for (int walk = 1; walk <= times; ++walk) {
        const auto start = Clock::now();
        for (const char* step : steps) phone.run(step);
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        after.push_back(phone.residentMB());
        threads = phone.threads();
        descriptors = phone.descriptors();
        if (walk == 1) {
            state.counters["walk1_threads"] = threads;
            state.counters["walk1_descriptors"] = descriptors;
        }
        std::fprintf(stderr, "%s %d: %.2f s, %.1f MB resident, %d threads, %d descriptors\n", what, walk,
                     seconds.back(), after.back(), threads, descriptors);
    }
    const std::string last = std::to_string(times);
    state.counters["walk1_MB"] = after.front();
    state.counters["walk2_MB"] = after[1];
    state.counters["walk" + last + "_MB"] = after.back();
    state.counters["growth_2_to_" + last + "_pct"] = (after.back() / after[1] - 1) * 100;
    state.counters["walk1_s"] = seconds.front();
    state.counters["walk2_s"] = seconds[1];
    state.counters["walk" + last + "_s"] = seconds.back();
    state.counters["time_" + last + "_to_1"] = seconds.back() / seconds.front();
    state.counters["time_" + last + "_to_2"] = seconds.back() / seconds[1];
    state.counters["walk" + last + "_threads"] = threads;
    state.counters["walk" + last + "_descriptors"] = descriptors;
}

// The merchant tab's scan-to-pay: the scanned order's page, its payment and
// the bill it links to, back through the page's history to the payment's
// answer, closed, back to the tab. Each walk opens and closes three web
// pages, whose scripts must give back what they made when their page goes.
const char* const kScanPayment[] = {
    "tab 4", "expect 输入商品名/商户名", "tap 扫一扫", "title 扫码支付", "waitfor 商户：老街牛肉面",
    "expect 12.50元", "tap 确认支付", "waitfor 支付密码应为6位数字", "tap 请输入6位支付密码", "type 123456",
    "tap 支付密码", "tap 确认支付", "waitfor 支付成功", "tap 查看账单记录", "waitfor 鲜果时光", "back",
    "waitfor 支付成功", "tap close", "title 扫码支付", "expect 将二维码放入框内，即可自动扫描", "back", "expect 摇一摇",
};

void BM_TwentyScanPayments(benchmark::State& state) {
    // The camera reads the sandbox's order code (its stand-in's address filled in by with-sandbox).
    ::setenv("PELIX_DEVICE_CAMERA_SCAN_FILE", PELIX_SOURCE_DIR "/tools/pelix/scan-code.txt", 1);
    eachRound(state, [&] {
        Phone phone;
        signIn(phone);
        walkRepeatedly(state, phone, kScanPayment, 20, "scan payment");
    });
    ::unsetenv("PELIX_DEVICE_CAMERA_SCAN_FILE");
}
BENCHMARK(BM_TwentyScanPayments)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The game tab on a first start, its guide tapped through to the garden of `level`.
void passGuide(Phone& phone, const std::string& level) {
    phone.run("tab 3");
    phone.run("waitfor 点击继续");
    for (int step = 0; step < 5; ++step) phone.run("tap 点击继续");
    phone.run("expectnot 点击继续");
    phone.run("waitfor " + level);
}

// The growth game's shop opened from the garden and closed again: its list
// of goods with their pictures and prices, its tabs and its close animation.
const char* const kShopWalk[] = {
    "tap shagnc.png", "waitfor 杀虫剂", "wait 1", "expect 鸟窝", "expect 木栅栏", "tap close", "wait 1", "expectnot 杀虫剂",
};

void BM_TwelveShopWalks(benchmark::State& state) {
    eachRound(state, [&] {
        Phone phone;
        signIn(phone);
        passGuide(phone, "Lv:12");
        walkRepeatedly(state, phone, kShopWalk, 12, "shop walk");
    });
}
BENCHMARK(BM_TwelveShopWalks)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The growth game's wheel page (a web page whose picture is saved with a long
// press, told by a toast), its rule picture and its bird game's notice, each
// opened from the garden and closed again, the toast gone by the end.
const char* const kGameWalk[] = {
    "tap dazhuanpan.png", "title 天天大转盘", "waitfor 每天可免费转动一次，赢取流量币和话费券。", "outline [page",
    "longpress Dovra", "waitfor 图片已保存到相册", "tap close", "waitfor Lv:12",
    "tap sehzhi.png", "waitfor growup_rule.png", "wait 1", "tap close", "wait 1", "expectnot growup_rule.png",
    "tap yuleyuan.png", "waitfor Mervik", "wait 1", "tap close", "wait 1", "expectnot Mervik",
    "wait 4", "expectnot 图片已保存到相册",
};

void BM_TwentyGameWalks(benchmark::State& state) {
    eachRound(state, [&] {
        Phone phone;
        signIn(phone);
        passGuide(phone, "Lv:12");
        walkRepeatedly(state, phone, kGameWalk, 20, "game walk");
    });
}
BENCHMARK(BM_TwentyGameWalks)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The cloud album opened from the mine tab, its first picture downloaded (the
// transfer queue's worker and its status line), and the way back.
const char* const kAlbumDownload[] = {
    "tab 5", "tap 我的空间", "title 我的空间", "tap 云相册", "waitfor lakeside.jpg", "title 云相册", "tap 展开",
    "tap 下载", "waitfor 已添加至下载列表", "waitfor 下载完成(1/1)", "back", "title 我的空间", "back", "title 我的",
    "tab 1", "expect 话费余额",
};

void BM_TwentyAlbumDownloads(benchmark::State& state) {
    eachRound(state, [&] {
        Phone phone;
        signIn(phone);
        walkRepeatedly(state, phone, kAlbumDownload, 20, "album download");
    });
}
BENCHMARK(BM_TwentyAlbumDownloads)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The share of a core pelix takes over ten seconds of real time, nothing tapped.
double idleCoreShare(Phone& phone) {
    phone.run("idle");
    phone.run("pause 2");
    const double before = phone.cpuSeconds();
    const auto start = Clock::now();
    phone.run("pause 10");
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return (phone.cpuSeconds() - before) / wall;
}

// The game tab shown on a first start: the guide over the garden, under the
// sandbox's snow, with pests, birds, the swaying orchid and the ticker.
void BM_GameTabShown(benchmark::State& state) {
    eachRound(state, [&] {
        Phone phone;
        signIn(phone);
        phone.run("tab 3");
        phone.run("waitfor Lv:12");
        state.counters["core_share"] = idleCoreShare(phone);
    });
}
BENCHMARK(BM_GameTabShown)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The game tab with its guide tapped through: the sandbox's own garden as a
// user has it at rest, in its snow, clouds and swaying orchid.
void BM_GameTabAfterGuide(benchmark::State& state) {
    eachRound(state, [&] {
        Phone phone;
        signIn(phone);
        passGuide(phone, "Lv:12");
        state.counters["core_share"] = idleCoreShare(phone);
    });
}
BENCHMARK(BM_GameTabAfterGuide)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// A copy of the message port's fixtures in which the sandbox's own
// subscriber's garden holds still: weather "99" (no effect, a clear sky), a
// level-3 orchid (a picture, not a swaying skeleton), no pests, no goods in
// use (no birds) and no notices (no ticker). What still moves is what every
// garden has: the coin balloon, its knot and the coin bob for ever.
std::string stillGardenFixtures() {
    namespace fs = std::filesystem;
    const char* tmp = std::getenv("TMPDIR");
    const fs::path folder = fs::path(tmp ? tmp : "/tmp") / "still-garden-fixtures";
    fs::remove_all(folder);
    fs::copy(PELIX_SOURCE_DIR "/sandbox/fixtures/msgport", folder, fs::copy_options::recursive);
    auto edit = [&](const char* name, auto change) {
        std::ifstream in(folder / name);
        platform::Value fixture = platform::Value::parse(in);
        change(fixture);
        std::ofstream(folder / name) << fixture.dump(1);
    };
    edit("getWeatherInfo.json", [](platform::Value& v) { v["content"]["itemList"]["day1"]["weather"] = "99"; });
    edit("7.12.1.json", [](platform::Value& v) {
        auto& garden = v["cases"]["13800000000"]["content"];
        garden["level"] = "3";
        garden["nextLevel"] = "4";
        garden["insectNum"] = 0;
    });
    edit("7.7.1.json", [](platform::Value& v) {
        for (auto& item : v["content"]["itemList"]) item["isUsing"] = "0";
    });
    edit("7.4.1.json", [](platform::Value& v) { v["content"]["itemList"] = platform::Value::array(); });
    return folder.string();
}

// The game tab over the still garden, its guide tapped through.
void BM_GameTabStill(benchmark::State& state) {
    eachRound(state, [&] {
        Phone phone(stillGardenFixtures());
        signIn(phone);
        passGuide(phone, "Lv:3");
        phone.run("expect 未获取");
        state.counters["core_share"] = idleCoreShare(phone);
    });
}
BENCHMARK(BM_GameTabStill)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

PELIX_BENCH_MAIN();
