/*
 * Checks how upload records and queued transfer tasks survive being stored, changed and deleted in
 * the test database. The cases call the fixture's db object, then read the rows back through its
 * query methods or through raw SQL, so a wrong return value and a wrong row both show up. Two
 * small builders supply records and tasks that a case adjusts before storing them. The return
 * values need care throughout: several calls succeed without matching any row, while refused
 * arguments return false. The last case needs no database and covers the shared state objects that
 * stored codes are turned into.
 */
#include "DUZeruvuvoz/Model/CommDefine/Transfer/NDTransTaskState.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TaskInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/tests/NDDatabaseTestSupport.h"

using Strings = std::vector<std::string>;

namespace {
// Fills what a save needs and derives url, fileNodeID and name from taskID, so two records for the
// same pair of paths still differ in their contents. The path stays empty because an empty one is
// accepted; created becomes the stamp that the expiry case compares.
std::shared_ptr<TransNode> upload(const std::string& remote, const std::string& local, const std::string& taskID,
                                  const std::string& created = "20240101120000") {
    auto node = std::make_shared<TransNode>();
    node->localPath = local;
    node->taskID = taskID;
    node->url = "http://up/" + taskID;
    auto f = std::make_shared<FileNode>();
    f->remotePath = remote;
    f->fileNodeID = "c-" + taskID;
    f->parentID = "p";
    f->name = "name-" + taskID;
    f->version = 12;
    f->createTime = created;
    f->path = "";
    node->file = f;
    return node;
}

// Looks the state up by its code, so tasks with the same code point at one state object, and an
// unknown code would leave the state null. The ID, content and time fields stay unset; a case that
// looks rows up by them must fill them first.
std::shared_ptr<TaskInfo> task(const std::string& transID, std::int32_t type, std::int32_t state) {
    auto t = std::make_shared<TaskInfo>();
    t->transID = transID;
    t->transferType = type;
    t->state = NDTransTaskState::getTransStateObj(state);
    return t;
}
}  // namespace

// --- upload records

TEST_F(NDDatabaseTest, UploadRecordsAreKeptPerRemoteAndLocalPath) {
    ASSERT_TRUE(db->saveTransNodeInfo(upload("/r/a", "/l/a", "T1")));
    // Same remote and local path under a new task ID: the second save takes the place of the
    // first, so T2 is the only row left.
    ASSERT_TRUE(db->saveTransNodeInfo(upload("/r/a", "/l/a", "T2", "20240202000000")));
    EXPECT_EQ(column(rows("SELECT taskID FROM OrlentaSdkUploadTask"), "taskID"), Strings{"T2"});

    auto byPath = std::make_shared<TransNode>();
    ASSERT_TRUE(db->getTransNodeInfoWithLocalPathToTransNode("/r/a", "/l/a", byPath));
    EXPECT_EQ(byPath->taskID, "T2");
    EXPECT_EQ(byPath->url, "http://up/T2");
    ASSERT_TRUE(byPath->file);
    EXPECT_EQ(byPath->file->version, 12);
    // upload() never sets an eTag, and the record still reads back as 0.
    EXPECT_EQ(byPath->file->eTag, 0);
    EXPECT_EQ(byPath->file->createTime, "20240202000000");
    EXPECT_EQ(byPath->file->remotePath, "/r/a");
    EXPECT_TRUE(byPath->file->isFile);

    auto none = std::make_shared<TransNode>();
    // Finding no record counts as success. The node is left without a file, so a caller has to
    // look at the file, not at the return value, before using the result.
    EXPECT_TRUE(db->getTransNodeInfoToTransNode("unknown", none));
    EXPECT_EQ(none->file, nullptr);
    auto byTask = std::make_shared<TransNode>();
    ASSERT_TRUE(db->getTransNodeInfoToTransNode("T2", byTask));
    EXPECT_EQ(byTask->localPath, "/l/a");

    // byTask comes from a read in which the version was 12. Reading into it again shows that a
    // NULL column arrives as 0 and that the earlier number does not linger.
    ASSERT_TRUE(exec("UPDATE OrlentaSdkUploadTask SET etag = NULL, fileVersion = NULL"));
    ASSERT_TRUE(db->getTransNodeInfoToTransNode("T2", byTask));
    EXPECT_EQ(byTask->file->version, 0);
}

TEST_F(NDDatabaseTest, UploadRecordRefusalsAreTraced) {
    struct Case {
        // Each entry pairs a call that must be refused with the text it has to trace. The texts
        // are matched as written, including the long run of spaces in the parameter listing.
        std::function<bool()> call;
        const char* trace;
    } cases[] = {
        {[&] { return db->saveTransNodeInfo(nullptr); }, "transNode can not be nil"},
        {[&] {
             // Only the parentID is made empty here. The trace prints an empty path as well, but
             // that is not the reason for the refusal.
             auto n = upload("/r", "/l", "T");
             n->file->parentID = "";
             return db->saveTransNodeInfo(n);
         },
         "invalid param! remotePath:/r, localPath:/l, taskID:T,                 contentID:c-T, parentID:, path:"},
        {[&] { return db->getTransNodeInfoWithLocalPathToTransNode("", "/l", std::make_shared<TransNode>()); },
         "invalid param!"},
        {[&] { return db->getTransNodeInfoToTransNode("T", nullptr); }, "invalid param!"},
        {[&] { return db->updateTransferStateWithState("", 10000); }, "taskID can not be empty!"},
        {[&] { return db->getFailedTransList(nullptr); }, "failedTransArrry can not be nil!"},
        {[&] { return db->deleteTransNodeInfoWithLocalPath("/r", ""); }, "remotePath or localPath can not be empty!"},
        {[&] { return db->deleteTransNodeInfo(""); }, "taskID can not be empty!"},
        {[&] { return db->deleteTransBeforeTime(""); }, "time can not be empty!"},
        {[&] { return db->updateTransTimeWithTime("T", std::nullopt); }, "taskID or operationTime can not be empty!"},
    };
    for (auto& c : cases) {
        // The tail has to exist before the call it watches. One per case keeps equal texts apart,
        // since more than one case expects "invalid param!".
        NDTraceTail trace;
        EXPECT_FALSE(c.call()) << c.trace;
        EXPECT_TRUE(trace.contains(c.trace)) << c.trace;
    }
    // an empty path is allowed; a missing name passes the checks and fails at the insert
    EXPECT_TRUE(db->saveTransNodeInfo(upload("/r/b", "/l/b", "T3")));
    // Name is not among the checked fields, so the failure comes from the database; a caller gets
    // the same false as for a refused argument.
    auto nameless = upload("/r/c", "/l/c", "T4");
    nameless->file->name.reset();
    EXPECT_FALSE(db->saveTransNodeInfo(nameless));
}

TEST_F(NDDatabaseTest, UploadRecordStateTimeAndExpiry) {
    // The two stamps lie one second apart, so the deletion below can show on which side of its
    // bound a record falls.
    ASSERT_TRUE(db->saveTransNodeInfo(upload("/r/a", "/l/a", "old", "20240101120000")));
    ASSERT_TRUE(db->saveTransNodeInfo(upload("/r/b", "/l/b", "young", "20240101120001")));
    ASSERT_TRUE(db->updateTransferStateWithState("young", 10000));
    // The list goes in with one entry already in it. Afterwards it holds two, with the young
    // record at index 1.
    NDDatabaseManager::TransNodes failed{std::make_shared<TransNode>()};
    ASSERT_TRUE(db->getFailedTransList(&failed));
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[1]->taskID, "young");

    // The bound is inclusive: the record stamped exactly 20240101120000 goes, the one stamped
    // 20240101120001 stays. Stamps have a fixed width with the year first, so comparing them as
    // text gives the order in time.
    ASSERT_TRUE(db->deleteTransBeforeTime("20240101120000"));
    EXPECT_EQ(column(rows("SELECT taskID FROM OrlentaSdkUploadTask"), "taskID"), Strings{"young"});
    // Moving the time back to 2020 brings the remaining record under an earlier bound, which shows
    // that expiry follows the updated time and not the one it was saved with.
    ASSERT_TRUE(db->updateTransTimeWithTime("young", "20200101000000"));
    ASSERT_TRUE(db->deleteTransBeforeTime("20200101000000"));
    EXPECT_TRUE(rows("SELECT * FROM OrlentaSdkUploadTask").empty());
    // Each way of deleting gets a freshly saved row: first by the pair of paths, then by the task
    // ID.
    ASSERT_TRUE(db->saveTransNodeInfo(upload("/r/a", "/l/a", "again")));
    ASSERT_TRUE(db->deleteTransNodeInfoWithLocalPath("/r/a", "/l/a"));
    ASSERT_TRUE(db->saveTransNodeInfo(upload("/r/a", "/l/a", "again")));
    ASSERT_TRUE(db->deleteTransNodeInfo("again"));
    EXPECT_TRUE(rows("SELECT * FROM OrlentaSdkUploadTask").empty());
}

// --- transfer queue

TEST_F(NDDatabaseTest, TasksRoundTripThroughTheirRows) {
    auto t = task("tr1", 1, KDownLoadUserPaused);
    t->queueOrder = 42;
    t->isSecondUpload = true;
    // Larger than 32 bits can hold, so a size narrowed anywhere on its way to the row or back
    // would return as a different number.
    t->contentSize = 5000000000LL;
    t->fileUrl = "http://f";
    t->extInfo = "ext";
    t->eventID = "ev";
    ASSERT_TRUE(db->insertTransferTask(t));
    auto back = db->queryAllUnFinishTransferTask().at(0);
    EXPECT_EQ(back->queueOrder, 42);
    EXPECT_TRUE(back->isSecondUpload);
    EXPECT_FALSE(back->isOfflineTask);
    // States are shared objects, so comparing pointers is enough to tell that the code was mapped
    // back to the right one.
    EXPECT_EQ(back->state, TransDownLoadUserPaused::shareInstance());
    EXPECT_EQ(back->contentSize, 5000000000LL);
    EXPECT_EQ(back->fileUrl, "http://f");
    EXPECT_EQ(back->digest, "") << "a new task's digest is stored as empty text";
    EXPECT_EQ(back->eventID, "ev");
    // The list of all tasks leaves extInfo and eventID unset although the row has both; the
    // unfinished list above did return the eventID. An unset value here does not mean that nothing
    // is stored.
    auto all = db->queryAllTransferTask().at(0);
    EXPECT_EQ(all->extInfo, std::nullopt);
    EXPECT_EQ(all->eventID, std::nullopt);

    // A row with an unknown code is still listed as unfinished, but its state is null and must be
    // checked before use. A NULL code differs: it is read as waiting to upload.
    ASSERT_TRUE(exec("UPDATE OrlentaSdkTransList SET state = 77"));
    EXPECT_EQ(db->queryAllUnFinishTransferTask().at(0)->state, nullptr);
    ASSERT_TRUE(exec("UPDATE OrlentaSdkTransList SET state = NULL"));
    auto nullState = db->queryAllUnFinishTransferTask();
    ASSERT_EQ(nullState.size(), 1u);
    EXPECT_EQ(nullState[0]->state->getState(), KUploadWait);
    EXPECT_EQ(db->queryTransferTaskByContentID("none"), nullptr);
}

TEST_F(NDDatabaseTest, FinishedTasksAndTheirCounts) {
    auto up = task("u", 0, KUploadFinish);
    up->endTime = "20240101000000";
    auto down = task("d", 1, KDownLoadFinish);
    down->endTime = "20240102000000";
    auto otherUp = task("o", 5, KUploadFinish);
    // The waiting task must appear in neither the list nor the counts. The finished ones come back
    // latest end time first, with the one that has no end time last: d, u, o. Task o has type 5
    // but still counts as an upload, its state being KUploadFinish.
    ASSERT_TRUE(db->insertTransferTasks({up, down, otherUp, task("w", 0, KUploadWait)}));
    Strings finished;
    for (auto& t : db->queryAllFinishTransferTask()) finished.push_back(*t->transID);
    EXPECT_EQ(finished, (Strings{"d", "u", "o"}));
    EXPECT_EQ(db->queryAllFinishUploadNum(), 2);
    EXPECT_EQ(db->queryAllFinishDownloadNum(), 1);
}

TEST_F(NDDatabaseTest, UpdatesKeepExtInfoAndEventID) {
    auto t = task("t", 0, KUploading);
    t->taskID = "server-task";
    t->contentID = "c";
    t->contentName = "n";
    t->extInfo = "ext";
    t->eventID = "ev";
    ASSERT_TRUE(db->insertTransferTask(t));
    // Carries the same four keys as the stored row, because each update method below finds the row
    // by a different one. Its extInfo differs and its eventID is unset; neither may reach the row.
    auto changed = task("t", 0, KUploadFailed);
    changed->taskID = "server-task";
    changed->contentID = "c";
    changed->contentName = "n";
    changed->completeSize = 10;
    changed->extInfo = "lost";
    for (auto step : {&NDDatabaseManager::updateTransferTaskByTaskID, &NDDatabaseManager::updateTransferTaskByTransID,
                      &NDDatabaseManager::updateTransferTaskByContentID,
                      &NDDatabaseManager::updateTransferTaskByContentName}) {
        // A new size in every round, 11 to 14, so the write of one method cannot pass for the work
        // of the next.
        changed->completeSize += 1;
        ASSERT_TRUE(((*db).*step)(changed));
        auto back = db->queryTransferTaskByTaskID("server-task");
        ASSERT_TRUE(back);
        EXPECT_EQ(back->completeSize, changed->completeSize);
        EXPECT_EQ(back->state, TransUploadFailed::shareInstance());
        EXPECT_EQ(back->extInfo, "ext");
        EXPECT_EQ(back->eventID, "ev");
    }
    EXPECT_TRUE(db->updateTransferTaskByTaskID(task("x", 0, 0))) << "no row with a null task ID: nothing changes";
    // An update that matches no row also returns true, so success says that the statement ran, not
    // that a task was changed.
    auto unknown = task("none", 0, 0);
    unknown->contentID = "nothing";
    EXPECT_TRUE(db->updateTransferTaskByContentID(unknown));
    EXPECT_EQ(db->queryTransferTaskByTaskID("missing"), nullptr);
}

TEST_F(NDDatabaseTest, BulkStateChanges) {
    // The last column is the code expected after automatic pausing. Codes 0, 2 and 14 turn into
    // 10, and 1000, 1002 and 10014 into 10010; codes 1, 3 and 4 and their counterparts from 1001
    // on are left alone.
    struct Row {
        const char* id;
        int type;
        int state;
        int afterAutoPause;
    } table[] = {{"u0", 0, 0, 10},          {"u2", 0, 2, 10},          {"u14", 4, 14, 10},       {"u1", 0, 1, 1},
                 {"u4", 0, 4, 4},           {"u3", 0, 3, 3},           {"d0", 1, 1000, 10010},   {"d2", 3, 1002, 10010},
                 {"d14", 5, 10014, 10010},  {"d1", 1, 1001, 1001},     {"d4", 1, 1004, 1004},    {"d3", 1, 1003, 1003}};
    NDDatabaseManager::TaskInfos tasks;
    for (auto& r : table) tasks.push_back(task(r.id, r.type, r.state));
    ASSERT_TRUE(db->insertTransferTasks(tasks));
    // Reads the stored code directly, without the mapping to state objects. A missing row makes
    // at(0) throw instead of passing unnoticed.
    auto stateOf = [&](const char* id) {
        return std::stoi(column(rows("SELECT state FROM OrlentaSdkTransList WHERE transID = ?", {id}), "state").at(0));
    };
    ASSERT_TRUE(db->updateAllRunningTasksToAutoPaused());
    for (auto& r : table) EXPECT_EQ(stateOf(r.id), r.afterAutoPause) << r.id;
    // Resuming goes to waiting and not back to the earlier state: u2 had code 2, was paused as 10
    // and is now 0. Tasks paused by the user stay paused.
    ASSERT_TRUE(db->updateAllAutoPausedTasksToWait());
    for (auto& r : table)
        EXPECT_EQ(stateOf(r.id), r.afterAutoPause == 10 ? 0 : r.afterAutoPause == 10010 ? 1000 : r.afterAutoPause)
            << r.id;

    // The first argument picks the kind of task, the second the content type. Kind 0 reaches types
    // 0 and 1, where code 4 becomes 1 and 1004 becomes 1001, while the finished u3 keeps its 3.
    ASSERT_TRUE(db->updateAllUnfinishedTasksToUserPausedWithFileType(0, 0));
    EXPECT_EQ(stateOf("u4"), 1);
    EXPECT_EQ(stateOf("d4"), 1001);
    EXPECT_EQ(stateOf("u14"), 0) << "type 4 is never touched";
    EXPECT_EQ(stateOf("d2"), 1000) << "type 3 belongs to kind 2";
    EXPECT_EQ(stateOf("u3"), 3);
    ASSERT_TRUE(db->updateAllUnfinishedTasksToUserPausedWithFileType(2, 0));
    EXPECT_EQ(stateOf("d2"), 1001);
    ASSERT_TRUE(db->updateAllUnfinishedTasksToWaitWithFileType(1, 0));
    EXPECT_EQ(stateOf("u4"), 1);

    // Only u4 and d1 get content type 3. Both u1 and d4 are paused as well, so their unchanged
    // codes show that a content type other than 0 narrows the update.
    ASSERT_TRUE(exec("UPDATE OrlentaSdkTransList SET contentType = 3 WHERE transID IN ('u4', 'd1')"));
    ASSERT_TRUE(db->updateAllUnfinishedTasksToWaitWithFileType(0, 3));
    EXPECT_EQ(stateOf("u4"), 0);
    EXPECT_EQ(stateOf("d1"), 1000);
    EXPECT_EQ(stateOf("u1"), 1);
    EXPECT_EQ(stateOf("d4"), 1001);
}

TEST_F(NDDatabaseTest, BatchesThatFailLeaveNothingApplied) {
    // Makes writes fail for rows whose contentName is FAIL. In each batch below the failing task
    // comes last, so the good one has already been handled and must be undone.
    failWritesOf("OrlentaSdkTransList", "contentName");
    auto good = task("a", 0, 0), bad = task("b", 0, 0);
    bad->contentName = "FAIL";
    EXPECT_FALSE(db->insertTransferTasks({good, bad}));
    EXPECT_TRUE(rows("SELECT * FROM OrlentaSdkTransList").empty());
    EXPECT_TRUE(db->insertTransferTasks({}));
    ASSERT_TRUE(db->insertTransferTasks({good, task("b", 0, 0)}));
    auto first = task("a", 0, KUploading);
    EXPECT_FALSE(db->updateTransferTasks({first, bad}));
    EXPECT_EQ(db->queryAllUnFinishTransferTask().at(0)->state, TransUploadWait::shareInstance());
    // The update trigger has to go before b can be given the failing name. The one on deletion
    // stays, so deleting b fails and the deletion of a is taken back with it.
    ASSERT_TRUE(exec("DROP TRIGGER fail_OrlentaSdkTransList_UPDATE"));
    ASSERT_TRUE(exec("UPDATE OrlentaSdkTransList SET contentName = 'FAIL' WHERE transID = 'b'"));
    EXPECT_FALSE(db->deleteTasksWithTransIDs({"a", "b"}));
    EXPECT_EQ(rows("SELECT * FROM OrlentaSdkTransList").size(), 2u);
    EXPECT_TRUE(db->deleteTasksWithTransIDs({"a"}));
    EXPECT_EQ(rows("SELECT * FROM OrlentaSdkTransList").size(), 1u);
}

TEST_F(NDDatabaseTest, ClearingFinishedAndUnfinishedTasksByFamily) {
    ASSERT_TRUE(db->insertTransferTasks({task("u", 0, KUploadFinish), task("d", 1, KDownLoadFinish),
                                         task("url", 3, KDownLoadFinish), task("wait", 0, KUploadWait),
                                         task("urlwait", 3, KDownLoadWait)}));
    auto remaining = [&] { return column(rows("SELECT transID FROM OrlentaSdkTransList ORDER BY _ID"), "transID"); };
    // Kind 1 is refused and must remove nothing. Kind 0 clears types 0 and 1, and kind 2 clears
    // type 3, each leaving the rows of the other.
    EXPECT_FALSE(db->delAllFinishTask(1));
    EXPECT_FALSE(db->delAllUnFinishTask(1));
    EXPECT_EQ(remaining().size(), 5u);
    ASSERT_TRUE(db->delAllFinishTask(0));
    EXPECT_EQ(remaining(), (Strings{"url", "wait", "urlwait"}));
    ASSERT_TRUE(db->delAllFinishTask(2));
    EXPECT_EQ(remaining(), (Strings{"wait", "urlwait"}));
    ASSERT_TRUE(db->delAllUnFinishTask(0));
    EXPECT_EQ(remaining(), (Strings{"urlwait"}));
    ASSERT_TRUE(db->delAllUnFinishTask(2));
    EXPECT_TRUE(remaining().empty());

    auto twice = task("same", 0, 0);
    twice->contentID = "c";
    twice->contentName = "n";
    twice->taskID = "tk";
    ASSERT_TRUE(db->insertTransferTask(twice));
    // A transID is not unique in the table: the same task inserted twice makes two rows, and one
    // deletion by that ID removes both.
    ASSERT_TRUE(db->insertTransferTask(twice));
    EXPECT_EQ(remaining().size(), 2u);
    ASSERT_TRUE(db->deleteTransferTaskByTransID("same"));
    EXPECT_TRUE(remaining().empty());
    for (auto del : {&NDDatabaseManager::deleteTransferTaskByContentID, &NDDatabaseManager::deleteTransferTaskByContentName,
                     &NDDatabaseManager::deleteTransferTaskByTaskID}) {
        ASSERT_TRUE(db->insertTransferTask(twice));
        // Picks the field that the current method searches by. The reference stays valid because
        // twice outlives the loop.
        const std::string& key = del == &NDDatabaseManager::deleteTransferTaskByContentID     ? *twice->contentID
                                 : del == &NDDatabaseManager::deleteTransferTaskByContentName ? *twice->contentName
                                                                                              : *twice->taskID;
        ASSERT_TRUE(((*db).*del)(key));
        EXPECT_TRUE(remaining().empty());
    }
}

TEST(NDTransTaskState, CodesNameTheirSharedStates) {
    const std::int32_t codes[] = {0, 1, 2, 3, 4, 10, 14, 1000, 1001, 1002, 1003, 1004, 10010, 10014};
    for (auto code : codes) {
        auto state = NDTransTaskState::getTransStateObj(code);
        ASSERT_TRUE(state) << code;
        EXPECT_EQ(state->getState(), code);
        // A second lookup must return the very same object, since other code compares states by
        // pointer.
        EXPECT_EQ(state, NDTransTaskState::getTransStateObj(code));
    }
    EXPECT_EQ(NDTransTaskState::getTransStateObj(5), nullptr);
    EXPECT_EQ(NDTransTaskState::getTransStateObj(-1), nullptr);
    EXPECT_EQ(NDTransTaskState::shareInstance(), nullptr);
    EXPECT_EQ(TransDownLoadHangUp::shareInstance()->stateClassName(), "TransDownLoadHangUp");

    auto t = std::make_shared<TaskInfo>();
    t->state = TransUploading::shareInstance();
    // The copy points at the same state object as its source. Giving the copy another state
    // replaces only its own pointer, so the original task keeps uploading.
    auto copy = t->copy();
    EXPECT_EQ(copy->state, t->state);
    copy->state = TransUploadFinish::shareInstance();
    EXPECT_EQ(t->state, TransUploading::shareInstance());
    EXPECT_NE(t->description().find("state:TransUploading"), std::string::npos);
}
