// The contacts backup over a large address book: 10,000 persons, one in ten
// with a 100 KiB image, turned into volumes and avatar archives and restored
// into an empty address book. Each phase reports its time and the peak heap
// above what was in use when it began; the builder holds one volume text and
// one person at a time, so its peak stays near a volume's size.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "bench/harness/Harness.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDContactBackupParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "bench/cloud/CloudBenchSupport.h"
#include "bench/cloud/CloudBenchTargetRegistry.h"
#include "bench/cloud/CloudHeapCount.h"
#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"


PELIX_BENCH_COUNT_HEAP()

namespace {

constexpr int kPersons = 10000;

void fill() {
    auto book = platform::ABAddressBook::createWithOptions();
    for (int i = 0; i < kPersons; ++i) {
        auto p = platform::ABPerson::create();
        p->setValue(platform::kABPersonFirstNameProperty, platform::ABScalar("Given" + std::to_string(i)));
        p->setValue(platform::kABPersonLastNameProperty, platform::ABScalar(std::string("王")));
        auto phones = platform::ABMultiValue::createMutable(platform::kABMultiStringPropertyType);
        phones.addValueAndLabel(platform::ABScalar("138" + std::to_string(10000000 + i)),
                                platform::kABPersonPhoneMobileLabel);
        p->setValue(platform::kABPersonPhoneProperty, phones);
        if (i % 10 == 0) p->setImageData(platform::Bytes(100 * 1024, static_cast<std::uint8_t>(i)));
        book->addRecord(p);
    }
    book->save();
}

// Runs one contacts-backup operation to its end; the last callback.
template <class Start>
std::shared_ptr<FXDictionary> run(Start start) {
    auto manager = NDManager::shareInstance();
    std::shared_ptr<FXDictionary> last;
    auto target = CloudBenchTarget::target([&](const FXId& d) { last = FXDictionaryOf(d); });
    auto sequence = start(target);
    platform::RunLoop::main().runUntil([&] { return !manager->isOperationStillRunning(sequence); }, std::chrono::hours(1));
    return last;
}

void BM_ContactsBackupAndRestore(benchmark::State& state) {
    cloudbench::Home home("contacts");
    platform::Settings::shared().set("device.contacts_authorization", "authorized");
    auto manager = NDManager::shareInstance();
    if (!manager->isRegisteredToCenter()) manager->registerToManagerCenter();
    auto work = home.root / "work";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(work);
        std::filesystem::create_directories(work);
        fill();
        state.ResumeTiming();

        auto base = heap::inUse.load();
        heap::peak = base;
        auto started = std::chrono::steady_clock::now();
        std::string index;
        run([&](const std::shared_ptr<CloudBenchTarget>& target) {
            auto input = std::make_shared<PBToFilesInput>();
            input->localPath = work.string();
            input->backupAvatar = true;
            input->callbackTarget = target;
            input->callbackSelector = fxSelector<&CloudBenchTarget::done>();
            return manager->pbToFilesAndError(input, nullptr);
        });
        for (const auto& entry : std::filesystem::directory_iterator(work))
            if (entry.path().extension() == ".xml") index = entry.path().filename().string();
        auto backup = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.counters["backup_s"] = backup;
        state.counters["backup_peak_MiB"] = static_cast<double>(heap::peak - base) / (1024.0 * 1024.0);

        state.PauseTiming();
        auto book = platform::ABAddressBook::createWithOptions();
        for (const auto& p : book->copyArrayOfAllPeople()) book->removeRecord(p);
        book->save();
        book.reset();
        state.ResumeTiming();

        base = heap::inUse.load();
        heap::peak = base;
        started = std::chrono::steady_clock::now();
        run([&](const std::shared_ptr<CloudBenchTarget>& target) {
            auto input = std::make_shared<PBFileRestoreInput>();
            input->localPath = work.string();
            input->indexFileName = index;
            input->needAvatar = true;
            input->callbackTarget = target;
            input->callbackSelector = fxSelector<&CloudBenchTarget::done>();
            return manager->pbFileRestoreAndError(input, nullptr);
        });
        state.counters["restore_s"] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.counters["restore_peak_MiB"] = static_cast<double>(heap::peak - base) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_ContactsBackupAndRestore)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

PELIX_BENCH_MAIN();
