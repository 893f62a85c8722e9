// The contacts-sync client as an address book grows (1,000, 10,000 and 50,000
// contacts): the change list and upload data of a quick sync
// (getNeedQuickSyncContacts, loadContacts), and the write of the server's
// contacts into the address book (writeAddressBook), with the saves it makes,
// and the resident memory the write takes at its peak beside the bare side's
// (BM_WriteServerContactsMemory, a row a size). The write is paired with a bare loop doing
// the same merge (the reply's records found by id through a hash map, a record
// with more numbers than the store takes left out) and the same SQLite writes
// as the store: one row a contact holding the same text (the
// address book's stored form, byte for byte), bound without a copy, committed in
// the same batches, each moving the generation on, through a connection without
// SQLite's own lock and statements prepared once for all rounds (the store keeps
// its own from one save to the next), keeping which server id became which row.
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <string_view>
#include <unordered_map>

#include "bench/harness/Harness.h"
#include "SyncLibary/CVSyncMap.h"
#include "SyncLibary/Common/CVAddrBookObject.h"
#include "SyncLibary/Model/CVSyncResult.h"
#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/foundation/Settings.h"

using namespace platform;

namespace {

const std::vector<std::pair<const char*, int>> kSizes = {{"1k", 1000}, {"10k", 10000}, {"50k", 50000}};

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The process's resident memory and its peak, in megabytes, from /proc/self/status (VmRSS, VmHWM).
std::pair<double, double> residentMegabytes() {
    std::ifstream status("/proc/self/status");
    double now = NAN, peak = NAN;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) now = std::stod(line.substr(6)) / 1024.0;
        if (line.rfind("VmHWM:", 0) == 0) peak = std::stod(line.substr(6)) / 1024.0;
    }
    return {now, peak};
}

// The resident peak of what `work` does, above what the process held as it began (`before`): the
// heap's free room is given back to the system first and the peak set to the present (clear_refs).
// NAN where the system refuses to reset the peak.
template <class Work>
double residentPeakOf(Work&& work, double* before = nullptr) {
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const auto [now, peakNow] = residentMegabytes();
    if (before) *before = now;
    if (!(peakNow < now + 1)) return NAN;  // the peak was not reset
    work();
    return residentMegabytes().second - now;
}

void useScratchHome() {
    static bool done = false;
    if (done) return;
    done = true;
    auto home = std::filesystem::temp_directory_path() / ("pelix-bench-sync-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    ::setenv("PELIX_HOME", home.c_str(), 1);
    Settings::shared().set("device.contacts_authorization", "authorized");
    ABAddressBook::setAuthorizationStatus(kABAuthorizationStatusAuthorized);
}

// One large request: the allocator first consolidates the small chunks freed
// since its last one. Made before each timed round, so that a round does not
// pay for what the set-up before it freed.
void consolidateFreedChunks() {
    void* volatile large = std::malloc(64 * 1024);  // under the allocator's mmap threshold: from the heap
    std::free(large);
}

// Empties the address book. The store's snapshot of the people removed is let
// go here, by reading the empty book: else the timed write that follows frees
// every old contact, parsed, in its first read of the book.
void wipe() {
    {
        auto book = ABAddressBook::createWithOptions();
        for (const auto& person : book->copyArrayOfAllPeople()) book->removeRecord(person);
        book->save();
    }
    ABAddressBook::createWithOptions()->getPersonCount();
    consolidateFreedChunks();
}

Value record(int i) {
    return {{"given_name", "联系人" + std::to_string(i)},
            {"family_name", "王"},
            {"mobile", Value::array({"138" + std::to_string(10000000 + i)})},
            {"work_mail", Value::array({"p" + std::to_string(i) + "@dovra.cn"})},
            {"org", Value::array({Value{{"company", "Dovra"}}})}};
}

// The records are appended: setting a new key of the reply's ordered object
// walks every key already there, and made this fixture quadratic.
Value addsReply(int contacts) {
    Value ids = Value::array(), items = Value::object();
    auto& records = static_cast<Value::object_t::Container&>(items.get_ref<Value::object_t&>());
    records.reserve(static_cast<std::size_t>(contacts));
    for (int i = 0; i < contacts; ++i) {
        std::string id = std::to_string(100000 + i);
        ids.push_back(id);
        records.emplace_back(std::move(id), record(i));
    }
    return {{"server_add_ids", std::move(ids)}, {"server_items", std::move(items)}};
}

// Each size's reply, made once for the program: every round of both sides reads the same one.
const Value& replyOf(int contacts) {
    static std::map<int, Value> replies;
    auto found = replies.find(contacts);
    if (found == replies.end()) found = replies.emplace(contacts, addsReply(contacts)).first;
    return found->second;
}

// A side's first write of a size in the process pays what its later ones do not (the store's
// statements prepared, its memory touched for the first time, lazy set-ups): each side makes it
// once, untimed, so that every round compares the two as they run from then on.
bool firstWrite(const char* side, int contacts) {
    static std::set<std::pair<std::string, int>> made;
    return made.emplace(side, contacts).second;
}

// The address book's stored form of a reply's record, as the store writes it: the
// names, the numbers and mails as multi-values with their labels, the company.
// Written by a bare loop; the texts escaped by the JSON library's serializer,
// made once for the write and writing into `out`.
using Serializer = nlohmann::detail::serializer<Value>;
void appendScalar(Serializer& escape, std::string& out, const Value& text) {
    out += R"({"t":"s","v":)";
    escape.dump(text, false, false, 0);
    out += '}';
}
void appendMultiValue(Serializer& escape, std::string& out, const Value& texts, const char* label) {
    out += R"({"t":"m","kind":257,"next":)";  // a multi-value of texts
    out += std::to_string(texts.size());
    out += R"(,"entries":[)";
    std::size_t id = 0;
    for (const auto& text : texts) {
        if (id) out += ',';
        out += R"({"id":)";
        out += std::to_string(id++);
        out += R"(,"label":")";
        out += label;
        out += R"(","value":)";
        appendScalar(escape, out, text);
        out += '}';
    }
    out += "]}";
}
void storedText(Serializer& escape, std::string& out, const Value& record) {
    out.clear();
    out += R"({"0":)";
    appendScalar(escape, out, record["given_name"]);
    out += R"(,"1":)";
    appendScalar(escape, out, record["family_name"]);
    out += R"(,"3":)";
    appendMultiValue(escape, out, record["mobile"], "_$!<Mobile>!$_");
    out += R"(,"4":)";
    appendMultiValue(escape, out, record["work_mail"], "_$!<Work>!$_");
    out += R"(,"10":)";
    appendScalar(escape, out, record["org"][0]["company"]);
    out += '}';
}

// The numbers a record holds under the fifteen phone keys, counted in one walk
// of its keys: the write leaves out a contact with more than the store's
// limit, as ours does.
std::size_t phoneCount(const Value& record) {
    static constexpr std::string_view kPhoneKeys[] = {
        "mobile", "work_mobile", "home_mobile", "other_mobile", "iphone", "tel", "work_tel", "home_tel",
        "other_tel", "car_tel", "pager", "fax", "other_fax", "work_fax", "home_fax"};
    std::size_t count = 0;
    for (const auto& [key, value] : record.get_ref<const Value::object_t&>())
        if (value.is_array() && std::find(std::begin(kPhoneKeys), std::end(kPhoneKeys), key) != std::end(kPhoneKeys))
            count += value.size();
    return count;
}

}  // namespace

static void BM_ChangeListAndUploadData(benchmark::State& state, int contacts) {
    useScratchHome();
    wipe();
    auto writer = std::make_shared<CVAddrBookObject>();
    auto result = std::make_shared<CVSyncResult>();
    writer->writeAddressBookCVSyncResult(replyOf(contacts), result);
    CVSyncMap::clearMap("1");
    std::size_t changes = 0, items = 0;
    for (auto _ : state) {
        auto list = CVSyncMap::getNeedQuickSyncContactsTypeIsChanged("1", CVSyncMap::kSelectionAll, nullptr);
        auto upload = writer->loadContacts(list);
        changes = list.size();
        items = upload["items"].size();
        benchmark::DoNotOptimize(upload);
    }
    state.counters["changes"] = static_cast<double>(changes);
    state.counters["items"] = static_cast<double>(items);
    state.counters["peak_MB"] = peakMegabytes();
}
static void BM_WriteServerContacts(benchmark::State& state, int contacts) {
    useScratchHome();
    const Value& reply = replyOf(contacts);
    int saves = 0;
    ABAddressBook::setSaveFailure([&saves] {
        ++saves;
        return false;
    });
    std::size_t written = 0;
    if (firstWrite("ours", contacts)) {
        wipe();
        std::make_shared<CVAddrBookObject>()->writeAddressBookCVSyncResult(reply, std::make_shared<CVSyncResult>());
    }
    for (auto _ : state) {
        state.PauseTiming();
        wipe();
        saves = 0;
        auto writer = std::make_shared<CVAddrBookObject>();
        auto result = std::make_shared<CVSyncResult>();
        result->syntype = 2;
        state.ResumeTiming();
        auto list = writer->writeAddressBookCVSyncResult(reply, result);
        written = list ? list->size() : 0;
    }
    ABAddressBook::setSaveFailure(nullptr);
    state.counters["written"] = static_cast<double>(written);
    state.counters["saves"] = saves;
    state.counters["peak_MB"] = peakMegabytes();
}

// The bare side's store: the same table and its statements, prepared once for every round, as
// the store keeps its own from one save to the next. As the store opens its file: its own lock
// guards the connection, not SQLite's.
struct BareStore {
    SQLite::Database db;
    std::unique_ptr<SQLite::Statement> insert, generation, generationNow;
    BareStore()
        : db((std::filesystem::temp_directory_path() / ("raw-contacts-" + std::to_string(::getpid()) + ".db")).string(),
             SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX) {
        db.exec("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
        db.exec("CREATE TABLE IF NOT EXISTS people(id INTEGER PRIMARY KEY AUTOINCREMENT, source_id INTEGER NOT NULL "
                "DEFAULT 0, properties TEXT NOT NULL, image BLOB, created REAL, modified REAL)");
        insert = std::make_unique<SQLite::Statement>(
            db, "INSERT INTO people(source_id, properties, image, created, modified) VALUES(0, ?, NULL, ?, ?)");
        generation = std::make_unique<SQLite::Statement>(
            db, "INSERT INTO meta(key, value) VALUES('generation', '1') ON CONFLICT(key) DO UPDATE "
                "SET value = CAST(CAST(value AS INTEGER) + 1 AS TEXT)");
        generationNow = std::make_unique<SQLite::Statement>(db, "SELECT value FROM meta WHERE key = 'generation'");
    }
    void empty() {
        db.exec("DELETE FROM people");
        consolidateFreedChunks();  // as wipe() does
    }
};

// The bare side's timed work, a function of its own so that a profile can take it alone.
[[gnu::noinline]] static std::size_t rawWrite(BareStore& store, const Value& reply, long batch) {
    SQLite::Statement &insert = *store.insert, &generation = *store.generation, &generationNow = *store.generationNow;
    std::unordered_map<std::string_view, const Value*> items;
    const Value& records = reply["server_items"];
    items.reserve(records.size());
    for (const auto& [id, record] : records.items()) items.emplace(id, &record);
    // The merge's outcome, as the write's list gives it: which server id became which row.
    std::vector<std::pair<std::string_view, std::int64_t>> ids;
    const Value& adds = reply["server_add_ids"];
    std::string text;
    Serializer escape(nlohmann::detail::output_adapter<char>(text), ' ');
    for (std::size_t at = 0; at < adds.size();) {
        SQLite::Transaction transaction(store.db);
        for (long n = 0; n < batch && at < adds.size(); ++n, ++at) {
            const std::string& id = adds[at].get_ref<const std::string&>();
            auto found = items.find(id);
            if (found == items.end() || phoneCount(*found->second) > CVAddrBookObject::kMaxPhoneNumbers) continue;
            storedText(escape, text, *found->second);
            insert.bindNoCopy(1, text);  // held until the row is written, as the store's text is
            insert.bind(2, 1.0);
            insert.bind(3, 1.0);
            insert.exec();
            insert.reset();
            ids.emplace_back(id, store.db.getLastInsertRowid());
        }
        generation.exec();
        generation.reset();
        generationNow.executeStep();
        benchmark::DoNotOptimize(generationNow.getColumn(0).getString());
        generationNow.reset();
        transaction.commit();
    }
    return ids.size();
}

// The same reply merged by a bare loop and written as rows with raw SQLiteCpp.
static void BM_RawWriteServerContacts(benchmark::State& state, int contacts) {
    useScratchHome();
    const Value& reply = replyOf(contacts);
    BareStore store;
    const long batch = CVAddrBookObject::batchSizeFor(static_cast<std::size_t>(contacts));
    std::size_t written = 0;
    if (firstWrite("bare", contacts)) {
        store.empty();
        rawWrite(store, reply, batch);
    }
    for (auto _ : state) {
        state.PauseTiming();
        store.empty();
        state.ResumeTiming();
        written = rawWrite(store, reply, batch);
    }
    state.counters["written"] = static_cast<double>(written);
    state.counters["peak_MB"] = peakMegabytes();
}

// The resident memory a write of the reply takes at its peak, ours and the bare side's, each
// above what the process held as it began (before_MB: the replies of every size made so far, the
// empty stores), and the process's resident peak during our write, the replies included.
static void BM_WriteServerContactsMemory(benchmark::State& state, int contacts) {
    useScratchHome();
    const Value& reply = replyOf(contacts);
    BareStore bare;
    const long batch = CVAddrBookObject::batchSizeFor(static_cast<std::size_t>(contacts));
    double ours = NAN, raw = NAN, processPeak = NAN, before = NAN;
    for (auto _ : state) {
        wipe();
        ours = residentPeakOf([&] {
            auto writer = std::make_shared<CVAddrBookObject>();
            auto result = std::make_shared<CVSyncResult>();
            result->syntype = 2;
            auto list = writer->writeAddressBookCVSyncResult(reply, result);
            processPeak = residentMegabytes().second;
            if (!list || list->size() != static_cast<std::size_t>(contacts)) state.SkipWithError("the write lost contacts");
        }, &before);
        wipe();
        bare.empty();
        raw = residentPeakOf([&] {
            if (rawWrite(bare, reply, batch) != static_cast<std::size_t>(contacts))
                state.SkipWithError("the bare write lost contacts");
        });
        bare.empty();
    }
    state.counters["ours_MB"] = ours;
    state.counters["bare_MB"] = raw;
    state.counters["before_MB"] = before;
    state.counters["process_peak_MB"] = processPeak;
}

namespace {
const int registered = [] {
    for (const auto& [name, contacts] : kSizes) {
        const std::string size = name;
        const int n = contacts;
        benchmark::RegisterBenchmark(("BM_ChangeListAndUploadData/" + size).c_str(),
                                     [n](benchmark::State& s) { BM_ChangeListAndUploadData(s, n); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        benchmark::RegisterBenchmark(("BM_WriteServerContacts/" + size).c_str(),
                                     [n](benchmark::State& s) { BM_WriteServerContacts(s, n); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("BM_RawWriteServerContacts/" + size).c_str(),
                                     [n](benchmark::State& s) { BM_RawWriteServerContacts(s, n); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("BM_WriteServerContactsMemory/" + size).c_str(),
                                     [n](benchmark::State& s) { BM_WriteServerContactsMemory(s, n); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        pelix::bench::registerPair({"BM_WriteServerContacts/" + size, "BM_RawWriteServerContacts/" + size,
                                    "writing the server's " + size + " contacts into the address book",
                                    "a bare hash-map merge and raw SQLiteCpp writes"});
    }
    return 0;
}();
}  // namespace

PELIX_BENCH_MAIN();
