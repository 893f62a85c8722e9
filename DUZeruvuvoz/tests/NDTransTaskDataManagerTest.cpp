/*
 * Drives a transfer queue directly, against a real database but with a recording host and a
 * recording delegate in place of the manager and its listeners. A test fills the queue through
 * addTransTask or loads it from stored rows, calls one operation and then compares three things:
 * the order and states of the list in memory, the rows in the table, and the calls the two
 * recorders saw. List and table are separate: adding a task writes no row, so tests that need one
 * insert it themselves. Some effects come later, on the global queue or in a turn of the main
 * loop; these are waited for, or held back with GlobalQueueStall where their timing is the point.
 */
#include <filesystem>
#include <fstream>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "DUZeruvuvoz/Manager/NDBatchEventInfo.h"
#include "DUZeruvuvoz/Manager/NDTransTaskDataManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskDelegate.h"
#include "DUZeruvuvoz/Manager/NDTransTaskManager.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/NDTransTaskState.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TaskInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferStatusInfo.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/tests/NDDatabaseTestSupport.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/ui/Application.h"

using Strings = std::vector<std::string>;

namespace {

// Takes the manager's place and writes down what the queue asks of it. None of the overrides calls
// the base, so no transfer is started by these requests.
class RecordingHost : public NDTransTaskManager {
public:
    // One ended batch as it was reported. The finished tasks are reduced to their IDs at that
    // moment, so later changes to the task objects don't alter the record.
    struct Batch {
        std::string id;
        std::shared_ptr<FXObject> extInfo;
        Strings finished;
    };
    std::mutex lock;
    std::vector<Batch> batches;
    int runs = 0, restarts = 0;
    void transferCallBack(const FXId&) override {}
    void runTransferTask() override {
        std::lock_guard l(lock);
        ++runs;
    }
    void restartHangUpTask() override {
        std::lock_guard l(lock);
        ++restarts;
    }
    void batchOverExtInfoFinishTasks(const std::string& id, const std::shared_ptr<FXObject>& extInfo,
                                     const Tasks& finished) override {
        std::lock_guard l(lock);
        Strings ids;
        // A task without an ID is kept as an empty text, so the number of finished tasks stays
        // right.
        for (const auto& t : finished) ids.push_back(t->transID.value_or(""));
        batches.push_back({id, extInfo, ids});
    }
};

// Turns each notice into a short text, so a test can compare kind, task and order of the notices
// in a single comparison.
class RecordingDelegate : public NDTransTaskDelegate {
public:
    std::mutex lock;
    Strings calls;
    // Switches all the optional operations at once. When false, the queue must skip them or fall
    // back to its own defaults.
    bool answers = true;
    bool complete = true;
    void add(std::string call) {
        std::lock_guard l(lock);
        calls.push_back(std::move(call));
    }
    void didTaskStatusChanged(const std::shared_ptr<TransNode>& n) override { add("status:" + n->transID.value_or("")); }
    void didTaskProgressChanged(const std::shared_ptr<TransNode>& n) override { add("progress:" + n->transID.value_or("")); }
    // One callback serves two meanings: true says the number of tasks changed, false that only
    // their order did.
    void didTransTransCountChanged(bool c) override { add(c ? "count" : "order"); }
    bool respondsToEndTransRecordStatistics() const override { return answers; }
    void endTransRecordStatistics(const std::string& id) override { add("end:" + id); }
    bool respondsToStartTransRecordStatisticsInfo() const override { return answers; }
    void startTransRecordStatisticsInfo(bool upload, const std::map<std::string, std::string>& info) override {
        std::string keys = upload ? "up" : "down";
        // Only the keys are recorded. A std::map is walked in sorted order, so the text is the
        // same in every run, such as "down,contentSize,ownerMSISDN,savedPath,transID".
        for (const auto& e : info) keys += "," + e.first;
        add(keys);
    }
    bool respondsToCheckDownloadTaskFinish() const override { return answers; }
    bool checkDownloadTaskFinish(const std::shared_ptr<TransNode>&) override { return complete; }
    bool respondsToShouldStartAllAutoPausedTasks() const override { return answers; }
    // Answers the opposite of what the queue assumes without a delegate, so a test can see where
    // the answer came from.
    bool shouldStartAllAutoPausedTasks() override { return false; }
    // Hands out a copy made under the lock, because a delayed notice can still be added while the
    // caller compares.
    Strings seen() {
        std::lock_guard l(lock);
        return calls;
    }
    void clear() {
        std::lock_guard l(lock);
        calls.clear();
    }
};

// Gives each test a queue with no tasks, its own two recorders, and the database of the base
// fixture.
class NDTransTaskDataManagerTest : public NDDatabaseTest {
protected:
    void SetUp() override {
        NDDatabaseTest::SetUp();
        host = std::make_shared<RecordingHost>();
        queue = NDTransTaskDataManager::initWithHost(host);
        delegate = std::make_shared<RecordingDelegate>();
        queue->addDelegate(delegate);
    }
    void TearDown() override {
        // Drops the configuration so that the order switches a test has set don't reach the next
        // one.
        NDUtils::releaseConfigInfo();
        NDDatabaseTest::TearDown();
    }
    static std::shared_ptr<TaskInfo> task(const std::string& id, std::int32_t type, std::int32_t state,
                                          const std::string& batch = "") {
        auto t = std::make_shared<TaskInfo>();
        t->transID = id;
        t->transferType = type;
        t->state = NDTransTaskState::getTransStateObj(state);
        // Without a batch the field stays unset instead of holding empty text, so the task belongs
        // to no batch at all.
        if (!batch.empty()) t->batchID = batch;
        return t;
    }
    void add(const std::vector<std::shared_ptr<TaskInfo>>& tasks) {
        // A failing assertion leaves only this helper, not the test that called it.
        for (const auto& t : tasks) ASSERT_TRUE(queue->addTransTask(t));
    }
    // The IDs as the list in memory holds them, front to back. Nothing is read from the table.
    Strings order() {
        Strings ids;
        for (const auto& t : queue->getAllTransferList()) ids.push_back(*t->transID);
        return ids;
    }
    std::vector<std::int32_t> states() {
        std::vector<std::int32_t> codes;
        // A task that has no state shows as -1, which is none of the state codes.
        for (const auto& t : queue->getAllTransferList()) codes.push_back(t->state ? t->state->getState() : -1);
        return codes;
    }
    // The queue reads these switches from the saved configuration, so they can be changed between
    // two calls on the same queue.
    static void switches(bool start, bool pause, bool fail) {
        auto config = NDUtils::getConfigInfo();
        config->orlenta_TransTask_Order_Start = start;
        config->orlenta_TransTask_Order_Pause = pause;
        config->orlenta_TransTask_Order_Fail = fail;
        NDUtils::saveConfigInfo(config);
    }
    // The table's view, to be set against order(). The default condition "1" is true for every
    // row, and sorting by _ID gives the order of insertion.
    Strings stored(const std::string& where = "1") {
        return column(rows("SELECT transID FROM OrlentaSdkTransList WHERE " + where + " ORDER BY _ID"), "transID");
    }

    std::shared_ptr<RecordingHost> host;
    std::shared_ptr<NDTransTaskDataManager> queue;
    std::shared_ptr<RecordingDelegate> delegate;
};

// Other queues of this process (the shared manager's) begin and end running
// time of their own, in turns of the loop: the counts are read with no turn
// between them, and ending a task that is no longer running changes nothing.
// Whether the task was still running; it is not afterwards.
bool endedHere(platform::Application::BackgroundTaskIdentifier id) {
    auto& app = platform::Application::sharedApplication();
    // Ending a task lowers the count only if that task was still running. With 3 running, a live
    // ID leaves 2 and gives true, while one already given back leaves 3 and gives false.
    const auto before = app.backgroundTaskCount();
    app.endBackgroundTask(id);
    return app.backgroundTaskCount() == before - 1;
}

// Keeps every thread of the global queue busy until released: work queued
// meanwhile runs only after what the test does next. A stall made after a
// release returns once every thread has finished what was queued before it.
class GlobalQueueStall {
public:
    // The blocks share the state by pointer and not through this object, since some of them may
    // run only after it is gone.
    GlobalQueueStall() : state_(std::make_shared<State>()) {
        // hardware_concurrency may return 0 when the number isn't known, and the floor of 4 covers
        // that too.
        const unsigned threads = std::max(4u, std::thread::hardware_concurrency());
        // Two blocks more than threads are queued, but only as many as there are threads must have
        // started. With 8 threads, 10 are queued and 8 have to report, as the other two may find
        // no free thread until the release.
        for (unsigned i = 0; i < threads + 2; ++i)
            platform::Dispatch::global().async([state = state_] {
                std::unique_lock lock(state->mutex);
                ++state->started;
                state->changed.notify_all();
                // Waiting gives up the mutex, which lets the next block count itself. The limit of
                // ten seconds frees the threads even if no release comes.
                state->changed.wait_for(lock, std::chrono::seconds(10), [&] { return state->released; });
            });
        std::unique_lock lock(state_->mutex);
        EXPECT_TRUE(state_->changed.wait_for(lock, std::chrono::seconds(10), [&] { return state_->started >= threads; }));
    }
    // Releases at the end of a scope too, so a test that leaves early through a failed assertion
    // doesn't keep the threads blocked. Releasing twice changes nothing.
    ~GlobalQueueStall() { release(); }
    void release() {
        std::lock_guard lock(state_->mutex);
        state_->released = true;
        state_->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        unsigned started = 0;
        bool released = false;
    };
    std::shared_ptr<State> state_;
};

}  // namespace

TEST_F(NDTransTaskDataManagerTest, LoadingPicksTheKindsTasksNormalisesAndRebasesThem) {
    // The path lies in a container that no longer exists. It has a Documents part, so loading can
    // move it under the present home.
    auto moved = task("moved", 0, KUploadUserPaused);
    moved->fileLocalPath = "/var/old-container/Documents/a/b";
    moved->localThumbUrl = "/var/old-container/Documents/t/thumb.jpg";
    auto asset = task("asset", 0, KUploadFailed);
    // An asset address is no file path and has no such part, so it has to come through unchanged.
    asset->fileLocalPath = "assets-library://asset/asset.JPG?id=1";
    auto down = task("down", 1, KDownLoadHangUp);
    auto url = task("url", 3, KDownLoadWait);
    auto backup = task("backup", 4, KUploadWait, "B1");
    backup->queueOrder = 7;
    auto other = task("other", 2, KUploadUserPaused);
    auto shot = task("shot", 6, KUploadWait);
    auto done = task("done", 0, KUploadFinish);
    done->endTime = "20240101000000";
    ASSERT_TRUE(db->insertTransferTasks({moved, asset, down, url, backup, other, shot, done}));

    // Kind 0 takes types 0, 1, 2 and 6 and leaves the URL download, the backup and the finished
    // row out. Paused, failed, hung-up and waiting tasks all come back auto-paused, except the one
    // of type 2, which keeps its state.
    queue->loadResource(0);
    EXPECT_EQ(order(), (Strings{"moved", "asset", "down", "other", "shot"}));
    EXPECT_EQ(states(), (std::vector<std::int32_t>{KUploadAutoPaused, KUploadAutoPaused, KDownLoadAutoPaused,
                                                    KUploadUserPaused, KUploadAutoPaused}))
        << "a newly shot photo waits with the file uploads";
    auto home = platform::Files::sandboxRoot().string();
    auto listed = queue->getTransTaskByTransID("moved");
    EXPECT_EQ(listed->fileLocalPath, home + "/Documents/a/b");
    EXPECT_EQ(listed->localThumbUrl, home + "/Documents/t/thumb.jpg");
    // The task points back to its queue through a weak pointer, so the two don't keep each other
    // alive.
    EXPECT_EQ(listed->dataManager.lock(), queue);
    EXPECT_EQ(queue->getTransTaskByTransID("asset")->fileLocalPath, asset->fileLocalPath);
    // The finished row isn't listed but is counted, and only for its own kind: loading kind 1
    // below gives 0.
    EXPECT_EQ(queue->getAllFinsihedTaskNum(), 1);
    // The moved path is written back in the background.
    EXPECT_TRUE(fxtest::waitFor([&] { return !stored("fileLocalPath = '" + home + "/Documents/a/b'").empty(); }));

    // Loading replaces the list instead of adding to it. Type 2 turns up again here and under kind
    // 2, so it belongs to all three.
    queue->loadResource(1);
    EXPECT_EQ(order(), (Strings{"backup", "other"}));
    EXPECT_EQ(states(), (std::vector<std::int32_t>{KUploadWait, KUploadUserPaused})) << "kind 1 keeps the states";
    EXPECT_EQ(queue->maxQueueOrder(), 7);
    EXPECT_EQ(queue->getAllFinsihedTaskNum(), 0);
    queue->loadResource(2);
    EXPECT_EQ(order(), (Strings{"url", "other"}));

    queue->clearResource();
    EXPECT_EQ(queue->getAllTransferTaskNum(), 0);
    // The highest order number, taken from the backup row, outlives both the next load and the
    // clearing.
    EXPECT_EQ(queue->maxQueueOrder(), 7);
    EXPECT_EQ(stored().size(), 8u) << "clearing leaves the database";
}

TEST_F(NDTransTaskDataManagerTest, PathsAreRebasedOnlyWhenMissingAndMarked) {
    // This file exists, so its path must come back as it is although it contains a Documents part
    // too.
    auto existing = platform::Files::documentsDir() / "here.txt";
    std::ofstream(existing) << "x";
    EXPECT_EQ(NDTransTaskDataManager::getRealPathByLocalPath(existing.string()), existing.string());
    auto home = platform::Files::sandboxRoot().string();
    // What stands before the marker is replaced by the present home and the rest is kept, so
    // "/old/Documents/a/b" becomes the home followed by "/Documents/a/b". A path without a marker
    // is returned unchanged, even if nothing is there.
    for (auto [path, expected] : std::vector<std::pair<std::string, std::string>>{
             {"/old/Documents/a/b", home + "/Documents/a/b"},
             {"/old/nimbra_iPhone.app/x", home + "/nimbra_iPhone.app/x"},
             {"/old/nimbra_iPad.app/y", home + "/nimbra_iPad.app/y"},
             {"/old/elsewhere/z", "/old/elsewhere/z"}})
        EXPECT_EQ(NDTransTaskDataManager::getRealPathByLocalPath(path), expected);
}

TEST_F(NDTransTaskDataManagerTest, AddingUpdatingAndDeletingTasks) {
    auto fresh = task("", 0, KUploadWait);
    // The helper always sets an ID, so it is removed here to make the queue create one. The 36
    // characters checked below are the length of a UUID with its hyphens.
    fresh->transID.reset();
    ASSERT_TRUE(queue->addTransTask(fresh));
    ASSERT_TRUE(fresh->transID);
    EXPECT_EQ(fresh->transID->size(), 36u) << "the caller's record gets the new ID";
    // Changing the caller's object after adding must not reach the list, so later changes have to
    // go through the queue.
    fresh->contentName = "changed later";
    EXPECT_FALSE(queue->getTransTaskByTransID(fresh->transID)->contentName) << "the list holds a copy";
    EXPECT_FALSE(queue->addTransTask(nullptr));

    auto first = task("dup", 1, KDownLoadWait);
    first->contentID = "one";
    auto second = task("dup", 1, KDownLoadWait);
    second->contentID = "two";
    add({first, second});
    // The two tasks with the same ID both stay in the list, next to the one added first. A lookup
    // by that ID finds the later one.
    EXPECT_EQ(queue->getAllTransferTaskNum(), 3);
    EXPECT_EQ(queue->getTransTaskByTransID("dup")->contentID, "two");

    // A row is written for file tasks, never for backup and restore tasks.
    auto row = task("row", 0, KUploadWait);
    auto backup = task("bak", 4, KUploadWait);
    ASSERT_TRUE(db->insertTransferTasks({row, backup}));
    row->completeSize = 55;
    backup->completeSize = 66;
    EXPECT_TRUE(queue->updateTranferTaskInfo(row)) << "not listed, but the row is updated";
    // The update reports success although no backup row is written: its size stays 0, while the
    // file task's becomes 55.
    EXPECT_TRUE(queue->updateTranferTaskInfo(backup));
    EXPECT_EQ(column(rows("SELECT completeSize FROM OrlentaSdkTransList ORDER BY _ID"), "completeSize"),
              (Strings{"55", "0"}));

    // The task is listed now as well, so the deletion has two places to clear, the list and the
    // table. The unlisted backup row must remain.
    add({row});
    EXPECT_TRUE(queue->delTranferTaskInfo(row));
    EXPECT_FALSE(queue->getTransTaskByTransID("row"));
    EXPECT_EQ(stored(), Strings{"bak"});
    EXPECT_FALSE(queue->delTranferTaskInfo(nullptr));
    EXPECT_FALSE(queue->delTransTaskByTransID(std::string()));
}

TEST_F(NDTransTaskDataManagerTest, LookupsCountsAndTheStatusSummary) {
    auto down = task("d", 1, KDownLoadWait);
    down->contentID = "c1";
    down->fileLocalPath = "/p";
    down->fileUrl = "http://u";
    auto up = task("u", 0, KUploadWait);
    up->taskID = "t1";
    up->contentName = "n";
    up->fileLocalPath = "/p";
    // The order matters for the checks below: the hung-up task comes first, so a lookup for a
    // waiting task has to pass over it.
    add({task("hung", 0, KUploadHangUp), down, up, task("run", 1, KDownLoading), task("fail", 0, KUploadFailed),
         task("auto", 1, KDownLoadAutoPaused)});
    EXPECT_EQ(queue->getTransTaskByContentID("c1")->transID, "d");
    EXPECT_EQ(queue->getTransTaskByTaskIDContentNameLocalPath("t1", "n", "/p")->transID, "u");
    EXPECT_FALSE(queue->getTransTaskByTaskIDContentNameLocalPath("t1", "N", "/p")) << "case counts";
    EXPECT_EQ(queue->getTransTaskByContentNameLocalPath("n", "/p")->transID, "u");
    EXPECT_EQ(queue->getTransTaskByLocalPathUrl("/p", "http://u")->transID, "d");
    // Several listed tasks have no content ID, and an empty one must not match them.
    EXPECT_FALSE(queue->getTransTaskByContentID(std::string()));
    // An upload and a download share "/p"; the direction of the transfer makes no difference to
    // this check.
    EXPECT_TRUE(queue->haveMultiTasksWithSameLocalPath("/p"));
    EXPECT_FALSE(queue->haveMultiTasksWithSameLocalPath("/other"));
    // The download stands before the waiting upload, so it is the first waiting task of either
    // direction, while the next call looks at uploads only.
    EXPECT_EQ(queue->getWaitTask()->transID, "d");
    EXPECT_EQ(queue->getWaitUploadTask()->transID, "u");
    EXPECT_EQ(queue->getRunningTask()->transID, "run");
    EXPECT_EQ(queue->getRunningTaskNum(), 1);
    EXPECT_EQ(queue->getAllRunningOrWaitTaskNum(), 3) << "a hung-up task is neither";

    auto finished = task("f", 1, KDownLoading);
    finished->contentID = "c9";
    add({finished});
    // Finishing a file download updates its row and doesn't create one, so the row must exist
    // first.
    ASSERT_TRUE(db->insertTransferTask(finished));
    ASSERT_TRUE(queue->moveTaskToFinishTask(finished));
    EXPECT_FALSE(queue->getTransTaskByTransID("f"));
    // A finished task must no longer be found by its content ID either.
    EXPECT_FALSE(queue->getTransTaskByContentID("c9"));

    auto status = std::make_shared<TransferStatusInfo>();
    // Called twice on one object to show that the numbers are added and not reset, so each value
    // below is double what one pass gives.
    queue->getTransferStatusInfo(status);
    queue->getTransferStatusInfo(status);
    // One pass counts only the waiting upload, as the hung-up one appears in no figure.
    EXPECT_EQ(status->iTotalUploadNum, 2);
    EXPECT_EQ(status->iUploadingNum, 0);
    EXPECT_EQ(status->iUploadFailedNum, 2);
    EXPECT_EQ(status->iTotalDownloadNum, 6) << "waiting, running and finished, twice";
    EXPECT_EQ(status->iDownloadingNum, 2);
    EXPECT_EQ(status->iDownloadFinishedNum, 2);
    // The listed downloads include none that failed. The auto-paused one is what counts here, once
    // in each pass.
    EXPECT_EQ(status->iDownloadFailedNum, 2);
}

TEST_F(NDTransTaskDataManagerTest, TheQueueOrderFollowsTheSwitches) {
    add({task("A", 0, KUploadUserPaused), task("B", 0, KUploadWait), task("C", 1, KDownLoadFailed),
         task("D", 1, KDownLoading)});
    switches(false, true, true);
    queue->sortAllTransferTasks();
    // Tasks under way or waiting keep their order in front, followed by the paused A and then the
    // failed C.
    EXPECT_EQ(order(), (Strings{"B", "D", "A", "C"}));
    // The first sort has already moved the tasks, so the list is built again for the second to
    // start from the same order.
    queue->clearResource();
    add({task("A", 0, KUploadUserPaused), task("B", 0, KUploadWait), task("C", 1, KDownLoadFailed),
         task("D", 1, KDownLoading)});
    switches(false, false, true);
    delegate->clear();
    queue->sortAllTransferTasks();
    // With the pause switch off, A keeps its place at the front and only the failed C goes to the
    // back.
    EXPECT_EQ(order(), (Strings{"A", "B", "D", "C"}));
    EXPECT_EQ(delegate->seen(), Strings{"order"}) << "one notice for the whole re-sort";

    // Single moves: a failure goes back, a pause stays unless switched, a start comes forward when switched.
    delegate->clear();
    auto b = queue->getTransTaskByTransID("B");
    // B was added as waiting; it is the type of the notice that sends it to the back.
    queue->callbackWithTypeObject("UPLOAD_FAILED_NOTIFICATION", b);
    EXPECT_EQ(order(), (Strings{"A", "D", "C", "B"}));
    queue->callbackWithTypeObject("TRANSFER_USERPAUSE_NOTIFICATION", queue->getTransTaskByTransID("A"));
    queue->callbackWithTypeObject("TRANSFER_RUNNING_NOTIFICATION", queue->getTransTaskByTransID("C"));
    EXPECT_EQ(order(), (Strings{"A", "D", "C", "B"}));
    switches(true, false, true);
    // The second notice finds C already in front, so nothing moves and no order notice goes out.
    // That is why only two are counted below.
    queue->callbackWithTypeObject("TRANSFER_RUNNING_NOTIFICATION", queue->getTransTaskByTransID("C"));
    queue->callbackWithTypeObject("TRANSFER_RUNNING_NOTIFICATION", queue->getTransTaskByTransID("C"));
    EXPECT_EQ(order(), (Strings{"C", "A", "D", "B"}));
    auto seen = delegate->seen();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "order"), 2) << "the move to the back and one to the front";

    // Backup tasks are not moved on their own changes.
    queue->clearResource();
    add({task("X", 4, KUploadFailed), task("Y", 4, KUploadWait)});
    // The same notice that moved B leaves X where it is, because X is a backup task.
    queue->callbackWithTypeObject("UPLOAD_FAILED_NOTIFICATION", queue->getTransTaskByTransID("X"));
    EXPECT_EQ(order(), (Strings{"X", "Y"}));
}

TEST_F(NDTransTaskDataManagerTest, TheFanOutByType) {
    auto t = task("T", 0, KUploading);
    add({t});
    // The expected texts fix the sequence as well as the set: an addition reports the count before
    // the status, a finish reports the status, then the end of its record, then the count. The
    // type texts must be spelled exactly as they are here.
    auto cases = std::vector<std::pair<std::string, Strings>>{
        {"TRANSFER_ADD_NOTIFICATION", {"count", "status:T"}},
        {"TRANSFER_WAIT_NOTIFICATION", {"status:T"}},
        {"TRANSFER_PROGRESS_NOTIFICATION", {"progress:T"}},
        {"TRANSFER_CANCCEL_NOTIFICATION", {"end:T", "count"}},
        {"UPLOAD_FINISH_NOTIFICATIO", {"status:T", "end:T", "count"}},
        {"UPLOAD_ALL_FINISH_NOTIFICATION", {}},
    };
    for (const auto& c : cases) {
        delegate->clear();
        queue->callbackWithTypeObject(c.first, t);
        EXPECT_EQ(delegate->seen(), c.second) << c.first;
    }
    delegate->answers = false;
    delegate->clear();
    queue->callbackWithTypeObject("TRANSFER_CANCCEL_NOTIFICATION", t);
    // The end of the record is skipped without an answer to it, but the count notice still goes
    // out.
    EXPECT_EQ(delegate->seen(), Strings{"count"}) << "the optional operation only where answered";

    // An instant transfer's count notice comes a moment later.
    t->isSecondUpload = true;
    delegate->clear();
    queue->callbackWithTypeObject("UPLOAD_FINISH_NOTIFICATIO", t);
    EXPECT_EQ(delegate->seen(), Strings{"status:T"});
    EXPECT_TRUE(fxtest::waitFor([&] { return delegate->seen().size() == 2; }));
    EXPECT_EQ(delegate->seen().back(), "count");

    queue->removeDelegate(delegate);
    delegate->clear();
    // Covers two things at once: a removed delegate hears nothing, and a notice may come without a
    // task.
    queue->callbackWithTypeObject("TRANSFER_ADD_NOTIFICATION", nullptr);
    EXPECT_TRUE(delegate->seen().empty());
}

TEST_F(NDTransTaskDataManagerTest, BatchBookkeeping) {
    add({task("a", 4, KUploadWait, "B"), task("b", 4, KUploadWait, "B")});
    auto ext = std::make_shared<NDBatchEventInfo>();
    queue->addBatchEventExtInfoExtInfo("B", ext);
    // No listed task belongs to this batch, so the information is dropped and removing from it
    // below reports no ended batch.
    queue->addBatchEventExtInfoExtInfo("unknown", ext);
    std::shared_ptr<FXObject> out;
    // The batch still has b left after this, so it isn't over. Removing b empties it, and only
    // then is the extra information handed out.
    EXPECT_FALSE(queue->batchOverWhenRemoveTransIDFromBatchExtInfo("a", "B", &out));
    EXPECT_TRUE(queue->batchOverWhenRemoveTransIDFromBatchExtInfo("b", "B", &out));
    EXPECT_EQ(out, ext);
    EXPECT_FALSE(queue->batchOverWhenRemoveTransIDFromBatchExtInfo("b", "B", &out)) << "the batch is gone";
    EXPECT_FALSE(queue->batchOverWhenRemoveTransIDFromBatchExtInfo("x", "unknown", &out)) << "no record was made";
    // Removing IDs from the batch's record doesn't touch the list, where a and b still wait. A
    // batch with no listed task counts as finished.
    EXPECT_FALSE(queue->checkBatchTaskFinish("B")) << "judged from the list";
    EXPECT_TRUE(queue->checkBatchTaskFinish("never"));
}

TEST_F(NDTransTaskDataManagerTest, FinishingTasksAndEndingTheirBatches) {
    auto a = task("a", 4, KUploading, "B");
    a->taskID = "up-a";
    auto b = task("b", 4, KUploading, "B");
    b->taskID = "up-b";
    add({a, b});
    auto ext = std::make_shared<NDBatchEventInfo>();
    queue->addBatchEventExtInfoExtInfo("B", ext);
    // One member still runs, so the host must not hear of the batch yet. The second finish ends it
    // and reports both tasks in one call.
    ASSERT_TRUE(queue->moveTaskToFinishTask(a));
    EXPECT_TRUE(host->batches.empty());
    ASSERT_TRUE(queue->moveTaskToFinishTask(b));
    ASSERT_EQ(host->batches.size(), 1u);
    EXPECT_EQ(host->batches[0].extInfo, ext);
    EXPECT_EQ(host->batches[0].finished.size(), 2u);
    // The rows were not inserted by the test, so they can only come from finishing. Code 3 is a
    // finished upload; the download below gets 1003.
    EXPECT_EQ(stored("state = 3"), (Strings{"a", "b"})) << "backup tasks get their row when they finish";
    auto finished = queue->getAllFinishList();
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[0]->transID, "b") << "newest first";
    // The end time has the 14 digits of a stamp such as "20240101000000".
    EXPECT_EQ(finished[0]->endTime->size(), 14u);

    // A file download updates its row and finishes as 1003; a task without a batch ends none.
    auto d = task("d", 1, KDownLoading);
    ASSERT_TRUE(db->insertTransferTask(d));
    add({d});
    ASSERT_TRUE(queue->moveTaskToFinishTask(d));
    EXPECT_EQ(column(rows("SELECT state FROM OrlentaSdkTransList WHERE transID = 'd'"), "state"), Strings{"1003"});
    EXPECT_EQ(host->batches.size(), 1u);
    EXPECT_FALSE(queue->moveTaskToFinishTask(nullptr));

    // The last file task of a batch ends it without extra information.
    auto f1 = task("f1", 0, KUploading, "F");
    f1->taskID = "t";
    auto f2 = task("f2", 0, KUploading, "F");
    f2->taskID = "t2";
    ASSERT_TRUE(db->insertTransferTasks({f1, f2}));
    add({f1, f2});
    queue->addBatchEventExtInfoExtInfo("F", ext);
    ASSERT_TRUE(queue->moveTaskToFinishTask(f1));
    // The batch ends through a deletion here: f1 has finished and f2 was the only one left. The
    // host gets f1 alone, and no extra information even though some was registered for "F".
    ASSERT_TRUE(queue->delTransTaskByTransID("f2"));
    ASSERT_EQ(host->batches.size(), 2u);
    EXPECT_EQ(host->batches[1].id, "F");
    EXPECT_EQ(host->batches[1].extInfo, nullptr);
    EXPECT_EQ(host->batches[1].finished, Strings{"f1"});

    // A newly shot photo leaves the unfinished list like a file upload.
    auto shot = task("shot", 6, KUploading);
    shot->taskID = "t6";
    ASSERT_TRUE(db->insertTransferTask(shot));
    add({shot});
    // Type 6 has to be treated as a file task when it finishes, or it would stay in the list.
    ASSERT_TRUE(queue->moveTaskToFinishTask(shot));
    EXPECT_FALSE(queue->getTransTaskByTransID("shot"));
}

TEST_F(NDTransTaskDataManagerTest, BulkPauseStartAndAutoPause) {
    // Adds the content type to the shared helper, because the bulk operations below can be limited
    // to one.
    auto photo = [](const std::string& id, std::int32_t type, std::int32_t state, std::int32_t contentType) {
        auto t = task(id, type, state);
        t->contentType = contentType;
        return t;
    };
    add({photo("u0", 0, KUploadWait, 1), photo("u2", 0, KUploading, 3), photo("u14", 0, KUploadHangUp, 3),
         photo("u1", 0, KUploadUserPaused, 1), photo("u4", 0, KUploadFailed, 3), photo("d0", 1, KDownLoadWait, 3),
         photo("x", 2, KUploadWait, 3)});
    // Waiting, running and hung-up uploads become 10 and the waiting download 10010. A user's
    // pause (1) and a failure (4) are left alone, and so is the task of type 2.
    queue->autoPauseAllTasks();
    EXPECT_EQ(states(), (std::vector<std::int32_t>{10, 10, 10, 1, 4, 10010, 0}));
    // The way back leads to waiting: u2 was running before the pause and returns as 0. The host is
    // asked once to restart hung-up tasks.
    queue->startAllAutoPausedTasks(1);
    EXPECT_EQ(states(), (std::vector<std::int32_t>{0, 0, 0, 1, 4, 1000, 0}));
    EXPECT_EQ(host->restarts, 1);

    queue->pauseAllTasksWithFileType(0, 1);
    EXPECT_EQ(states(), (std::vector<std::int32_t>{1, 0, 0, 1, 4, 1000, 0})) << "only content type 1";
    // Tasks of content type 3 move in front and start, the failed u4 among them. The two of type 1
    // go behind and stay paused.
    queue->startAllTasksForceStartFileType(0, true, 3);
    EXPECT_EQ(order(), (Strings{"u2", "u14", "u4", "d0", "x", "u0", "u1"}));
    EXPECT_EQ(states(), (std::vector<std::int32_t>{0, 0, 0, 1000, 0, 1, 1}));
    queue->startAllTasksForceStartFileType(0, true, 0);
    EXPECT_EQ(order(), (Strings{"u2", "u14", "u4", "d0", "x", "u0", "u1"})) << "file type 0 keeps the order";
    // File type 0 stands for every content type. The task of type 2 keeps its 0 even so.
    queue->pauseAllTasksWithFileType(0, 0);
    EXPECT_EQ(states(), (std::vector<std::int32_t>{1, 1, 1, 1001, 0, 1, 1}));

    // Wi-Fi only on a mobile network: nothing starts, and the waiting tasks pause.
    queue->startAllTasksForceStartFileType(0, false, 0);
    queue->changeTransferOnlyOnWifi(true);
    delegate->clear();
    queue->startAllAutoPausedTasks(2);
    EXPECT_EQ(states(), (std::vector<std::int32_t>{10, 10, 10, 10010, 0, 10, 10}));
    EXPECT_EQ(host->restarts, 1);
    // The whole change gives a single status notice, with a node that has no ID, instead of one
    // for each task.
    EXPECT_EQ(delegate->seen(), (Strings{"count", "status:"}));
}

// A bulk change's store runs in the background; the user signs out and the
// next one signs on before it does. The next user's tasks keep their states.
TEST_F(NDTransTaskDataManagerTest, BulkChangesStoredAfterASignOutLeaveTheNextUsersTasksAlone) {
    const std::string other = "bulk-change-next";
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // These are the four operations that store states in bulk, and each is run through the same
    // change of users.
    for (const auto& c : {Case{"pause", [&] { queue->pauseAllTasksWithFileType(0, 0); }},
                          Case{"start", [&] { queue->startAllTasksForceStartFileType(0, false, 0); }},
                          Case{"auto-pause", [&] { queue->autoPauseAllTasks(); }},
                          Case{"wake", [&] { queue->wakeAutoPausedTasks(); }}}) {
        SCOPED_TRACE(c.name);
        add({task("mine-up", 0, KUploadWait), task("mine-auto", 0, KUploadAutoPaused), task("mine-down", 1, KDownLoadWait)});
        {
            // Holds the stored work back until this scope ends. By then the other user's database
            // is open, which is the moment the late write must recognise.
            GlobalQueueStall stall;
            c.change();
            db->closeDatabase();
            db->removeDatabase(other);
            db->openDatabase(other);
            // The rows cover the states the four changes act on, so a write that reached the wrong
            // database would alter at least one of them.
            for (const auto& t : {task("wait", 0, KUploadWait), task("up", 0, KUploading), task("auto", 0, KUploadAutoPaused),
                                  task("paused", 0, KUploadUserPaused), task("down", 1, KDownLoadWait),
                                  task("down-auto", 1, KDownLoadAutoPaused)})
                ASSERT_TRUE(db->insertTransferTask(t));
        }
        // The temporary returns from its construction only when the threads are free again, so the
        // work queued before it is done; it releases them at the end of this statement.
        GlobalQueueStall{};  // the store has run
        EXPECT_EQ(column(rows("SELECT state FROM OrlentaSdkTransList ORDER BY _ID"), "state"),
                  (Strings{"0", "2", "10", "1", "1000", "10010"}));
        // Returns to the first user's database and empties the list, so the next pass starts like
        // the first.
        db->closeDatabase();
        db->removeDatabase(other);
        db->openDatabase(user);
        queue->clearResource();
    }
}

TEST_F(NDTransTaskDataManagerTest, CancellingSettlesBatchesWithFinishedMembers) {
    auto done = task("done", 0, KUploadFinish, "F");
    // The finished member of batch F exists only as a row, while k below is listed without a row.
    ASSERT_TRUE(db->insertTransferTasks({done, task("f", 0, KUploadWait, "F"), task("g", 3, KDownLoadWait)}));
    add({task("f", 0, KUploadWait, "F"), task("g", 3, KDownLoadWait), task("k", 4, KUploadWait, "K")});
    // An unknown ID counts as success and changes nothing, whereas an empty list of IDs is
    // refused.
    EXPECT_TRUE(queue->cancelTasks({"nothing"}));
    EXPECT_EQ(queue->getAllTransferTaskNum(), 3);
    EXPECT_FALSE(queue->cancelTasks({}));
    // With f gone, batch F has no open member left, so it is reported with the finished task found
    // in the table. The URL task has no batch and causes no call.
    EXPECT_TRUE(queue->cancelTasks({"f", "g"}));
    EXPECT_EQ(order(), Strings{"k"});
    EXPECT_EQ(stored(), Strings{"done"});
    ASSERT_EQ(host->batches.size(), 1u);
    EXPECT_EQ(host->batches[0].finished, Strings{"done"});

    // Kind 1 keeps no unfinished rows: the queue empties and the batches stay.
    queue->cancelAllTasks(1);
    EXPECT_EQ(queue->getAllTransferTaskNum(), 0);
    EXPECT_EQ(host->batches.size(), 1u);

    // The task is needed in both places, because cancelling kind 0 has to clear the list and
    // delete the unfinished row while the finished one stays.
    add({task("f2", 0, KUploadWait, "F")});
    ASSERT_TRUE(db->insertTransferTask(task("f2", 0, KUploadWait, "F")));
    queue->cancelAllTasks(0);
    EXPECT_EQ(stored(), Strings{"done"});
    ASSERT_EQ(host->batches.size(), 2u);
    EXPECT_EQ(host->batches[1].id, "F");
}

TEST_F(NDTransTaskDataManagerTest, TransferRecordsAndTheDelegatesAnswers) {
    auto url = task("url", 3, KDownLoadWait);
    url->contentID = "c";
    url->fileLocalPath = "/l";
    // A URL download is recorded as a download. The set of keys differs by direction: a saved path
    // here, the parent catalog and total size for the upload.
    queue->startTransRecord(url);
    auto up = task("up", 0, KUploadWait);
    up->parentCatalogID = "P";
    queue->startTransRecord(up);
    EXPECT_EQ(delegate->seen(), (Strings{"down,contentSize,ownerMSISDN,savedPath,transID",
                                         "up,ownerMSISDN,parentCatalogID,totalSize,transID"}));
    EXPECT_TRUE(queue->checkDownloadFinish(std::make_shared<TransNode>()));
    EXPECT_FALSE(queue->shouldStartAllAutoPausedTasks());
    // Both answers turn round without the delegate: a download counts as unfinished, and
    // auto-paused tasks may start.
    delegate->answers = false;
    EXPECT_FALSE(queue->checkDownloadFinish(std::make_shared<TransNode>()));
    EXPECT_TRUE(queue->shouldStartAllAutoPausedTasks());
}

TEST_F(NDTransTaskDataManagerTest, BackgroundRunningTimeIsHeldWhileTasksRun) {
    queue->enableBackgroundTask();
    // Two requests in a row must still hold one background task, as a second one would have nobody
    // to end it.
    queue->enableBackgroundTask();
    ASSERT_TRUE(fxtest::waitFor([&] { return queue->holdsBackgroundTask(); }));
    // The ID is kept because the queue no longer holds it once the running time is given back.
    const auto held = queue->heldBackgroundTask();
    platform::RunLoop::main().runOnce();  // the second call's turn: it begins no second task
    EXPECT_EQ(queue->heldBackgroundTask(), held);
    add({task("w", 0, KUploadWait)});
    queue->checkEndBackgroundTask();
    // With no task left, the next check gives the running time back. That happens in a later turn
    // of the loop, so it is waited for.
    queue->clearResource();
    queue->checkEndBackgroundTask();
    EXPECT_TRUE(fxtest::waitFor([&] { return !queue->holdsBackgroundTask(); }));
    EXPECT_FALSE(endedHere(held)) << "given back by the queue";
}

TEST_F(NDTransTaskDataManagerTest, AQueueThatGoesGivesBackItsBackgroundRunningTime) {
    queue->enableBackgroundTask();
    ASSERT_TRUE(fxtest::waitFor([&] { return queue->holdsBackgroundTask(); }));
    const auto held = queue->heldBackgroundTask();
    // A waiting task is still listed, so it is the queue's end, and not an empty list, that gives
    // the time back.
    add({task("w", 0, KUploadWait)});
    std::weak_ptr<NDTransTaskDataManager> going = queue;
    // Blocks already queued may hold the queue a little longer, so its end is watched through the
    // weak pointer.
    queue.reset();
    ASSERT_TRUE(fxtest::waitFor([&] { return going.expired(); }));
    platform::RunLoop::main().runOnce();  // the turn it gave the task back in
    EXPECT_FALSE(endedHere(held));
}

TEST_F(NDTransTaskDataManagerTest, TheQueuesRunningTimeIsTheApplications) {
    queue->enableBackgroundTask();
    ASSERT_TRUE(fxtest::waitFor([&] { return queue->holdsBackgroundTask(); }));
    // The counterpart to the two tests above: while the queue holds the ID, ending it lowers the
    // application's own count.
    EXPECT_TRUE(endedHere(queue->heldBackgroundTask())) << "begun with the application";
}
