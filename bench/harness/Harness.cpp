/*
 * Times each registered pair of benchmarks against each other in alternating rounds, prints one
 * result line per pair, then runs the benchmarks that belong to no pair. Pairs and their bodies
 * sit in two function-local lists filled by registerPair, and run walks both by the same index.
 * For each pair, run builds two Side objects that call Google Benchmark by name and read the
 * timing back through a Collector. The process works inside a Scratch folder, which must exist
 * before any benchmark or start hook writes files. Options parses what Google Benchmark leaves in
 * argv, so it has to come after benchmark::Initialize.
 */
#include "bench/harness/Harness.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <benchmark/benchmark.h>

namespace fs = std::filesystem;

namespace pelix::bench {

namespace {

// Built at the first call, so a pair can be registered from a static initialiser in another source
// file, whatever order those run in.
std::vector<Pair>& registry() {
    static std::vector<Pair> all;
    return all;
}

// The two sides' benchmarks of each pair, in the registry's order.
std::vector<std::pair<Body, Body>>& bodies() {
    static std::vector<std::pair<Body, Body>> all;
    return all;
}

// The folder of the program's Scratch, for the exit handler.
std::string& scratchPath() {
    static std::string path;
    return path;
}

// Leaves the path in place so that a second call can sweep again; the error code overload keeps a
// failed removal from throwing in a destructor or exit handler.
void removeScratch() {
    std::string& path = scratchPath();
    if (path.empty()) return;
    std::error_code ec;
    fs::remove_all(path, ec);
}

// Again at exit: what static objects save as they go (a cookie jar, say) goes too.
void removeScratchAtExit() {
    removeScratch();
    scratchPath().clear();
}

// Collects the timed runs of one call of RunSpecifiedBenchmarks.
class Collector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        // Aggregate rows such as mean and median, which repetitions add, are dropped here, leaving
        // measured runs.
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration) got.push_back(run);
    }
    std::vector<Run> got;
};

// One side of a pair across its rounds: run by name, or, once the first round
// has counted its iterations, as a copy of it registered with that count.
class Side {
public:
    Side(std::string name, Body body) : name_(std::move(name)), body_(std::move(body)) {}

    // Seconds per iteration, or NaN.
    double time(Measure measure) {
        const std::string& name = fixed_.empty() ? name_ : fixed_;
        Collector collector;
        // The anchors keep BM_A from also running BM_AB, while the optional tail admits the
        // suffixes Google Benchmark appends, as in BM_A/8 or BM_A/real_time.
        benchmark::RunSpecifiedBenchmarks(&collector, "^" + name + "(/.*)?$");
        if (collector.got.empty()) {
            std::fprintf(stderr, "bench: no benchmark named %s\n", name.c_str());
            return NAN;
        }
        // A benchmark registered with several arguments yields several runs; the first one stands
        // for the side.
        const auto& run = collector.got.front();
        if (run.error_occurred) {
            std::fprintf(stderr, "bench: %s failed: %s\n", name.c_str(), run.error_message.c_str());
            return NAN;
        }
        if (fixed_.empty()) fix(run);
        // The adjusted time is per iteration in the run's own unit, so dividing by that unit's
        // multiplier gives seconds: 16 ms / 1000 = 0.016.
        const double t = measure == Measure::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
        return t / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

private:
    // Only a count Google Benchmark found (none given, no arguments, no manual time) is fixed.
    void fix(const benchmark::BenchmarkReporter::Run& run) {
        const auto& named = run.run_name;
        if (!body_ || !named.iterations.empty() || !named.args.empty() || !named.repetitions.empty() ||
            !named.threads.empty() || named.time_type == "manual_time" || run.iterations < 1)
            return;
        // The slash keeps the copy under the original's name, so the pattern in run that excludes
        // paired benchmarks excludes the copy too.
        fixed_ = name_ + "/pelix-fixed-iterations";
        // With the count given, later rounds skip the search for an iteration count and do the
        // same amount of work as the first.
        auto* copy = benchmark::RegisterBenchmark(fixed_.c_str(), body_)->Iterations(run.iterations)->Unit(run.time_unit);
        if (named.time_type == "real_time") copy->UseRealTime();
    }

    std::string name_, fixed_;
    Body body_;
};

// The result line is split by tabs and ended by a newline, so either one inside a text would shift
// or break its fields.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\t' || c == '\n' ? ' ' : c;
    return out;
}

}  // namespace

// Both lists must grow together, since run looks up a pair's bodies by the pair's index. Returning
// a value lets an initialiser make the call.
int registerPair(Pair pair, Body ours, Body raw) {
    registry().push_back(std::move(pair));
    bodies().emplace_back(std::move(ours), std::move(raw));
    return int(registry().size());
}

const std::vector<Pair>& pairs() { return registry(); }

Scratch::Scratch(bool inMemory) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    if (inMemory && ::access("/dev/shm", W_OK) == 0) base = "/dev/shm";
    std::string pattern = (base / "pelix-bench-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data())) {
        std::perror("bench: scratch folder");
        std::exit(2);
    }
    path_ = pattern;
    ::setenv("PELIX_HOME", path_.c_str(), 1);
    // Folders a benchmark makes under the temporary folder go inside this one.
    fs::create_directories(path_ + "/tmp", ec);
    ::setenv("TMPDIR", (path_ + "/tmp").c_str(), 1);
    // This call also constructs the static string before the handler is registered. Exit runs
    // handlers and static destructors in reverse order, so the string is still alive when the
    // handler reads it, and statics built after the registration have already written their last
    // files.
    scratchPath() = path_;
    static const bool registered = [] { return std::atexit(removeScratchAtExit) == 0; }();
    (void)registered;
}

Scratch::~Scratch() { removeScratch(); }

// Defaults go in first and arguments overwrite them, so the last of a repeated option wins. Help
// is acted on after the loop, which means a bad argument is refused before help is printed.
Options::Options(int argc, char** argv, std::vector<Spec> specs, std::string about)
    : program_(argc > 0 ? fs::path(argv[0]).filename().string() : "bench"), about_(std::move(about)),
      specs_(std::move(specs)) {
    specs_.push_back({"help", "false", "print the options and stop"});
    for (const auto& spec : specs_) values_[spec.name] = spec.fallback;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word.rfind("--", 0) != 0 || word.size() == 2) refuse("unexpected argument '" + word + "'");
        std::string name = word.substr(2), value;
        bool hasValue = false;
        // Splits at the first equals sign: --pair=a=b gives the name pair and the value a=b.
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            hasValue = true;
        }
        auto spec = std::find_if(specs_.begin(), specs_.end(), [&](const Spec& s) { return s.name == name; });
        if (spec == specs_.end()) refuse("unknown option '--" + name + "'");
        // An option counts as boolean when its default is the text true or false; there is no
        // separate type field.
        const bool boolean = spec->fallback == "false" || spec->fallback == "true";
        // A bare boolean means true and does not consume the next word, so turning one off takes
        // the form --name=false. Other options take the next word whatever it looks like.
        if (!hasValue) {
            if (boolean) {
                value = "true";
            } else if (i + 1 < argc) {
                value = argv[++i];
            } else {
                refuse("option '--" + name + "' needs a value");
            }
        }
        if (boolean && value != "true" && value != "false") refuse("option '--" + name + "' is true or false");
        values_[name] = value;
    }
    if (flag("help")) {
        usage(program_, specs_, about_);
        std::exit(0);
    }
}

void Options::usage(const std::string& program, const std::vector<Spec>& specs, const std::string& about) {
    std::printf("usage: %s [options]\n", fs::path(program).filename().c_str());
    if (!about.empty()) std::printf("%s\n", about.c_str());
    for (const auto& spec : specs) {
        const std::string fallback = spec.fallback.empty() ? "" : " (default " + spec.fallback + ")";
        std::printf("  --%-20s %s%s\n", spec.name.c_str(), spec.help.c_str(), fallback.c_str());
    }
}

// Throws std::out_of_range for a name that was not among the specs.
const std::string& Options::text(const std::string& name) const { return values_.at(name); }

long long Options::integer(const std::string& name, long long least) const {
    const std::string& value = text(name);
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure. The end pointer catches trailing text such as 5x.
    errno = 0;
    const long long n = std::strtoll(value.c_str(), &end, 10);
    if (value.empty() || *end || errno || n < least)
        refuse("option '--" + name + "' wants a whole number of at least " + std::to_string(least) + ", not '" +
               value + "'");
    return n;
}

bool Options::flag(const std::string& name) const { return text(name) == "true"; }

// Ends the process with status 2 and does not return; the parser relies on that when it uses the
// found spec right after the check.
void Options::refuse(const std::string& why) const {
    std::fprintf(stderr, "%s: %s\nusage: %s [options]; --help lists them\n", program_.c_str(), why.c_str(),
                 program_.c_str());
    std::exit(2);
}

// NaN marks a failed round and would break the ordering std::sort needs, so it is removed first.
// {3, NaN, 1, 2} gives 2, {4, 1, 2, 3} gives 2.5, and a list with nothing left gives NaN.
double median(std::vector<double> values) {
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return std::isnan(v); }), values.end());
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The ratio printed is the median of the per-round ratios, not the quotient of the two medians.
// Ratios 1.2, 0.9 and 1.1 print 1.100 there and 1.200,0.900,1.100 in the last field.
void reportPair(const std::string& name, const std::string& what, const std::string& comparedWith,
                const std::vector<double>& ratios, double oursMedian, double rawMedian, const std::string& unit) {
    std::string each;
    for (double r : ratios) {
        char cell[32];
        std::snprintf(cell, sizeof cell, "%s%.3f", each.empty() ? "" : ",", r);
        each += cell;
    }
    std::printf("pair\t%s\t%s\t%s\t%.3f\t%.4g\t%.4g\t%s\t%s\n", escaped(name).c_str(), escaped(what).c_str(),
                escaped(comparedWith).c_str(), median(ratios), oursMedian, rawMedian, unit.c_str(), each.c_str());
    std::fflush(stdout);
}

int run(int argc, char** argv, const std::function<void()>& atStart, const std::function<void()>& atEnd) {
    // std::all_of is true for an empty list, hence the explicit check: a program without pairs
    // keeps its scratch folder off the memory file system.
    const bool cpuOnly = !pairs().empty() && std::all_of(pairs().begin(), pairs().end(),
                                                         [](const Pair& p) { return p.measure == Measure::Cpu; });
    // Removed when run returns, after atEnd. Paths that leave through std::exit skip this
    // destructor, and the exit handler cleans up for them.
    Scratch scratch(cpuOnly);
    const std::vector<Options::Spec> ours = {
        {"rounds", "5", "alternating rounds of each pair"},
        {"pairs-only", "false", "run only the pairs"},
        {"no-pairs", "false", "run only the benchmarks that are in no pair"},
        {"pair", "", "run only the pairs whose benchmark name contains this text"}};
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help") {
            Options::usage(argv[0], ours, "");
            std::printf("\nand Google Benchmark's own options (its filter applies to the benchmarks in no pair):\n");
            break;  // Google Benchmark prints its own and ends the program
        }
    benchmark::Initialize(&argc, argv);
    // What Google Benchmark did not take must be ours.
    Options options(argc, argv, ours);
    const int rounds = int(options.integer("rounds"));
    const std::string only = options.text("pair");
    if (atStart) atStart();

    int status = 0;
    std::vector<std::string> paired;
    for (std::size_t p = 0; p < pairs().size(); ++p) {
        const Pair& pair = pairs()[p];
        // Names are noted before the skip below, so a pair left out by --no-pairs does not
        // reappear among the unpaired benchmarks.
        paired.push_back(pair.ours);
        paired.push_back(pair.raw);
        if (options.flag("no-pairs") || (!only.empty() && pair.ours.find(only) == std::string::npos)) continue;
        // Both sides live for all rounds of the pair, which is how the iteration count found in
        // the first round carries over.
        Side oursSide(pair.ours, bodies()[p].first), rawSide(pair.raw, bodies()[p].second);
        std::vector<double> ours, raw, ratios;
        for (int i = 0; i < rounds; ++i) {
            // The order swaps every round, so neither side always runs warm after the other.
            double a, b;
            if (i % 2 == 0) {
                a = oursSide.time(pair.measure);
                b = rawSide.time(pair.measure);
            } else {
                b = rawSide.time(pair.measure);
                a = oursSide.time(pair.measure);
            }
            ours.push_back(a);
            raw.push_back(b);
            // Each ratio compares two timings from the same round, so slow drift of the machine
            // largely cancels: 12 ms against 8 ms gives 1.5. If either side failed, the ratio is
            // NaN.
            ratios.push_back(a / b);
            std::fprintf(stderr, "%s: round %d of %d: %.4g ms against %.4g ms, %.2f\n", pair.ours.c_str(), i + 1, rounds,
                         a * 1e3, b * 1e3, a / b);
        }
        // The median ignores failed rounds, so the exit status turns to 1 when no round of the
        // pair gave a ratio.
        if (std::isnan(median(ratios))) status = 1;
        reportPair(pair.ours, pair.what, pair.comparedWith, ratios, median(ours) * 1e3, median(raw) * 1e3,
                   pair.measure == Measure::Cpu ? "ms cpu" : "ms wall");
    }
    if (!options.flag("pairs-only") && only.empty()) {
        std::string filter = benchmark::GetBenchmarkFilter();
        if ((filter.empty() || filter == "." || filter == "all") && !paired.empty()) {
            // A leading minus makes Google Benchmark run what does not match: -^(BM_A|BM_B)(/.*)?$
            // leaves out both names and their variants.
            filter = "-^(";
            for (std::size_t i = 0; i < paired.size(); ++i) filter += (i ? "|" : "") + paired[i];
            filter += ")(/.*)?$";
        }
        benchmark::RunSpecifiedBenchmarks(filter);
    }
    benchmark::Shutdown();
    // Called while the scratch folder still exists, so whatever the hook tears down can still save
    // its files there.
    if (atEnd) atEnd();
    return status;
}

}  // namespace pelix::bench
