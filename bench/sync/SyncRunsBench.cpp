// Whole sync runs against the loopback contacts-sync stand-in: a backup of
// 10,000 contacts, their restore into an empty address book, and a quick sync
// of 100 changes; each with its time, the bytes moved (flow count), the
// address-book saves and the process's peak memory.
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "bench/harness/Harness.h"
#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVDownloadContactEngine.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/CVQuickSyncContactEngine.h"
#include "SyncLibary/CVSyncMap.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "SyncLibary/CVUploadContactEngine.h"
#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/contacts/ContactsSyncStandIn.h"

using namespace platform;

namespace {

constexpr int kContacts = 10000;
int saves = 0;

struct Waiter : CVQuickSyncContactsDelegate {
    std::atomic<int> ended{0};
    void syncContactSuccess(CVSyncNetworkEngine&) override { ++ended; }
    void syncContactFailErrorCodeErrorMsg(CVSyncNetworkEngine&, long long, const std::string&) override { ++ended; }
    void syncNetworkEngineProgress(CVSyncNetworkEngine&, float) override {}
    void contactChangedOutOfRangeChangedCount(CVQuickSyncContactEngine& engine, long) override { engine.syncContinue(); }
    bool respondsToSyncContactDidCanceled() const override { return true; }
};

sandbox::ContactsSyncStandIn& server() {
    static auto* standIn = [] {
        auto home = std::filesystem::temp_directory_path() / ("pelix-bench-runs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(home);
        ::setenv("PELIX_HOME", home.c_str(), 1);
        Settings::shared().set("device.contacts_authorization", "authorized");
        Settings::shared().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        ABAddressBook::setAuthorizationStatus(kABAuthorizationStatusAuthorized);
        // The save hook counts the address-book saves; none of them fails.
        ABAddressBook::setSaveFailure([] {
            ++saves;
            return false;
        });
        auto* s = new sandbox::ContactsSyncStandIn();
        s->start();
        Settings::shared().set("sync.server_base_url", s->baseUrl());
        auto model = CVBasicManager::model();
        model->setSdkServerURL(s->url(sandbox::ContactsSyncStandIn::kNimbraPath));
        model->setSDKChannel("8801");
        s->addSession("S-bench", "975");
        s->registerDevice(CVUIDeviceHardware::getDeviceUUID());
        CVOwner::share().setSession(std::string("S-bench"));
        CVOwner::share().setUser_id("975");
        return s;
    }();
    return *standIn;
}

void fill(int count, const std::string& prefix) {
    auto book = ABAddressBook::createWithOptions();
    for (int i = 0; i < count; ++i) {
        auto person = ABPerson::create();
        person->setValue(kABPersonFirstNameProperty, ABScalar(prefix + std::to_string(i)));
        auto phones = ABMultiValue::createMutable(kABMultiStringPropertyType);
        phones.addValueAndLabel(ABScalar("139" + std::to_string(10000000 + i)), kABPersonPhoneMobileLabel);
        person->setValue(kABPersonPhoneProperty, phones);
        book->addRecord(person);
    }
    book->save();
}

void wipe() {
    auto book = ABAddressBook::createWithOptions();
    for (const auto& person : book->copyArrayOfAllPeople()) book->removeRecord(person);
    book->save();
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

template <class E>
int runOnce(const std::shared_ptr<E>& engine, const std::function<bool()>& start) {
    auto waiter = std::make_shared<Waiter>();
    engine->delegate = waiter;
    saves = 0;
    start();
    RunLoop::main().runUntil([&] { return waiter->ended > 0 && engine->isSyncFinished(); }, std::chrono::minutes(5));
    return engine->getflowCount();
}

}  // namespace

static void BM_BackupRestoreQuickSync(benchmark::State& state) {
    server();
    int flow = 0;
    for (auto _ : state) {
        state.PauseTiming();
        wipe();
        fill(kContacts, "联系人");
        CVSyncMap::cleanMap("975");
        state.ResumeTiming();
        auto backup = CVUploadContactEngine::create();
        flow = runOnce(backup, [&] { return backup->start(); });
    }
    state.counters["flow_bytes"] = flow;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_BackupRestoreQuickSync)->Name("backup_10000")->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_Restore(benchmark::State& state) {
    server();
    int flow = 0, written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        wipe();
        state.ResumeTiming();
        auto restore = CVDownloadContactEngine::create();
        flow = runOnce(restore, [&] { return restore->start(); });
        written = saves;
    }
    state.counters["flow_bytes"] = flow;
    state.counters["saves"] = written;
    state.counters["contacts"] = static_cast<double>(ABAddressBook::createWithOptions()->getPersonCount());
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_Restore)->Name("restore_10000")->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_QuickSync(benchmark::State& state) {
    server();
    int flow = 0, written = 0;
    auto engine = CVQuickSyncContactEngine::create();
    runOnce(engine, [&] { return engine->start(); });  // the map in step
    for (auto _ : state) {
        state.PauseTiming();
        fill(100, "新");
        state.ResumeTiming();
        flow = runOnce(engine, [&] { return engine->start(); });
        written = saves;
    }
    state.counters["flow_bytes"] = flow;
    state.counters["saves"] = written;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_QuickSync)->Name("quick_sync_100")->Unit(benchmark::kMillisecond)->Iterations(1);

PELIX_BENCH_MAIN();
