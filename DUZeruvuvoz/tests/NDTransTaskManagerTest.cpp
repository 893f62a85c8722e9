#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <thread>
#include <regex>

#include "DUZeruvuvoz/Manager/NDBakTransTaskManager.h"
#include "DUZeruvuvoz/Manager/NDFileTransTaskManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskDataManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskDelegate.h"
#include "DUZeruvuvoz/Manager/NDTransTaskManager.h"
#include "DUZeruvuvoz/Manager/NDUrlTransTaskManager.h"
#include "DUZeruvuvoz/Manager/TransBakRestoreInput.h"
#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/AddTaskInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetFileFromURLParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/NDTransTaskState.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PutFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TaskInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/NewEventParam.h"
#include "DUZeruvuvoz/Utils/NetMonitor.h"
#include "DUZeruvuvoz/tests/NDTransferTestSupport.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/Reachability.h"

using Strings = std::vector<std::string>;

namespace {

constexpr const char* kEventPath = "/solvaneApp/devapp/saes_timeline.IEvent";

class TypeRecorder : public NDTransTaskDelegate {
public:
    std::mutex lock;
    Strings seen;
    void didTaskStatusChanged(const std::shared_ptr<TransNode>& n) override {
        std::lock_guard l(lock);
        seen.push_back(n->transID.value_or("") + ":" + std::to_string(n->state ? n->state->getState() : -1));
    }
    void didTaskProgressChanged(const std::shared_ptr<TransNode>&) override {}
    void didTransTransCountChanged(bool) override {}
    Strings all() {
        std::lock_guard l(lock);
        return seen;
    }
};

// A queue that lets a test act in the middle of a start, just before the
// transfer is asked for.
class StartWatchingManager : public NDTransTaskManager {
public:
    static std::shared_ptr<StartWatchingManager> create() { return initialised(new StartWatchingManager()); }
    std::function<void(const std::shared_ptr<NDRequestBase>&)> onRequest;
    void requestWillSendTaskInfo(const std::shared_ptr<NDRequestBase>& input, const Task&) override {
        if (onRequest) onRequest(input);
    }
};

class NDTransTaskManagerTest : public NDTransferTest {
protected:
    void SetUp() override {
        NDTransferTest::SetUp();
        NimbraConfig::shareInstance()->itemsDic()->setStringForKey("13800000000", "user_account");
        queueManager = NDTransTaskManager::create();
        NDFileTransTaskManager::shareInstance();
        NDBakTransTaskManager::shareInstance();
        NDUrlTransTaskManager::sharedInstance();
        // Registered after the managers, so a change seen here has reached them all.
        platform::NotificationCenter::defaultCenter().addObserver(
            kNMReachabilityChangedNotification,
            [this](const platform::Notification& n) {
                posted = n.userInfo()[kNMReachabilityKey].get<std::int64_t>();
                ++posts;
            },
            this);
        // From no network to Wi-Fi, so that the managers see the change.
        platform::Reachability::setStatusOverride(platform::ReachabilityStatus::None);
        NetMonitor::defaultMonitor()->startMonitorWithIPPort("127.0.0.1", static_cast<std::uint16_t>(cloud->port()));
        ASSERT_TRUE(fxtest::waitFor([] { return NetMonitor::defaultMonitor()->currentReachability() == 0; }));
        network(platform::ReachabilityStatus::WiFi, 1);
        recorder = std::make_shared<TypeRecorder>();
        queueManager->addDelegate(recorder);
    }
    void TearDown() override {
        for (auto m : std::vector<std::shared_ptr<NDTransTaskManager>>{queueManager, NDFileTransTaskManager::shareInstance(),
                                                                      NDBakTransTaskManager::shareInstance(),
                                                                      NDUrlTransTaskManager::sharedInstance()}) {
            m->removeAllDelegates();
            m->deleteAllTasksWithFileType(0, 0);
            m->clearResource();
        }
        platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
        platform::Reachability::setStatusOverride(std::nullopt);
        NDTransferTest::TearDown();
    }
    // Changes the network and waits until every manager has seen the change.
    void network(platform::ReachabilityStatus status, std::int64_t expected) {
        bool changes = NetMonitor::defaultMonitor()->currentReachability() != expected;
        int before = posts;
        platform::Reachability::setStatusOverride(status);
        ASSERT_TRUE(fxtest::waitFor([&] {
            return NetMonitor::defaultMonitor()->currentReachability() == expected &&
                   (!changes || (posts > before && posted == expected));
        }));
    }
    std::shared_ptr<TaskInfo> upload(const std::string& name, const std::string& bytes) {
        auto t = std::make_shared<TaskInfo>();
        t->transferType = 0;
        t->contentName = name;
        t->parentCatalogID = "ROOT";
        t->fileLocalPath = write(name, bytes);
        t->contentSize = static_cast<std::int64_t>(bytes.size());
        return t;
    }
    std::shared_ptr<NDTransTaskDataManager> queue() { return queueManager->dataManager(); }
    // A queue counts an upload finished when its result is reported, before
    // the upload's own work after it (the task's row dropped, the cache
    // refresh, which reads the refresh mode of the settings then): waited for,
    // so that it cannot run under the next test's settings and database.
    void waitForTheWorkAfterUploads(const Strings& names) {
        EXPECT_TRUE(fxtest::waitFor([&] {
            std::size_t cached = 0;
            for (const auto& row : rows("SELECT contentName FROM OrlentaSdkFileCache"))
                cached += std::find(names.begin(), names.end(), row["contentName"].get<std::string>()) != names.end();
            return cached == names.size() && rows("SELECT taskID FROM OrlentaSdkUploadTask").empty();
        })) << platform::Value(rows("SELECT contentName FROM OrlentaSdkFileCache")).dump()
            << platform::Value(rows("SELECT taskID FROM OrlentaSdkUploadTask")).dump();
    }
    std::int32_t stateOf(const std::shared_ptr<NDTransTaskManager>& m, const std::optional<std::string>& id) {
        auto t = m->dataManager()->getTransTaskByTransID(id);
        return t && t->state ? t->state->getState() : -1;
    }
    // A transfer report as the cloud operations hand it to their callback.
    static std::shared_ptr<FXDictionary> report(std::int32_t type, const std::string& code, FXId input, FXId output,
                                                bool willRetry = false, bool pending = false) {
        auto op = NDManagerOperation::operationWithTypeAndSequence(type, 424242);
        op->resultCode = code;
        op->willRetry = willRetry;
        op->isPending = pending;
        auto d = FXDictionary::dictionary();
        d->setObjectForKey(FXWrap(op), ND_COMPONET_KEY_OPERATION_INFO);
        d->setObjectForKey(input, ND_COMPONET_KEY_REQUEST_INFO);
        d->setObjectForKey(output, ND_COMPONET_KEY_RESPONSE_INFO);
        return d;
    }
    std::vector<std::string> eventBodies() {
        std::vector<std::string> out;
        for (const auto& r : cloud->requests(kEventPath)) out.push_back(r.body);
        return out;
    }
    static std::string element(const std::string& body, const std::string& name) {
        std::smatch m;
        std::regex re("<" + name + R"(>(?:<!\[CDATA\[)?(.*?)(?:\]\]>)?</)" + name + ">");
        return std::regex_search(body, m, re) ? m[1].str() : "<none>";
    }

    static std::string unescaped(std::string text) {
        for (auto [from, to] : std::vector<std::pair<std::string, std::string>>{
                 {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
            for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        }
        return text;
    }

    // Hands the queue a retry report of the upload t, whose next retry is
    // announced, and runs meanwhile on another thread at that announcement:
    // after the report has read the task and before it writes it back. It
    // waits up to a second there for meanwhile, long enough for one done at
    // once; one that waits for the report's turn keeps it waiting. False when
    // the announcement never came.
    bool retryReportWith(const std::shared_ptr<TaskInfo>& t, const std::function<void()>& meanwhile) {
        auto in = std::make_shared<PutFileInput>();
        in->remotePathOrID = "/ROOT/" + t->contentName.value_or("");
        in->localPath = t->fileLocalPath;
        auto out = std::make_shared<PutFileOutput>();
        out->transNode = std::make_shared<TransNode>();
        std::thread other;
        std::atomic<bool> done{false};
        int owner = 0;
        platform::NotificationCenter::defaultCenter().addObserver(
            kNotificationTransferNetworkTimeout,
            [&](const platform::Notification&) {
                other = std::thread([&] {
                    meanwhile();
                    done = true;
                });
                fxtest::waitFor([&] { return done.load(); }, std::chrono::seconds(1));
            },
            &owner);
        queueManager->transferCallBack(FXWrap(report(118, "1", FXWrap(in), FXWrap(out), true)));
        platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(&owner);
        if (!other.joinable()) return false;
        other.join();
        return true;
    }

    std::shared_ptr<NDTransTaskManager> queueManager;
    std::shared_ptr<TypeRecorder> recorder;
    std::atomic<std::int64_t> posted{-1};
    std::atomic<int> posts{0};
};

}  // namespace

TEST_F(NDTransTaskManagerTest, AddingTasksSinglyAndInBatches) {
    network(platform::ReachabilityStatus::None, 0);  // nothing starts

    auto single = upload("one.bin", "1");
    single->transID = "old";
    queueManager->addTransferTask(single);
    ASSERT_TRUE(single->transID);
    EXPECT_NE(*single->transID, "old");
    EXPECT_EQ(column(rows("SELECT transID FROM OrlentaSdkTransList"), "transID"), Strings{*single->transID})
        << "a single add is stored, so it outlives a restart";

    auto refused = std::make_shared<TaskInfo>();
    refused->transferType = 1;
    queueManager->addTransferTask(refused);
    auto seen = recorder->all();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2], *refused->transID + ":-1");
    EXPECT_EQ(seen.back(), *refused->transID + ":-1");
    EXPECT_EQ(queueManager->getAllTransferTaskNum(), 1) << "the download without content is not queued";

    auto input = [](std::int32_t type) {
        auto i = std::make_shared<AddTaskInput>();
        i->transType = type;
        i->localPath = "/tmp/x";
        i->contentID = "C";
        return i;
    };
    auto one = queueManager->addTasks({input(0)});
    EXPECT_FALSE(one.at(0)->batchID) << "a batch of one has no batch ID";
    auto two = queueManager->addTasks({input(0), input(1)});
    ASSERT_TRUE(two.at(0)->batchID);
    EXPECT_EQ(two.at(0)->batchID, two.at(1)->batchID);
    auto stored = rows("SELECT * FROM OrlentaSdkTransList").size();
    queueManager->addTasks({input(4), input(5)});
    EXPECT_EQ(rows("SELECT * FROM OrlentaSdkTransList").size(), stored) << "backup and restore tasks are not stored";
    auto shot = queueManager->addTasks({input(6)});
    EXPECT_EQ(rows("SELECT * FROM OrlentaSdkTransList").size(), stored + 1);
    EXPECT_FALSE(queueManager->dataManager()->getTransTaskByTransID(shot.at(0)->transID)) << "stored, not queued";
    EXPECT_EQ(column(rows("SELECT state FROM OrlentaSdkTransList WHERE transferType = 6"), "state"), Strings{"0"});
}

TEST_F(NDTransTaskManagerTest, TheQueueRunsOneTaskAndSkipsOneThatCannotStart) {
    auto orphan = upload("orphan.bin", "x");
    orphan->parentCatalogID.reset();
    auto good = upload("good.bin", pattern(3000));
    queueManager->addBatchTransferTasks({orphan, good});
    queueManager->runTransferTask();
    EXPECT_EQ(stateOf(queueManager, orphan->transID), KUploadFailed);
    EXPECT_EQ(stateOf(queueManager, good->transID), KUploading);
    queueManager->runTransferTask();
    EXPECT_EQ(queue()->getRunningTaskNum(), 1);
    ASSERT_TRUE(fxtest::waitFor([&] { return queue()->getAllFinsihedTaskNum() == 1; }, std::chrono::seconds(20)));
    auto finished = queue()->getAllFinishList().at(0);
    EXPECT_EQ(finished->transID, good->transID);
    EXPECT_EQ(finished->state->getState(), KUploadFinish);
    EXPECT_EQ(finished->completeSize, 3000);
    EXPECT_EQ(cloud->transfer().content(*finished->contentID), pattern(3000));
}

TEST_F(NDTransTaskManagerTest, ResultReportsDriveTheRunningTask) {
    network(platform::ReachabilityStatus::None, 0);
    auto t = upload("r.bin", "abc");
    queueManager->addBatchTransferTasks({t});
    auto running = queue()->getTransTaskByTransID(t->transID);
    running->state = NDTransTaskState::getTransStateObj(KUploading);
    running->completeSize = 500;
    queue()->updateTranferTaskInfo(running);
    auto in = std::make_shared<PutFileInput>();
    in->remotePathOrID = "/ROOT/r.bin";
    in->localPath = t->fileLocalPath;
    auto out = std::make_shared<PutFileOutput>();
    out->transNode = std::make_shared<TransNode>();
    out->llCurrentSize = 300;
    out->llTotalSize = 3;
    auto deliver = [&](const std::string& code, bool retry, bool pending) {
        queueManager->transferCallBack(FXWrap(report(118, code, FXWrap(in), FXWrap(out), retry, pending)));
        return queue()->getTransTaskByTransID(t->transID);
    };

    auto now = deliver("0", false, false);
    EXPECT_EQ(now->currentSize, 0) << "a size below the recorded one moves nothing";
    EXPECT_EQ(now->completeSize, 300);

    std::atomic<int> timeouts{0};
    platform::NotificationCenter::defaultCenter().addObserver(
        kNotificationTransferNetworkTimeout, [&](const platform::Notification&) { ++timeouts; }, this);
    EXPECT_EQ(deliver("1", true, false)->retryTimes, 1);
    EXPECT_EQ(deliver("7", true, false)->retryTimes, 1) << "only connection failures and time-outs count";
    deliver("2", true, false);
    deliver("2", true, false);
    EXPECT_EQ(timeouts, 0);
    EXPECT_EQ(deliver("1", true, false)->retryTimes, 4);
    EXPECT_EQ(timeouts, 1) << "posted for the failure after the configured retries";
    platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);

    // Pending: the task hangs up and one probe is scheduled; a second pending resets the count only.
    configure([&](NDConfigInfo& c) { c.strPingUrl = "http://127.0.0.1:" + std::to_string(closedPort()); });
    EXPECT_EQ(deliver("1", false, true)->state->getState(), KUploadHangUp);
    auto timer = queueManager->reachTimer();
    EXPECT_NE(timer, 0u);
    EXPECT_EQ(queueManager->retryTimes(), 1);
    auto again = queue()->getTransTaskByTransID(t->transID);
    again->state = NDTransTaskState::getTransStateObj(KUploading);
    queue()->updateTranferTaskInfo(again);
    deliver("1", false, true);
    EXPECT_EQ(queueManager->reachTimer(), timer);
    EXPECT_EQ(queueManager->retryTimes(), 0);
    queueManager->reachabilityChanged(0);
    EXPECT_EQ(queueManager->reachTimer(), 0u) << "losing the network cancels the probe";
    EXPECT_EQ(stateOf(queueManager, t->transID), KUploadAutoPaused);

    auto last = queue()->getTransTaskByTransID(t->transID);
    last->state = NDTransTaskState::getTransStateObj(KUploading);
    queue()->updateTranferTaskInfo(last);
    EXPECT_EQ(deliver("500", false, false)->state->getState(), KUploadFailed);
}

TEST_F(NDTransTaskManagerTest, ProbeIntervalsGrowWithTheRetries) {
    for (auto [retries, seconds] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {1, 30}, {2, 60}, {3, 120}, {4, 300}, {5, 600}, {0, 600}, {-1, 600}})
        EXPECT_EQ(NDTransTaskManager::getRepeatsTimeWithRetryTimes(retries), seconds) << retries;
}

TEST_F(NDTransTaskManagerTest, HangUpProbesAndStabilityReports) {
    network(platform::ReachabilityStatus::None, 0);
    auto hung = upload("h.bin", "abc");
    auto waiting = upload("w.bin", "abc");
    queueManager->addBatchTransferTasks({hung, waiting});
    auto h = queue()->getTransTaskByTransID(hung->transID);
    h->state = NDTransTaskState::getTransStateObj(KUploadHangUp);
    queue()->updateTranferTaskInfo(h);

    queueManager->stabilityChanged(0);
    queueManager->stabilityChanged(0);
    auto seen = recorder->all();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), *hung->transID + ":14"), 1) << "reported once";
    EXPECT_EQ(stateOf(queueManager, waiting->transID), KUploadAutoPaused) << "the run found no network";

    // A probe that fails schedules the next one; one that connects puts the hung-up task back to waiting.
    configure([&](NDConfigInfo& c) { c.strPingUrl = "http://127.0.0.1:" + std::to_string(closedPort()); });
    queueManager->restartHangUpTask();
    EXPECT_NE(queueManager->reachTimer(), 0u);
    EXPECT_EQ(queueManager->retryTimes(), 1);
    EXPECT_EQ(stateOf(queueManager, hung->transID), KUploadHangUp);
    configure([&](NDConfigInfo& c) { c.strPingUrl = cloud->baseUrl(); });
    queueManager->restartHangUpTask();
    EXPECT_EQ(queueManager->reachTimer(), 0u);
    EXPECT_EQ(queueManager->retryTimes(), 0);
    EXPECT_NE(stateOf(queueManager, hung->transID), KUploadHangUp);
    queueManager->clearResource();
    EXPECT_EQ(queueManager->reachTimer(), 0u);
}

TEST_F(NDTransTaskManagerTest, WifiOnlyStopsTransfersOnTheMobileNetwork) {
    auto t = upload("m.bin", pattern(200));
    queueManager->addBatchTransferTasks({t});
    network(platform::ReachabilityStatus::None, 0);
    queueManager->changeTransferOnlyOnWifi(true);
    EXPECT_TRUE(queueManager->checkOnlyTransferOnWifi());
    EXPECT_EQ(stateOf(queueManager, t->transID), KUploadAutoPaused);
    network(platform::ReachabilityStatus::WiFi, 1);
    ASSERT_TRUE(fxtest::waitFor([&] { return stateOf(queueManager, t->transID) != KUploadAutoPaused; }));
    ASSERT_TRUE(fxtest::waitFor([&] { return queue()->getAllFinsihedTaskNum() == 1; }, std::chrono::seconds(20)));

    // A queue of its own, out of reach of the first one's finishing thread.
    auto other = NDTransTaskManager::create();
    other->changeTransferOnlyOnWifi(true);
    auto second = upload("n.bin", pattern(100));
    other->addBatchTransferTasks({second});
    auto running = other->dataManager()->getTransTaskByTransID(second->transID);
    running->state = NDTransTaskState::getTransStateObj(KUploading);
    running->sequenceID = 99999;
    other->dataManager()->updateTranferTaskInfo(running);
    network(platform::ReachabilityStatus::Cellular, 2);
    EXPECT_TRUE(fxtest::waitFor([&] { return stateOf(other, second->transID) == KUploadAutoPaused; }))
        << "registered after the fixture's observer, so it may see the change a moment later";
    EXPECT_FALSE(other->checkNetworkAvailableBeforeRunningTask());
    other->changeTransferOnlyOnWifi(false);
    EXPECT_TRUE(other->checkNetworkAvailableBeforeRunningTask());
    // Turning the setting off runs the upload again, and it is let finish: a
    // cancel lets the step under way end its request, which on a loaded
    // machine could go out after this test, to the next test's stand-in.
    EXPECT_TRUE(fxtest::waitFor([&] { return other->getAllFinsihedTaskNum() == 1; }, std::chrono::seconds(20)))
        << "state " << stateOf(other, second->transID);
    waitForTheWorkAfterUploads({"m.bin", "n.bin"});
    other->deleteAllTasksWithFileType(0, 0);
}

TEST_F(NDTransTaskManagerTest, AUrlDownloadPausesWithTheNetworkAndResumesFromItsTempFile) {
    auto bytes = pattern(6000);
    auto id = cloud->transfer().addContent("u.bin", bytes);
    auto url = cloud->url(sandbox::TransferService::kDownloadPrefix + id);
    auto urlManager = NDUrlTransTaskManager::sharedInstance();
    auto local = (folder / "u.bin").string();
    EXPECT_FALSE(urlManager->addTaskLocalPathIsOffline(url, std::nullopt, false));
    EXPECT_EQ(urlManager->getAllTransferTaskNum(), 0);

    cloud->transfer().failNextDownload(sandbox::TransferService::Failure::silence());
    auto nodes = urlManager->addTaskLocalPathIsOffline(url, local, false);
    ASSERT_TRUE(nodes && nodes->size() == 1);
    auto transID = nodes->at(0)->transID;
    EXPECT_EQ(stateOf(urlManager, transID), KDownLoading);
    // The silenced request has met its silence at the stand-in, so the resumed one is answered.
    ASSERT_TRUE(fxtest::waitFor([&] { return cloud->transfer().failuresLeft() == 0; }));
    EXPECT_EQ(cloud->requests(sandbox::TransferService::kDownloadPrefix + id).size(), 1u);
    network(platform::ReachabilityStatus::None, 0);
    ASSERT_TRUE(fxtest::waitFor([&] { return stateOf(urlManager, transID) == KDownLoadAutoPaused; }));

    // What had arrived before the loss, as its progress had recorded it.
    write("u.bin.temp", bytes.substr(0, 2500));
    auto paused = urlManager->dataManager()->getTransTaskByTransID(transID);
    paused->completeSize = 2500;
    urlManager->dataManager()->updateTranferTaskInfo(paused);
    cloud->clearRequests();
    network(platform::ReachabilityStatus::WiFi, 1);
    ASSERT_TRUE(fxtest::waitFor([&] { return urlManager->getAllFinsihedTaskNum() == 1; }, std::chrono::seconds(20)))
        << "state " << stateOf(urlManager, transID) << ", downloads asked for "
        << cloud->requests(sandbox::TransferService::kDownloadPrefix + id).size();
    auto downloads = cloud->requests(sandbox::TransferService::kDownloadPrefix + id);
    ASSERT_FALSE(downloads.empty());
    EXPECT_EQ(downloads.back().header("Range"), "bytes=2500-");
    EXPECT_EQ(read(local), bytes);
}

// A transfer answered at once reports while the start that asked for it has
// yet to mark the task running, where a waiting task would drop the report:
// from the transfer's own thread, or on the starting thread itself. The early
// report finishes the task; the real upload's own reports come later.
TEST_F(NDTransTaskManagerTest, AReportThatOvertakesTheStartOfItsTransferIsHandledOnceTheTaskRuns) {
    for (bool sameThread : {false, true}) {
        SCOPED_TRACE(sameThread ? "on the starting thread" : "from another thread");
        auto host = StartWatchingManager::create();
        std::thread reporter;
        std::atomic<bool> asked{false}, handled{false};
        host->onRequest = [&](const std::shared_ptr<NDRequestBase>& request) {
            if (asked.exchange(true)) return;
            auto out = std::make_shared<PutFileOutput>();
            out->transNode = std::make_shared<TransNode>();
            out->transNode->taskID = "T-early";
            out->transNode->isSuccess = true;
            out->llCurrentSize = 3;
            out->llTotalSize = 3;
            auto finished = FXWrap(report(118, "0", FXWrap(std::dynamic_pointer_cast<PutFileInput>(request)), FXWrap(out)));
            if (sameThread) {
                host->transferCallBack(finished);
                handled = true;
                return;
            }
            reporter = std::thread([&, finished] {
                host->transferCallBack(finished);
                handled = true;
            });
            // Long enough for a report handled at once; one that waits for the start keeps it waiting.
            fxtest::waitFor([&] { return handled.load(); }, std::chrono::seconds(1));
        };
        auto t = upload(sameThread ? "early2.bin" : "early1.bin", sameThread ? "abcd" : "abc");
        host->addTransferTask(t);
        if (reporter.joinable()) reporter.join();  // its turn came when the start's ended
        ASSERT_TRUE(fxtest::waitFor([&] { return host->getAllFinsihedTaskNum() == 1; }, std::chrono::seconds(20)))
            << "state " << stateOf(host, t->transID);
        auto done = host->dataManager()->getAllFinishList().at(0);
        EXPECT_EQ(done->state->getState(), KUploadFinish);
        EXPECT_EQ(done->taskID, "T-early") << "the early report was dropped; only the upload's own finished the task";
        EXPECT_TRUE(finish(done->sequenceID));  // the real upload has ended too, and asks for nothing more
        host->deleteAllTasksWithFileType(0, 0);
        host->delAllFinishTask(0);
        host->clearResource();
    }
}

// The user pauses or deletes a task while a start on another thread is asking
// for its transfer: acted on at once, the start would then write the task
// running over the pause, or run the transfer of a task no longer listed.
TEST_F(NDTransTaskManagerTest, APauseOrDeleteDuringAStartStopsTheTransferItAskedFor) {
    for (bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "delete" : "pause");
        auto host = StartWatchingManager::create();
        cloud->transfer().failNextRange(sandbox::TransferService::Failure::silence());  // the upload stays under way
        auto t = upload(remove ? "asked2.bin" : "asked1.bin", "abc");
        // Operations an earlier test left may still be ending.
        auto earlier = manager->runningOperations();
        auto startedHere = [&] {
            std::vector<std::uint32_t> here;
            for (auto sequence : manager->runningOperations())
                if (std::find(earlier.begin(), earlier.end(), sequence) == earlier.end()) here.push_back(sequence);
            return here;
        };
        std::thread user;
        std::atomic<bool> asked{false}, done{false};
        host->onRequest = [&](const std::shared_ptr<NDRequestBase>&) {
            if (asked.exchange(true)) return;
            user = std::thread([&] {
                if (remove)
                    host->deleteTask({t->transID.value_or("")});
                else
                    host->pauseTask(t->transID);
                done = true;
            });
            // Long enough for an operation done at once; one that waits for the start keeps it waiting.
            fxtest::waitFor([&] { return done.load(); }, std::chrono::seconds(1));
        };
        host->addTransferTask(t);
        ASSERT_TRUE(user.joinable());
        user.join();
        if (remove)
            EXPECT_FALSE(host->dataManager()->getTransTaskByTransID(t->transID));
        else
            EXPECT_EQ(stateOf(host, t->transID), KUploadUserPaused);
        EXPECT_TRUE(fxtest::waitFor([&] { return startedHere().empty(); }, std::chrono::seconds(5)))
            << "the transfer the start asked for is still under way";
        for (auto sequence : startedHere()) manager->cancelOperation(sequence);
        host->deleteAllTasksWithFileType(0, 0);
        host->clearResource();
    }
}

// A task is paused, by the user or by a mobile network under the Wi-Fi-only
// setting, while a report of its transfer is handled on another thread: acted
// on at once, the report's write of the task it read before the pause would
// put the task back to running.
TEST_F(NDTransTaskManagerTest, APauseDuringTheHandlingOfAReportIsKept) {
    network(platform::ReachabilityStatus::None, 0);
    struct Case {
        const char* name;
        std::function<void(NDTransTaskManager&, const std::optional<std::string>&)> pause;
        std::int32_t paused;
    };
    for (const auto& c : std::vector<Case>{
             {"by the user", [](NDTransTaskManager& m, const auto& id) { m.pauseTask(id); }, KUploadUserPaused},
             {"by the mobile network",
              [](NDTransTaskManager& m, const auto&) {
                  m.dataManager()->changeTransferOnlyOnWifi(true);
                  m.reachabilityChanged(2);
              },
              KUploadAutoPaused}}) {
        SCOPED_TRACE(c.name);
        auto name = std::string("kept-") + std::to_string(c.paused) + ".bin";
        auto t = upload(name, "abc");
        queueManager->addBatchTransferTasks({t});
        auto running = queue()->getTransTaskByTransID(t->transID);
        running->state = NDTransTaskState::getTransStateObj(KUploading);
        running->retryTimes = NDUtils::getConfigInfo()->orlenta_Network_RetryCount;  // its next retry is announced
        queue()->updateTranferTaskInfo(running);
        ASSERT_TRUE(retryReportWith(t, [&] { c.pause(*queueManager, t->transID); }));
        auto now = queue()->getTransTaskByTransID(t->transID);
        ASSERT_TRUE(now);
        EXPECT_EQ(now->state->getState(), c.paused);
        EXPECT_EQ(now->retryTimes, running->retryTimes + 1) << "the report's count is kept too";
        queueManager->deleteAllTasksWithFileType(0, 0);
        queue()->changeTransferOnlyOnWifi(false);
    }
}

// Transfers are allowed again (the Wi-Fi-only setting turned off on a mobile
// network) while a retry report of a task they had paused is handled on
// another thread: woken at once, the task would be written back paused by the
// report's copy, read before the wake, and stay paused.
TEST_F(NDTransTaskManagerTest, AWakeDuringTheHandlingOfARetryReportIsKept) {
    network(platform::ReachabilityStatus::Cellular, 2);
    queueManager->changeTransferOnlyOnWifi(true);
    auto t = upload("woken.bin", "abc");
    t->retryTimes = NDUtils::getConfigInfo()->orlenta_Network_RetryCount;  // its next retry is announced
    queueManager->addBatchTransferTasks({t});
    queueManager->autoPauseAllTask();
    auto paused = queue()->getTransTaskByTransID(t->transID);
    ASSERT_TRUE(paused);
    ASSERT_EQ(paused->state->getState(), KUploadAutoPaused);
    ASSERT_EQ(paused->retryTimes, t->retryTimes);
    ASSERT_TRUE(retryReportWith(t, [&] { queueManager->changeTransferOnlyOnWifi(false); }));
    EXPECT_NE(stateOf(queueManager, t->transID), KUploadAutoPaused) << "the report wrote the task back paused";
    EXPECT_TRUE(fxtest::waitFor([&] { return queue()->getAllFinsihedTaskNum() == 1; }, std::chrono::seconds(20)))
        << "state " << stateOf(queueManager, t->transID);
}

// The user force-starts a task while another is under way: the chosen one
// runs at once and the other goes back to waiting and runs after it. Chosen
// while it is the one under way, the running task goes on: the stop meant for
// the task it pushes back must not reach it, which would leave it waiting with
// nothing to run it. Each file is stored once.
TEST_F(NDTransTaskManagerTest, AForceStartRunsTheChosenTaskAndLosesNone) {
    for (bool itself : {false, true}) {
        SCOPED_TRACE(itself ? "the running task" : "a waiting task");
        std::mutex storedLock;
        std::map<std::string, int> stored;
        cloud->transfer().setOnStored([&](const sandbox::TransferService::Task& task) {
            std::lock_guard l(storedLock);
            ++stored[task.name];
        });
        cloud->transfer().failNextRange(sandbox::TransferService::Failure::silence());  // the first stays under way
        // Contents of their own: one the disk holds already is stored without a transfer.
        auto first = upload(itself ? "force-a2.bin" : "force-a1.bin", pattern(itself ? 3001 : 3000));
        auto second = upload(itself ? "force-b2.bin" : "force-b1.bin", pattern(itself ? 2001 : 2000));
        queueManager->addBatchTransferTasks({first, second});
        queueManager->runTransferTask();
        ASSERT_EQ(stateOf(queueManager, first->transID), KUploading);
        ASSERT_TRUE(fxtest::waitFor([&] { return cloud->transfer().failuresLeft() == 0; })) << "the silence was not met";

        queueManager->startTaskForceStart(itself ? first->transID : second->transID, true);
        EXPECT_EQ(stateOf(queueManager, itself ? first->transID : second->transID), KUploading);
        EXPECT_TRUE(fxtest::waitFor([&] { return queue()->getAllFinsihedTaskNum() == 2; }, std::chrono::seconds(20)))
            << "states " << stateOf(queueManager, first->transID) << ", " << stateOf(queueManager, second->transID);
        // A copy: the stand-in calls back under its own lock, which its content() below takes too.
        std::map<std::string, int> storedSoFar;
        {
            std::lock_guard l(storedLock);
            storedSoFar = stored;
        }
        EXPECT_EQ(storedSoFar, (std::map<std::string, int>{{*first->contentName, 1}, {*second->contentName, 1}}));
        for (const auto& done : queue()->getAllFinishList())
            EXPECT_EQ(cloud->transfer().content(done->contentID.value_or("")), pattern(static_cast<std::size_t>(done->contentSize)))
                << *done->contentName;
        cloud->transfer().setOnStored(nullptr);
        queueManager->delAllFinishTask(0);
    }
}

TEST_F(NDTransTaskManagerTest, PuttingFilesRunsTheBatchAndReportsOneEvent) {
    auto files = NDFileTransTaskManager::shareInstance();
    files->loadDatabaseResource();
    auto node = [&](const std::string& name, std::size_t size) {
        auto n = std::make_shared<FileNode>();
        n->isFile = true;
        n->name = name;
        n->localPath = write(name, pattern(size));
        n->size = static_cast<std::int64_t>(size);
        n->type = 1;
        return n;
    };
    files->putFilesSpace({node("p1.bin", 1500), node("p2.bin", 2500)}, std::string("ROOT"));
    ASSERT_TRUE(fxtest::waitFor([&] { return files->getAllFinsihedTaskNum() == 2; }, std::chrono::seconds(30)));
    ASSERT_TRUE(fxtest::waitFor([&] { return eventBodies().size() == 1; }));
    auto body = eventBodies().at(0);
    EXPECT_EQ(element(body, "objectNum"), "2");
    EXPECT_EQ(element(body, "eventType"), "1");
    EXPECT_EQ(element(body, "space"), "ROOT");

    // One at a time: every request of the first file comes before the second file's upload request.
    std::vector<std::string> sequence;
    for (const auto& r : cloud->requests()) {
        bool service = r.path == "/solvaneApp/devapp/IUploadAndDownload";
        if (service && sandbox::CloudStandIn::rootOf(r.body) == "pcUploadFileRequest") {
            EXPECT_EQ(r.header("X-EventID"), "IGNORE_EVENT");
            sequence.push_back(r.body.find("p1.bin") != std::string::npos ? "request1" : "request2");
        } else if (r.path == sandbox::TransferService::kUploadPath) {
            EXPECT_EQ(r.header("X-EventID"), "IGNORE_EVENT");
            sequence.push_back("range");
        }
    }
    ASSERT_EQ(sequence.size(), 4u);
    EXPECT_EQ(sequence[1], "range");
    EXPECT_EQ(sequence[3], "range");
    for (const auto& t : files->dataManager()->getAllFinishList()) {
        EXPECT_EQ(t->state->getState(), KUploadFinish);
        EXPECT_TRUE(std::regex_match(t->endTime.value_or(""), std::regex("[0-9]{14}")));
    }
}

TEST_F(NDTransTaskManagerTest, FileBatchEvents) {
    auto files = NDFileTransTaskManager::shareInstance();
    std::vector<std::shared_ptr<TaskInfo>> finished;
    for (int i = 0; i < 8; ++i) {
        auto t = std::make_shared<TaskInfo>();
        t->transferType = 0;
        t->contentName = "f" + std::to_string(i);
        t->contentID = "c" + std::to_string(i);
        t->parentCatalogID = "NOT-CACHED";
        t->contentType = 1;
        finished.push_back(t);
    }
    files->batchOverExtInfoFinishTasks("B", nullptr, finished);
    ASSERT_TRUE(fxtest::waitFor([&] { return eventBodies().size() == 1; }));
    auto body = eventBodies().at(0);
    EXPECT_EQ(element(body, "objectNum"), "8");
    EXPECT_EQ(element(body, "eventType"), "1");
    auto objects = unescaped(element(body, "subObjects"));
    std::size_t entries = 0;
    for (auto at = objects.find("<obj>"); at != std::string::npos; at = objects.find("<obj>", at + 1)) ++entries;
    EXPECT_EQ(entries, 5u);
    EXPECT_NE(objects.find("<obj>f0|1|c0|NOT-CACHED|1|"), std::string::npos) << body;
    EXPECT_EQ(unescaped(element(body, "extInfo")), "{\"ppath\":\"NOT-CACHED\"}") << "no folder name without cache or delegate";

    // Downloads marked to be ignored send nothing.
    for (auto& t : finished) {
        t->transferType = 1;
        t->eventID = "IGNORE_EVENT";
    }
    files->batchOverExtInfoFinishTasks("B", nullptr, finished);
    EXPECT_EQ(NDFileTransTaskManager::constructNewEventInputTransTypeSpace({}, 1, std::string("S"))->req->eventType, 12);

    // Requests: batched or resumed ones are marked, an event ID of the task wins.
    auto request = std::make_shared<PutFileInput>();
    auto task = std::make_shared<TaskInfo>();
    files->requestWillSendTaskInfo(request, task);
    EXPECT_TRUE(request->requestHeader.empty());
    task->completeSize = 10;
    files->requestWillSendTaskInfo(request, task);
    EXPECT_EQ(request->requestHeader["X-EventID"], "IGNORE_EVENT");
    task->eventID = "E-7";
    files->requestWillSendTaskInfo(request, task);
    EXPECT_EQ(request->requestHeader, (std::map<std::string, std::string>{{"X-EventID", "E-7"}}));
    cloud->clearRequests();
}

TEST_F(NDTransTaskManagerTest, BackupEventsAndMarks) {
    using Bak = NDBakTransTaskManager;
    struct Case {
        std::int32_t trans, file;
        bool autoFlag;
        std::int32_t event;
    };
    for (auto c : std::vector<Case>{{4, 1, true, 18}, {4, 1, false, 34}, {4, 3, true, 21}, {4, 3, false, 35},
                                    {5, 1, true, 29}, {5, 1, false, 29}, {5, 3, true, 32}, {5, 3, false, 32}})
        EXPECT_EQ(Bak::getEventTypeByTransTypeAndFileTypeAndAutoFlag(c.trans, c.file, c.autoFlag), c.event);

    auto item = [](const std::string& folder) {
        auto i = std::make_shared<TransBakRestoreInput>();
        i->remotePathOrID = folder;
        i->localPath = "/tmp/none.jpg";
        return i;
    };
    auto prepared = Bak::constructNewEventInputTransTypeFileTypeAutoFlag({item("F1"), item("F2")}, 4, 1, true);
    EXPECT_EQ(prepared->req->space, "F1");
    EXPECT_EQ(prepared->req->objectNum, 2);
    auto finished = std::make_shared<TaskInfo>();
    finished->contentName = "p.jpg";
    finished->contentID = "c1";
    finished->contentType = 1;
    Bak::shareInstance()->batchOverExtInfoFinishTasks("B", prepared, {finished});
    ASSERT_TRUE(fxtest::waitFor([&] { return eventBodies().size() == 1; }));
    auto body = eventBodies().at(0);
    EXPECT_EQ(element(body, "objectNum"), "1");
    EXPECT_EQ(element(body, "eventType"), "18");
    EXPECT_NE(unescaped(body).find("<obj>p.jpg|1|c1|0111RaOft90000019700101000000043|1|"), std::string::npos) << body;

    // A single backup gets a batch of its own, so its requests are marked.
    network(platform::ReachabilityStatus::None, 0);
    auto bak = Bak::shareInstance();
    bak->backupPhotosQualityAutoFlagAutoTimeline({}, 90, true, true);
    EXPECT_EQ(bak->getAllTransferTaskNum(), 0);
    bak->backupPhotosQualityAutoFlagAutoTimeline({item("ROOT")}, 90, true, true);
    auto listed = bak->dataManager()->getAllTransferList();
    ASSERT_EQ(listed.size(), 1u);
    ASSERT_TRUE(listed[0]->batchID);
    auto request = std::make_shared<PutFileInput>();
    bak->requestWillSendTaskInfo(request, listed[0]);
    EXPECT_EQ(request->requestHeader["X-EventID"], "IGNORE_EVENT");
    cloud->clearRequests();
}

TEST_F(NDTransTaskManagerTest, ABackupBatchUploadsAndReportsItsPreparedEvent) {
    auto bak = NDBakTransTaskManager::shareInstance();
    bak->loadDatabaseResource();
    auto item = [&](const std::string& name, std::size_t size) {
        auto i = std::make_shared<TransBakRestoreInput>();
        i->remotePathOrID = "ROOT";
        i->localPath = write(name, pattern(size));
        i->contentName = name;
        i->contentSize = static_cast<std::int64_t>(size);
        return i;
    };
    bak->backupPhotosQualityAutoFlagAutoTimeline({item("b1.jpg", 1200), item("b2.jpg", 1800)}, 90, false, true);
    EXPECT_TRUE(rows("SELECT * FROM OrlentaSdkTransList").empty()) << "no row while unfinished";
    ASSERT_TRUE(fxtest::waitFor([&] { return bak->getAllFinsihedTaskNum() == 2; }, std::chrono::seconds(30)));
    ASSERT_TRUE(fxtest::waitFor([&] { return eventBodies().size() == 1; }));
    auto body = eventBodies().at(0);
    EXPECT_EQ(element(body, "objectNum"), "2");
    EXPECT_EQ(element(body, "eventType"), "34") << "a photo backup the user asked for";
    EXPECT_EQ(element(body, "space"), "ROOT");
    EXPECT_EQ(column(rows("SELECT state FROM OrlentaSdkTransList WHERE transferType = 4"), "state"),
              (Strings{"3", "3"})) << "each row is inserted when its task finishes";
    std::size_t marked = 0;
    for (const auto& r : cloud->requests()) {
        bool service = r.path == "/solvaneApp/devapp/IUploadAndDownload" &&
                       sandbox::CloudStandIn::rootOf(r.body) == "pcUploadFileRequest";
        if (service || r.path == sandbox::TransferService::kUploadPath) {
            EXPECT_EQ(r.header("X-EventID"), "IGNORE_EVENT") << r.path;
            ++marked;
        }
    }
    EXPECT_EQ(marked, 4u);
}

TEST_F(NDTransTaskManagerTest, PausingAndDeletingByFileType) {
    network(platform::ReachabilityStatus::None, 0);  // a task that is run pauses for want of network
    auto typed = [&](const std::string& name, std::int32_t contentType) {
        auto t = upload(name, "abc");
        t->contentType = contentType;
        return t;
    };
    auto video = typed("v.bin", 3);
    auto photo = typed("p.bin", 1);
    auto other = typed("o.bin", 1);
    queueManager->addBatchTransferTasks({video, photo, other});
    auto running = queue()->getTransTaskByTransID(video->transID);
    running->state = NDTransTaskState::getTransStateObj(KUploading);
    queue()->updateTranferTaskInfo(running);

    // Pausing one file type runs the queue, so a task of another type is tried.
    queueManager->userPauseAllTaskWithFileType(0, 3);
    EXPECT_EQ(stateOf(queueManager, video->transID), KUploadUserPaused);
    EXPECT_EQ(stateOf(queueManager, photo->transID), KUploadAutoPaused) << "tried, and paused for the network";
    EXPECT_EQ(queueManager->list(1).size(), 2u);
    EXPECT_EQ(queueManager->list(0).size(), 3u);

    // Pausing everything leaves the queue stopped.
    queueManager->startAllTaskForceStartFileType(0, false, 0);
    queueManager->userPauseAllTaskWithFileType(0, 0);
    for (const auto& t : {video, photo, other}) EXPECT_EQ(stateOf(queueManager, t->transID), KUploadUserPaused);

    // Deleting one file type removes its tasks and their rows; deleting all empties the queue.
    queueManager->deleteAllTasksWithFileType(0, 1);
    EXPECT_EQ(queueManager->list(0).size(), 1u);
    EXPECT_EQ(column(rows("SELECT transID FROM OrlentaSdkTransList"), "transID"), Strings{*video->transID});
    queueManager->deleteAllTasksWithFileType(0, 0);
    EXPECT_EQ(queueManager->getAllTransferTaskNum(), 0);
    EXPECT_TRUE(rows("SELECT * FROM OrlentaSdkTransList").empty());
}
