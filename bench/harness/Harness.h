// What every benchmark program shares: named options that refuse unknown
// ones, a scratch home removed at exit, and paired benchmarks (ours against
// the raw library doing the same work) run in alternating rounds.
//
// A Google Benchmark program declares its pairs and ends with PELIX_BENCH_MAIN():
//
//   PELIX_BENCH_PAIR(BM_StoreRead, BM_RawSelect, "1,000 reads of a saved user", "raw SQLiteCpp");
//   PELIX_BENCH_MAIN();
//
// A program with its own rounds parses Options, keeps a Scratch and ends with
// reportPair(); scripts/bench reads the "pair" lines every program prints.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace benchmark {
class State;
}

namespace pelix::bench {

// Which time a pair compares: the benchmark thread's CPU time suits work done
// on that thread; wall time suits work spread over threads, sockets or disks.
enum class Measure { Cpu, Wall };

struct Pair {
    std::string ours, raw, what, comparedWith;
    Measure measure = Measure::Cpu;
};

// A side's benchmark itself, beside its name: given it, the rounds after the
// first run that side as many iterations as the first round's timed run took,
// instead of finding the count again (Google Benchmark's trial runs, each
// thrown away, were a third of a round). Sides with a fixed count or a time
// of their own (UseManualTime) run by name every round.
using Body = std::function<void(benchmark::State&)>;

int registerPair(Pair pair, Body ours = {}, Body raw = {});
const std::vector<Pair>& pairs();

// A fresh folder under the system's temporary folder that becomes PELIX_HOME
// and TMPDIR for the program (so what a benchmark writes lands inside it);
// removed with everything in it when it goes and again when the program ends
// (normally or by exit()), after what static objects save as they go.
// `inMemory`: under /dev/shm where it can be written, for programs whose pairs
// all compare CPU time: there a file rewritten each iteration, or a commit's
// sync, costs the same work and no wait for a busy disk (a run of 5 s took 20).
class Scratch {
public:
    explicit Scratch(bool inMemory = false);
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Named options, `--name=value` or `--name value`; `--help` prints them. An
// unknown option or a bad number prints the usage and ends the program (status 2).
class Options {
public:
    struct Spec {
        std::string name, fallback, help;
    };
    Options(int argc, char** argv, std::vector<Spec> specs, std::string about = "");

    const std::string& text(const std::string& name) const;
    long long integer(const std::string& name, long long least = 1) const;
    bool flag(const std::string& name) const;
    static void usage(const std::string& program, const std::vector<Spec>& specs, const std::string& about);

private:
    [[noreturn]] void refuse(const std::string& why) const;
    std::string program_, about_;
    std::vector<Spec> specs_;
    std::map<std::string, std::string> values_;
};

double median(std::vector<double> values);

// Prints the machine-readable line scripts/bench collects: the median of the
// rounds' ratios of our time to the raw side's (above 1 means ours is slower).
void reportPair(const std::string& name, const std::string& what, const std::string& comparedWith,
                const std::vector<double>& ratios, double oursMedian, double rawMedian, const std::string& unit);

// The main of a Google Benchmark program: the pairs in alternating rounds,
// then (unless --pairs-only) every other benchmark once. `atStart` runs once the
// options are read (before any benchmark), `atEnd` after the last one.
int run(int argc, char** argv, const std::function<void()>& atStart = {}, const std::function<void()>& atEnd = {});

}  // namespace pelix::bench

#define PELIX_BENCH_CAT_(a, b) a##b
#define PELIX_BENCH_CAT(a, b) PELIX_BENCH_CAT_(a, b)
#define PELIX_BENCH_PAIR(ours, raw, ...)                                                             \
    static const int PELIX_BENCH_CAT(pelixBenchPair, __COUNTER__) [[maybe_unused]] =               \
        ::pelix::bench::registerPair(::pelix::bench::Pair{#ours, #raw, __VA_ARGS__}, ours, raw)
#define PELIX_BENCH_MAIN() \
    int main(int argc, char** argv) { return ::pelix::bench::run(argc, argv); }
