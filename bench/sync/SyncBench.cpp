// The contacts-sync client on 10,000 contacts: the change list and upload
// data of a quick sync (getNeedQuickSyncContacts, loadContacts), and the
// write of 10,000 server contacts into the address book (writeAddressBook),
// with the saves it makes and the process's peak memory.
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "bench/harness/Harness.h"
#include "SyncLibary/CVSyncMap.h"
#include "SyncLibary/Common/CVAddrBookObject.h"
#include "SyncLibary/Model/CVSyncResult.h"
#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/foundation/Settings.h"

using namespace platform;

namespace {

constexpr int kContacts = 10000;

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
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

void wipe() {
    auto book = ABAddressBook::createWithOptions();
    for (const auto& person : book->copyArrayOfAllPeople()) book->removeRecord(person);
    book->save();
}

Value record(int i) {
    return {{"given_name", "联系人" + std::to_string(i)},
            {"family_name", "王"},
            {"mobile", Value::array({"138" + std::to_string(10000000 + i)})},
            {"work_mail", Value::array({"p" + std::to_string(i) + "@dovra.cn"})},
            {"org", Value::array({Value{{"company", "Dovra"}}})}};
}

Value addsReply() {
    Value reply = {{"server_add_ids", Value::array()}, {"server_items", Value::object()}};
    for (int i = 0; i < kContacts; ++i) {
        const std::string id = std::to_string(100000 + i);
        reply["server_add_ids"].push_back(id);
        reply["server_items"][id] = record(i);
    }
    return reply;
}

}  // namespace

static void BM_ChangeListAndUploadData(benchmark::State& state) {
    useScratchHome();
    wipe();
    auto writer = std::make_shared<CVAddrBookObject>();
    auto result = std::make_shared<CVSyncResult>();
    writer->writeAddressBookCVSyncResult(addsReply(), result);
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
BENCHMARK(BM_ChangeListAndUploadData)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_WriteServerContacts(benchmark::State& state) {
    useScratchHome();
    const Value reply = addsReply();
    int saves = 0;
    ABAddressBook::setSaveFailure([&saves] {
        ++saves;
        return false;
    });
    std::size_t written = 0;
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
BENCHMARK(BM_WriteServerContacts)->Unit(benchmark::kMillisecond)->Iterations(2);

PELIX_BENCH_MAIN();
