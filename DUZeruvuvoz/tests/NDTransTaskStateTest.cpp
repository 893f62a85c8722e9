/*
 * Sends events to transfer state objects and checks three things: the number returned, the state
 * the task ends in, and what was asked of its queue. The fixture hands each task a recording
 * queue, and the queue hands out a recording host, so state code runs without a real task store.
 * Reachability is overridden and the network monitor is pointed at a local test server before a
 * test body runs. Tests that really move bytes wait on the task's sequenceID before they look at
 * files or results.
 */
#include "DUZeruvuvoz/Manager/NDTransTaskDataManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskManager.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/NDTransTaskState.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TaskInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Utils/NetMonitor.h"
#include "DUZeruvuvoz/tests/NDTransferTestSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/net/Reachability.h"

namespace {

// A queue that records what the states ask of it.
class RecordingQueue : public NDTransTaskDataManager {
public:
    // Held for each push to calls and types, and by callsSeen and typesSeen while they copy.
    std::mutex lock;
    // Kept in order of arrival, so front() is the first thing a state asked for. Notification
    // names go to types instead and don't disturb that order.
    std::vector<std::string> calls;
    std::vector<std::string> types;
    bool wifiOnly = false;
    // Answer given by checkDownloadFinish; true makes a waiting download finish without a
    // transfer.
    bool complete = false;
    std::shared_ptr<NDTransTaskManager> hostManager;

    // Takes the lock itself, so it must not be called with the lock held: std::mutex is not
    // recursive.
    void add(const std::string& call) {
        std::lock_guard l(lock);
        calls.push_back(call);
    }
    // Reports success but stores nothing, so a test sees only that the update was requested.
    bool updateTranferTaskInfo(const std::shared_ptr<TaskInfo>&) override {
        add("update");
        return true;
    }
    void callbackWithTypeObject(const std::string& type, const std::shared_ptr<TaskInfo>&) override {
        std::lock_guard l(lock);
        types.push_back(type);
    }
    void checkEndBackgroundTask() override { add("endBackground"); }
    void enableBackgroundTask() override { add("enableBackground"); }
    bool isOnlyTransInWifi() override { return wifiOnly; }
    bool delTranferTaskInfo(const std::shared_ptr<TaskInfo>&) override {
        add("delTask");
        return true;
    }
    bool delFinishTaskInfo(const std::shared_ptr<TaskInfo>&) override {
        add("delFinish");
        return true;
    }
    void startTransRecord(const std::shared_ptr<TaskInfo>&) override { add("record"); }
    bool moveTaskToFinishTask(const std::shared_ptr<TaskInfo>&) override {
        add("toFinished");
        return true;
    }
    bool checkDownloadFinish(const std::shared_ptr<TransNode>&) override { return complete; }
    bool haveMultiTasksWithSameLocalPath(const std::string&) override { return false; }
    // Only noted, never acted on, so finishing one task can't set off another inside a test.
    void startNextTask() override { add("next"); }
    std::shared_ptr<NDTransTaskManager> host() override { return hostManager; }
    std::vector<std::string> typesSeen() {
        std::lock_guard l(lock);
        return types;
    }
    std::vector<std::string> callsSeen() {
        std::lock_guard l(lock);
        return calls;
    }
};

// Keeps each result as a dictionary. There is no copying accessor here, so a reader has to hold
// lock while it looks at results.
class StateRecordingHost : public NDTransTaskManager {
public:
    std::mutex lock;
    std::vector<std::shared_ptr<FXDictionary>> results;
    void transferCallBack(const FXId& result) override {
        std::lock_guard l(lock);
        results.push_back(FXDictionaryOf(result));
    }
};

class NDTransTaskStateTest : public NDTransferTest {
protected:
    // The base set-up comes first because the monitor needs the port of cloud.
    void SetUp() override {
        NDTransferTest::SetUp();
        queue = std::make_shared<RecordingQueue>();
        host = std::make_shared<StateRecordingHost>();
        queue->hostManager = host;
        platform::Reachability::setStatusOverride(platform::ReachabilityStatus::WiFi);
        fxtest::waitFor([] { return true; });
        NetMonitor::defaultMonitor()->startMonitorWithIPPort("127.0.0.1", static_cast<std::uint16_t>(cloud->port()));
        // The monitor takes up the override with a delay. A fatal failure here keeps the test body
        // from running, so no state is asked to act on an unknown network.
        ASSERT_TRUE(fxtest::waitFor([] { return NetMonitor::defaultMonitor()->currentReachability() == 1; }));
    }
    // The clock and the reachability override are global; left in place, they would leak into
    // whichever test runs next.
    void TearDown() override {
        platform::Clock::release();
        platform::Reachability::setStatusOverride(std::nullopt);
        NDTransferTest::TearDown();
    }
    // Builds a task already in the given state. The caller must pair the two arguments:
    // transferType 0 goes with the upload states, 1 with the download states. fileLocalPath is set
    // whether or not such a file exists.
    std::shared_ptr<TaskInfo> task(std::int32_t state, std::int32_t transferType = 0) {
        auto t = std::make_shared<TaskInfo>();
        t->dataManager = queue;
        t->transferType = transferType;
        t->state = NDTransTaskState::getTransStateObj(state);
        t->contentName = "a.bin";
        t->parentCatalogID = "ROOT";
        t->fileLocalPath = (folder / "a.bin").string();
        t->taskID = "T-1";
        t->contentID = "C-1";
        return t;
    }
    // The handler may replace t->state during the call, so read the state again afterwards.
    static std::int64_t send(const std::shared_ptr<TaskInfo>& t, std::int32_t event) {
        return t->state->onEventWithTaskInfo(event, t);
    }
    std::shared_ptr<RecordingQueue> queue;
    std::shared_ptr<StateRecordingHost> host;
};

}  // namespace

// An event the current state has no entry for gives -1 and leaves the queue untouched: progress
// while still waiting, or running while already running.
TEST_F(NDTransTaskStateTest, AnUnlistedEventChangesNothing) {
    auto waiting = task(KUploadWait);
    EXPECT_EQ(send(waiting, KTransEventProgress), -1);
    auto running = task(KDownLoading, 1);
    EXPECT_EQ(send(running, KTransEventRunning), -1);
    EXPECT_EQ(waiting->state->getState(), KUploadWait);
    EXPECT_TRUE(queue->callsSeen().empty());
    EXPECT_TRUE(queue->typesSeen().empty());
}

TEST_F(NDTransTaskStateTest, LosingTheNetworkPausesARunningTransfer) {
    for (std::int32_t code : {KUploading, KDownLoading}) {
        auto running = task(code, code == KUploading ? 0 : 1);
        // Any non-zero number will do; it makes the later check for 0 prove that the pause cleared
        // it.
        running->sequenceID = 987654;
        EXPECT_EQ(send(running, KTransEventNotReachable), 2);
        EXPECT_EQ(running->sequenceID, 0u);
        EXPECT_EQ(running->state->getState(), code == KUploading ? KUploadAutoPaused : KDownLoadAutoPaused);
    }
    EXPECT_EQ(queue->typesSeen(), (std::vector<std::string>{"TRANSFER_AUTOPAUSE_NOTIFICATION", "TRANSFER_AUTOPAUSE_NOTIFICATION"}));

    // The result 2 does not imply a change of state: with wifiOnly false the event is handled and
    // the upload goes on.
    auto unaffected = task(KUploading);
    EXPECT_EQ(send(unaffected, KTransEventReachableViaWWAN), 2) << "mobile network without Wi-Fi only";
    EXPECT_EQ(unaffected->state->getState(), KUploading);
}

TEST_F(NDTransTaskStateTest, TheRateCountsTheBytesOfReportsASecondApart) {
    platform::Clock::setNow(platform::Date::fromTimeIntervalSince1970(1700000000));
    auto running = task(KUploading);
    running->lastProgressDate = platform::Date::now();
    // Five seconds exceed the one-second interval, so the next report closes the interval and the
    // measured ones start from nothing.
    platform::Clock::advance(5);
    running->currentSize = 0;
    send(running, KTransEventProgress);  // empties the shared accumulator
    queue->types.clear();
    // The sizes are bytes per report, not a running total. The reports fall 0.3, 0.6 and 1.2
    // seconds after the last counted one, so only the third passes a second: one notification, and
    // (100 + 300 + 200) / 1.2 = 500.
    for (auto [seconds, size] : {std::pair{0.3, 100}, std::pair{0.3, 300}, std::pair{0.6, 200}}) {
        platform::Clock::advance(seconds);
        running->currentSize = size;
        EXPECT_EQ(send(running, KTransEventProgress), 2);
    }
    EXPECT_EQ(queue->typesSeen(), std::vector<std::string>{"TRANSFER_PROGRESS_NOTIFICATION"});
    EXPECT_FLOAT_EQ(running->transRate, 500.0f);

    // Calls the uploading state directly, because send would go to the paused state. A late
    // progress report for a task that has left the state gives 0.
    running->state = NDTransTaskState::getTransStateObj(KUploadUserPaused);
    EXPECT_EQ(TransUploading::shareInstance()->onEventWithTaskInfo(KTransEventProgress, running), 0);
}

TEST_F(NDTransTaskStateTest, ARunningEventStartsTheUploadThroughTheManager) {
    write("a.bin", pattern(500));
    auto waiting = task(KUploadWait);
    waiting->taskID.reset();
    EXPECT_EQ(send(waiting, KTransEventRunning), 2);
    EXPECT_EQ(waiting->state->getState(), KUploading);
    EXPECT_NE(waiting->sequenceID, 0u);
    EXPECT_FALSE(waiting->resumeTime) << "nothing was transferred before";
    EXPECT_EQ(queue->typesSeen(), std::vector<std::string>{"TRANSFER_RUNNING_NOTIFICATION"});
    EXPECT_EQ(queue->callsSeen().front(), "record");
    // Waits for the upload to end; before that, the last entry of results need not be the final
    // one.
    ASSERT_TRUE(finish(waiting->sequenceID));
    std::lock_guard l(host->lock);
    ASSERT_FALSE(host->results.empty());
    auto end = host->results.back();
    EXPECT_EQ(operation(end)->type, 118);
    EXPECT_EQ(operation(end)->resultCode, "0");
}

// All three starts return 1, but the resulting state tells them apart: an absent ID means failed,
// a network that is not allowed means auto-paused.
TEST_F(NDTransTaskStateTest, ARunningEventThatCannotStart) {
    auto orphan = task(KUploadWait);
    orphan->parentCatalogID.reset();
    EXPECT_EQ(send(orphan, KTransEventRunning), 1);
    EXPECT_EQ(orphan->state->getState(), KUploadFailed);

    platform::Reachability::setStatusOverride(platform::ReachabilityStatus::Cellular);
    // Without this wait the event could still be judged by the earlier Wi-Fi status.
    ASSERT_TRUE(fxtest::waitFor([] { return NetMonitor::defaultMonitor()->currentReachability() == 2; }));
    queue->wifiOnly = true;
    auto mobile = task(KDownLoadWait, 1);
    EXPECT_EQ(send(mobile, KTransEventRunning), 1);
    EXPECT_EQ(mobile->state->getState(), KDownLoadAutoPaused);
    auto calls = queue->callsSeen();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "record"), 0) << "no transfer record without a start";
    // Cellular stays in force, so the restriction has to go; otherwise the next task would pause
    // before its absent contentID matters.
    queue->wifiOnly = false;

    auto service = task(KDownLoadWait, 1);
    service->contentID.reset();
    EXPECT_EQ(send(service, KTransEventRunning), 1);
    EXPECT_EQ(service->state->getState(), KDownLoadFailed);
}

TEST_F(NDTransTaskStateTest, ADownloadCompleteLocallyFinishesAtOnce) {
    queue->complete = true;
    auto waiting = task(KDownLoadWait, 1);
    // The whole size becomes the rate, 4321 here, as no time was spent transferring.
    waiting->contentSize = 4321;
    EXPECT_EQ(send(waiting, KTransEventRunning), 2);
    EXPECT_EQ(waiting->state->getState(), KDownLoadFinish);
    EXPECT_TRUE(waiting->isSecondDownload);
    EXPECT_FLOAT_EQ(waiting->transRate, 4321.0f);
    EXPECT_EQ(queue->typesSeen(), std::vector<std::string>{"DONWLOAD_FINISH_NOTIFICATIO"});
    // The request for the next task may arrive after send has returned, so it is polled for.
    EXPECT_TRUE(fxtest::waitFor([&] {
        auto calls = queue->callsSeen();
        return std::find(calls.begin(), calls.end(), "next") != calls.end();
    }));
}

TEST_F(NDTransTaskStateTest, AnExistingTargetIsRenamedWithTheTime) {
    // A stopped clock keeps the stamp, which counts whole seconds, equal to the one the code
    // computes later.
    platform::Clock::setNow(platform::Date::fromTimeIntervalSince1970(1700000000));
    auto stamp = NDUtils::getCurrentTimeWithFormat("yyyyMMddHHmmss");
    EXPECT_EQ(NDTransTaskState::renameDownLoadFileName("/d/photo.jpg"), "/d/photo_" + stamp + ".jpg");
    // A name without an extension still gets the dot, at its end.
    EXPECT_EQ(NDTransTaskState::renameDownLoadFileName("/d/readme"), "/d/readme_" + stamp + ".");

    auto id = cloud->transfer().addContent("photo.jpg", pattern(300));
    // Occupies the target path. The download must leave this file alone and put its 300 bytes
    // under the new name, updating both contentName and fileLocalPath.
    write("photo.jpg", "old");
    auto waiting = task(KDownLoadWait, 1);
    waiting->contentID = id;
    waiting->fileLocalPath = (folder / "photo.jpg").string();
    EXPECT_EQ(send(waiting, KTransEventRunning), 2);
    EXPECT_EQ(waiting->contentName, "photo_" + stamp + ".jpg");
    ASSERT_TRUE(finish(waiting->sequenceID));
    EXPECT_EQ(read(*waiting->fileLocalPath), pattern(300));
    EXPECT_EQ(read((folder / "photo.jpg").string()), "old");
}

TEST_F(NDTransTaskStateTest, CancelDeletesTheServiceTaskOnlyWhereItIsIdle) {
    struct Case {
        std::int32_t state;
        const char* localCall;
        bool serviceDeletion;
    };
    const Case cases[] = {{KUploadFinish, "delFinish", true}, {KUploadWait, "delTask", true},
                          {KUploadHangUp, "delTask", false}, {KDownLoadFailed, "delTask", false}};
    for (const auto& c : cases) {
        // Both records are emptied per case, so front() and the count of service posts belong to
        // this state alone.
        cloud->clearRequests();
        queue->calls.clear();
        // Codes from 1000 up are treated as downloads.
        auto t = task(c.state, c.state >= 1000 ? 1 : 0);
        EXPECT_EQ(send(t, KTransEventUserCancel), 2) << c.state;
        EXPECT_EQ(queue->callsSeen().front(), c.localCall) << c.state;
        if (c.serviceDeletion)
            EXPECT_TRUE(fxtest::waitFor([&] { return servicePosts("delUploadTask") == 1; })) << c.state;
        else
            EXPECT_EQ(servicePosts("delUploadTask"), 0u) << c.state;
    }
}

TEST_F(NDTransTaskStateTest, AHangUpIsReportedOnceUntilTheNetworkIsStable) {
    auto hung = task(KUploadHangUp);
    EXPECT_EQ(send(hung, KTransEventNetUnStable), 2);
    // The repeat is handled, hence 2 again, but hangUpReportFlag suppresses a second notification.
    // The stable event clears the flag and puts the task back in the waiting state.
    EXPECT_EQ(send(hung, KTransEventNetUnStable), 2);
    EXPECT_EQ(queue->typesSeen(), std::vector<std::string>{"UPLOAD_HANGUP_NOTIFICATION"});
    EXPECT_EQ(send(hung, KTransEventNetStable), 2);
    EXPECT_FALSE(hung->hangUpReportFlag);
    EXPECT_EQ(hung->state->getState(), KUploadWait);
}
