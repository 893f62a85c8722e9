// The first web page after start: a fresh process (its libraries loaded, the
// script engine, fonts and style sheet of the web view made for the first
// time) opens the operator's statement page from a loopback server and draws
// it with its style sheet. Each round starts the program again as a child;
// the figure is the time from starting the child until the page shows, and
// (beside it) from the child's main. The phone's aim: under 150 ms.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "bench/harness/Harness.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/web/WebView.h"
#include "sandbox/StandInServer.h"

using namespace platform;
using Clock = std::chrono::steady_clock;

namespace {

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Loaded : WebViewDelegate {
    bool finished = false;
    void webViewDidFinishLoad(WebView&) override { finished = true; }
};

// One cold start: the page loaded, laid out and drawn until its banner shows
// the style sheet's colour. Prints the time from main.
int child(const std::string& url, Clock::time_point start) {
    RunLoop::main();
    auto view = std::make_shared<WebView>(Rect(0, 0, 320, 504));
    auto loaded = std::make_shared<Loaded>();
    view->setDelegate(loaded);
    view->loadRequest(URLRequest::requestWithURL(url));
    const double asked = millisecondsSince(start);
    double finished = -1;
    std::uint64_t drawn = 0;
    auto styled = [&] {
        if (!loaded->finished) return false;
        if (finished < 0) finished = millisecondsSince(start);
        view->layoutIfNeeded();
        // As the screen, which draws the page again only when it has changed.
        if (view->engine()->layoutCount() == drawn) return false;
        drawn = view->engine()->layoutCount();
        const Color banner = view->snapshotImage(2)->colorAtPixel(4, 4);
        return std::abs(banner.blue - 0xb8 / 255.0) < 0.02 && std::abs(banner.green - 0x5e / 255.0) < 0.02;
    };
    const auto limit = Clock::now() + std::chrono::seconds(10);
    while (!styled()) {
        if (Clock::now() > limit) {
            std::cerr << "the page did not show within 10 s\n";
            return 1;
        }
        RunLoop::main().runFor(std::chrono::milliseconds(1));
    }
    std::printf("shown\t%.3f\t%.3f\t%.3f\n", millisecondsSince(start), asked, finished);
    std::fflush(stdout);
    return 0;
}

std::string fileText(const std::filesystem::path& path) {
    auto bytes = Files::read(path);
    if (!bytes) {
        std::cerr << "cannot read " << path << "\n";
        std::exit(1);
    }
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = Clock::now();
    pelix::bench::Options options(argc, argv,
                                  {{"rounds", "10", "cold starts to measure"},
                                   {"child", "", "internal: be one cold start, loading this address"}},
                                  "The first web page after start, in a fresh process each round.");
    pelix::bench::Scratch scratch;
    if (!options.text("child").empty()) return child(options.text("child"), start);

    const std::filesystem::path web = PELIX_BENCH_WEB_FIXTURES;
    sandbox::StandInServer::Options serverOptions;
    serverOptions.scheme = sandbox::StandInServer::Scheme::Http;
    sandbox::StandInServer server(serverOptions);
    auto reply = [&](const std::string& path, const std::filesystem::path& file, const char* type) {
        sandbox::Reply r;
        r.body = fileText(file);
        r.contentType = type;
        server.reply("GET", path, r);
    };
    reply("/app/ios_statement.html", web / "pages" / "statement.html", "text/html; charset=utf-8");
    reply("/static/operator.css", web / "static" / "operator.css", "text/css; charset=utf-8");
    reply("/static/logo.png", web / "static" / "logo.png", "image/png");
    server.start();

    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return 1;
    self[length] = 0;
    const std::string command = std::string(self) + " --child=" + server.url("/app/ios_statement.html");

    // The children's processor time: what a round costs whatever else the machine runs.
    auto childrenCpu = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    };
    std::vector<double> fromStart, fromMain, cpu;
    const long long rounds = options.integer("rounds");
    for (long long round = 0; round < rounds; ++round) {
        const auto spawned = Clock::now();
        const double cpuBefore = childrenCpu();
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return 1;
        char line[256];
        double shown = -1, main = -1, asked = -1, finished = -1;
        while (std::fgets(line, sizeof line, pipe))
            if (std::sscanf(line, "shown\t%lf\t%lf\t%lf", &main, &asked, &finished) == 3) shown = millisecondsSince(spawned);
        if (pclose(pipe) != 0 || shown < 0) {
            std::cerr << "round " << round + 1 << ": the child failed\n";
            return 1;
        }
        fromStart.push_back(shown);
        fromMain.push_back(main);
        cpu.push_back(childrenCpu() - cpuBefore);
        std::printf("round %lld: shown %.1f ms after start (%.1f ms after main: the page asked for at %.1f, loaded and run at %.1f; %.1f ms of processor time)\n",
                    round + 1, shown, main, asked, finished, cpu.back());
    }
    const double median = pelix::bench::median(fromStart);
    std::printf("first page after start: median %.1f ms after start (%.1f ms after main, %.1f ms of processor time) over %lld rounds; aim 150 ms: %s\n",
                median, pelix::bench::median(fromMain), pelix::bench::median(cpu), rounds, median < 150 ? "met" : "missed");
    server.stop();
    return 0;
}
