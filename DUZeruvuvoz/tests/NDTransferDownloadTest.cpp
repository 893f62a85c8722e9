#include "DUZeruvuvoz/Action/Transfer/TransferActionSupport.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/AddOffLineTask.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/DelUploadTaskParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetFileFromURLParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetOffLineTask.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetThumbParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/Offline.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcDownloadFile.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/UpdateOffLineTask.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/tests/NDTransferTestSupport.h"
#include "FXSchedule/X/Center/FXManagerCenter.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"

namespace {

class NDTransferDownloadTest : public NDTransferTest {
protected:
    // Builds a download input wired to the fixture's recording target. With operType 0 the
    // download is new and is refused when the local file exists; with 2 it continues from the
    // temporary file beside the target.
    std::shared_ptr<GetFileInput> get(const std::string& remote, const std::string& local, std::int32_t operType = 0) {
        auto input = make<GetFileInput>();
        input->remotePathOrID = remote;
        input->localPath = local;
        input->operType = operType;
        return input;
    }
    // Gives a path in the test's own folder without creating anything, so a name such as
    // sub/dir/f.bin also checks that the download makes the missing folders.
    std::string local(const std::string& name) { return (folder / name).string(); }
};

}  // namespace

TEST_F(NDTransferDownloadTest, AFileIsFetchedByContentIDAndResumedFromItsTemporaryFile) {
    auto bytes = pattern(5000);
    auto id = cloud->transfer().addContent("f.bin", bytes);
    auto path = local("sub/dir/f.bin");
    ASSERT_TRUE(finish(manager->getFileError(get(id, path), nullptr)));
    EXPECT_EQ(read(path), bytes) << "the missing folders were made";
    // Partial bytes live under the target's name plus .temp, which the resume below depends on.
    // After a success the temporary file has to be gone, or a later resume could pick it up.
    EXPECT_FALSE(std::filesystem::exists(path + ".temp"));
    auto end = last();
    EXPECT_EQ(operation(end)->type, 116);
    auto output = response<GetFileOutput>(end);
    ASSERT_TRUE(output && output->transNode);
    EXPECT_TRUE(output->transNode->isSuccess);
    // The node's type tells the kinds of download apart: 1 here, 2 for a thumbnail and 3 for a
    // plain address, beside the operation types 116, 117 and 119.
    EXPECT_EQ(output->transNode->type, 1);
    EXPECT_EQ(output->transNode->url, cloud->url(sandbox::TransferService::kDownloadPrefix + id));
    EXPECT_EQ(output->transNode->file->fileNodeID, id);
    EXPECT_EQ(output->llCurrentSize, 5000);
    EXPECT_EQ(output->llTotalSize, 5000);

    auto again = local("again.bin");
    // Plants the first 1200 of 5000 bytes as if an earlier download had stopped there. The request
    // must then ask for bytes=1200-, and the 3800 bytes that come back complete the file.
    write("again.bin.temp", bytes.substr(0, 1200));
    // The first download used the same remote path, so without this the count below would be 2.
    cloud->clearRequests();
    ASSERT_TRUE(finish(manager->getFileError(get(id, again, 2), nullptr)));
    auto downloads = cloud->requests(sandbox::TransferService::kDownloadPrefix + id);
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].header("Range"), "bytes=1200-");
    EXPECT_EQ(read(again), bytes);
    EXPECT_TRUE(response<GetFileOutput>(last())->transNode->isSuccess);
}

TEST_F(NDTransferDownloadTest, TheOutcomeOfAnHttpExchange) {
    // When transported is false, status carries the connection's failure code instead of an HTTP
    // status. The expected code is text, as in the operation record.
    struct Case {
        bool transported;
        int status;
        std::optional<std::string> body;
        const char* code;
    };
    // A 206 maps to "0", the success code, but a 304 keeps its own number. A service code in the
    // body outranks the HTTP status, and of the two resultCode elements the second, 9400, is
    // reported; a body without a code, or one that is not XML, falls back to the status. A failed
    // connection with code 0 becomes "-1", because "0" would read as success.
    const Case cases[] = {
        {true, 206, std::nullopt, "0"},
        {true, 404, "<e><resultCode>1</resultCode><resultCode>9400</resultCode></e>", "9400"},
        {true, 404, "<e/>", "404"},
        {true, 304, std::nullopt, "304"},
        {true, 500, "not xml", "500"},
        {false, 1, std::nullopt, "1"},
        {false, 0, std::nullopt, "-1"},
    };
    for (const auto& c : cases) {
        // The reply is put together by hand, so the mapping is tested without a request. The
        // status goes in twice, under its own key and inside the response object, and the two must
        // agree.
        auto reply = FXDictionary::dictionary();
        reply->setObjectForKey(FXId(c.transported), kFXHttpRespIsSucc);
        reply->setObjectForKey(FXId(c.status), kFXHttpRespHttpResultCode);
        reply->setObjectForKey(
            FXWrap(FXHttpAccessorResponse::
                       responseWithResultWithStatusCodeWithResponseStringWithResponseDataWithResponseHeaderWithObjectWithType(
                           c.transported, c.status, c.body, std::nullopt, {}, FXId{}, -1)),
            kFXHttpRespHttpResponseObject);
        EXPECT_EQ(ndtransfer::httpResultCode(reply), c.code) << c.status;
    }
}

TEST_F(NDTransferDownloadTest, ADeliveredErrorFailsTheDownload) {
    auto id = cloud->transfer().addContent("g.bin", pattern(100));
    auto input = make<PcDownloadFileInput>();
    input->url = cloud->url(sandbox::TransferService::kDownloadPrefix + id);
    input->localFilePath = local("g.bin");
    // Armed for one download: the first call meets the 404 and the second call, with the same
    // input, gets the content.
    cloud->transfer().failNextDownload(sandbox::TransferService::Failure::httpStatus(404));
    ASSERT_TRUE(finish(manager->pcDownloadFileError(input, nullptr)));
    EXPECT_EQ(operation(last())->type, 60);
    EXPECT_EQ(operation(last())->resultCode, "404");
    // bIsFinish says that the exchange is over, not that it worked; here it is true together with
    // a 404. Success has to be read from the result code.
    EXPECT_TRUE(response<PcDownloadFileOutput>(last())->bIsFinish);
    // Nothing may appear under the final name after a 404, or the error's body could pass for the
    // requested content.
    EXPECT_FALSE(std::filesystem::exists(local("g.bin")));

    ASSERT_TRUE(finish(manager->pcDownloadFileError(input, nullptr)));
    EXPECT_EQ(operation(last())->resultCode, "0");
    EXPECT_EQ(read(local("g.bin")), pattern(100));
}

TEST_F(NDTransferDownloadTest, ConnectionFailuresAreRetriedThenTheNetworkIsProbed) {
    configure([](NDConfigInfo& c) {
        // With nobody listening on the port the connection itself fails, which leads to the
        // network probe. An error code sent by the service takes another path, shown in the next
        // test.
        c.strRifUrl = "http://127.0.0.1:" + std::to_string(closedPort());
        // The first probe delay is raised from the fixture's 30 ms to 500 ms, which leaves time to
        // observe the pending state before the download starts again.
        c.NET_SNIFFER_DELAYS = std::string("500,2000");
    });
    NDTraceTail trace;
    auto sequence = manager->getFileError(get("C-any", local("r.bin")), nullptr);
    ASSERT_NE(sequence, 0u);
    ASSERT_TRUE(fxtest::waitFor([&] { return seen().size() >= 4; }));
    // Failures one to three announce a retry after 20 ms, the delay set in SetUp. The fourth turns
    // willRetry off and isPending on: the operation has not ended but waits for the probe.
    auto all = seen();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(all[i].code, "1") << i;
        EXPECT_TRUE(all[i].willRetry) << i;
        EXPECT_EQ(all[i].retryDelay, 20) << i;
        EXPECT_FALSE(all[i].isPending) << i;
    }
    EXPECT_FALSE(all[3].willRetry);
    EXPECT_TRUE(all[3].isPending);
    // A pending operation still counts as running, so its sequence number stays valid for the
    // cancellation further down.
    EXPECT_TRUE(manager->isOperationStillRunning(sequence));
    // The decision is traced just after the report.
    EXPECT_TRUE(fxtest::waitFor(
        [&] { return trace.contains("getFile netWork/http/service error:1, will start net detect 1 after 500 ms"); }));
    // The probe reaches the ping host and starts again with plain retries.
    ASSERT_TRUE(fxtest::waitFor([&] { return seen().size() >= 5; }));
    // The fifth report announces a plain retry again, which shows that the probe gave the download
    // a fresh set of retries.
    EXPECT_TRUE(seen()[4].willRetry);
    // The port stays closed, so the download would go on failing; cancelling ends it before the
    // second half starts its own.
    manager->cancelTransferError(sequence, nullptr);
    ASSERT_TRUE(finish(sequence));

    // Without a ping address there is nothing to probe, so the same four failures now end the
    // operation instead of leaving it pending.
    configure([](NDConfigInfo& c) { c.strPingUrl = std::string(); });
    {
        // The callback appends under this lock, so clearing takes it too. If the first half's
        // entries stayed, the count of four below would be wrong.
        std::lock_guard l(lock);
        seen_.clear();
    }
    sequence = manager->getFileError(get("C-any", local("r.bin")), nullptr);
    ASSERT_TRUE(finish(sequence));
    all = seen();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_FALSE(all[3].isPending) << "no ping address: the fourth failure ends it";
    EXPECT_EQ(all[3].code, "1");
}

TEST_F(NDTransferDownloadTest, AServiceCodeIsRetriedThreeTimesThenFails) {
    cloud->script("downloadRequest", sandbox::CloudStandIn::Scripted::code("9400"));
    // A report that announces a retry scripts 9400 for the attempt to come, before the 20 ms delay
    // has run out. The final report announces none, so no further answer is scripted.
    onReport = [](const std::shared_ptr<FXDictionary>& d) {
        if (operation(d) && operation(d)->willRetry) cloud->script("downloadRequest", sandbox::CloudStandIn::Scripted::code("9400"));
    };
    auto sequence = manager->getFileError(get("C-any", local("s.bin")), nullptr);
    ASSERT_TRUE(finish(sequence));
    onReport = nullptr;
    // One first attempt and three retries make four reports and four posts. The operation then
    // ends without a probe, although SetUp has configured a ping address.
    auto all = seen();
    ASSERT_EQ(all.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(all[i].willRetry) << i;
    EXPECT_FALSE(all[3].willRetry);
    EXPECT_EQ(all[3].code, "9400");
    EXPECT_EQ(servicePosts("downloadRequest"), 4u);
}

TEST_F(NDTransferDownloadTest, RefusalsBeforeAnySession) {
    write("exists.bin", "x");
    // An ordinary file stands where blocker/x/y.bin needs a folder, which provokes code 10 below.
    write("blocker", "x");
    // The file is cached, so the thumbnail cases below get past the lookup and fail for the type
    // or for the lacking address.
    db->insertFolderViewFileCache(file("C-cached", "ROOT", "cached.jpg"));
    auto thumb = [&](std::int32_t thumbType) {
        auto input = make<GetThumbInput>();
        input->remotePathOrID = "C-cached";
        input->localPath = local("t.jpg");
        input->thumbType = thumbType;
        return input;
    };
    auto url = [&](std::int32_t operType) {
        auto input = make<GetFileFromURLInput>();
        input->url = cloud->url("/x");
        input->localPath = local("exists.bin");
        input->operType = operType;
        return input;
    };
    // The call is stored rather than its result, so that the loop can give every case its own
    // error object.
    struct Case {
        const char* name;
        std::function<std::uint32_t(platform::Error*)> call;
        long code;
    };
    // Code 6 stands for a missing or invalid input, 9 for a local file that exists already, 10 for
    // a folder that cannot be made, and 5 for a path or thumbnail that the cache cannot resolve.
    const Case cases[] = {
        {"nil", [&](platform::Error* e) { return manager->getFileError(nullptr, e); }, 6},
        {"new onto an existing file", [&](platform::Error* e) { return manager->getFileError(get("C1", local("exists.bin")), e); }, 9},
        {"an uncached file path", [&](platform::Error* e) { return manager->getFileError(get("/a/b.bin", local("n.bin")), e); }, 5},
        {"a folder that cannot be made", [&](platform::Error* e) { return manager->getFileError(get("C1", local("blocker/x/y.bin")), e); }, 10},
        {"thumbnail type 1", [&](platform::Error* e) { return manager->getThumbError(thumb(1), e); }, 5},
        {"a thumbnail without an address", [&](platform::Error* e) { return manager->getThumbError(thumb(0), e); }, 5},
        {"a URL download onto an existing file", [&](platform::Error* e) { return manager->getFileFromURLError(url(0), e); }, 9},
        {"a single step without input", [&](platform::Error* e) { return manager->addOffLineTaskError(nullptr, e); }, 6},
        {"an invalid single step", [&](platform::Error* e) { return manager->delUpLoadTaskError(make<DelUploadtaskInput>(), e); }, 6},
    };
    for (const auto& c : cases) {
        platform::Error error;
        EXPECT_EQ(c.call(&error), 0u) << c.name;
        EXPECT_EQ(error.domain, "NIMBRAErrorDomain") << c.name;
        EXPECT_EQ(error.code, c.code) << c.name;
    }
    // Refusals reach the caller through the return value and the error alone. A report as well
    // would make the caller handle one failure twice.
    EXPECT_TRUE(reports().empty());
}

TEST_F(NDTransferDownloadTest, AThumbnailSucceedsOnlyWhenItsDownloadDoes) {
    auto id = cloud->transfer().addContent("thumb", pattern(300));
    auto node = file("C-pic", "ROOT", "pic.jpg");
    node->bigThumbURL = cloud->url(sandbox::TransferService::kDownloadPrefix + id);
    node->thumbURL = cloud->url(sandbox::TransferService::kDownloadPrefix + std::string("missing"));
    ASSERT_TRUE(db->insertFolderViewFileCache(node));
    // thumbType picks the address from the cached node: 0 takes bigThumbURL and 2 takes thumbURL.
    auto thumb = [&](std::int32_t thumbType, const std::string& name) {
        auto input = make<GetThumbInput>();
        input->remotePathOrID = "C-pic";
        input->localPath = local(name);
        input->thumbType = thumbType;
        return input;
    };
    ASSERT_TRUE(finish(manager->getThumbError(thumb(0, "big.jpg"), nullptr), std::chrono::seconds(20)));
    EXPECT_EQ(operation(last())->type, 117);
    EXPECT_TRUE(response<GetThumbOutput>(last())->transNode->isSuccess);
    EXPECT_EQ(response<GetThumbOutput>(last())->transNode->type, 2);
    EXPECT_EQ(read(local("big.jpg")), pattern(300));

    ASSERT_TRUE(finish(manager->getThumbError(thumb(2, "small.jpg"), nullptr)));
    // The exchange itself came to a regular end, so isSuccess must follow the result code and not
    // the mere end of the download.
    EXPECT_EQ(operation(last())->resultCode, "404");
    EXPECT_FALSE(response<GetThumbOutput>(last())->transNode->isSuccess) << "a finished 404 is no success";
}

TEST_F(NDTransferDownloadTest, AUrlDownloadReportsItsOwnKind) {
    auto id = cloud->transfer().addContent("u", pattern(2000));
    auto input = make<GetFileFromURLInput>();
    input->url = cloud->url(sandbox::TransferService::kDownloadPrefix + id);
    input->localPath = local("u/url.bin");
    ASSERT_TRUE(finish(manager->getFileFromURLError(input, nullptr)));
    EXPECT_EQ(read(local("u/url.bin")), pattern(2000));
    EXPECT_EQ(operation(last())->type, 119);
    auto output = response<GetFileFromURLOutput>(last());
    EXPECT_EQ(output->transNode->type, 3);
    EXPECT_TRUE(output->transNode->isSuccess);
    EXPECT_EQ(output->transNode->url, input->url);
    // A plain address has no file node of the cloud behind it, so file stays null and callers have
    // to check it before use.
    EXPECT_FALSE(output->transNode->file);
}

TEST_F(NDTransferDownloadTest, CancellingADownloadEndsItsInnerOperationAtOnce) {
    auto id = cloud->transfer().addContent("c", pattern(100));
    // An unanswered request keeps the download open for as long as the test needs to cancel it.
    cloud->transfer().failNextDownload(sandbox::TransferService::Failure::silence());
    auto sequence = manager->getFileError(get(id, local("c.bin")), nullptr);
    ASSERT_NE(sequence, 0u);
    // Cancelling before the request has arrived could miss the inner download, so the test waits
    // for it first.
    ASSERT_TRUE(fxtest::waitFor([&] { return cloud->requestCount(sandbox::TransferService::kDownloadPrefix + id) == 1; }));
    // The inner download takes the sequence number right after the outer one. That holds here
    // because the test starts no other operation in between.
    ASSERT_TRUE(manager->isOperationStillRunning(sequence + 1));
    manager->cancelTransferError(sequence, nullptr);
    // Checked without waiting: the inner operation must be gone when the cancel call returns. The
    // outer one may end later, hence the finish below.
    EXPECT_FALSE(manager->isOperationStillRunning(sequence + 1));
    ASSERT_TRUE(finish(sequence));
}

TEST_F(NDTransferDownloadTest, OfflineTasksAreAddedListedAndChanged) {
    auto add = make<AddOffLineTaskInput>();
    add->msisdn = "13800000000";
    add->url = "http://example.invalid/file.iso";
    ASSERT_TRUE(finish(manager->addOffLineTaskError(add, nullptr)));
    EXPECT_EQ(operation(last())->type, 61);
    EXPECT_EQ(operation(last())->resultCode, "0");

    auto list = make<GetOffLineTaskInput>();
    list->msisdn = "13800000000";
    list->startNumber = 1;
    list->endNumber = 10;
    ASSERT_TRUE(finish(manager->getOfflineError(list, nullptr)));
    auto tasks = response<GetOffLineTaskOutput>(last());
    ASSERT_TRUE(tasks);
    ASSERT_EQ(tasks->offline.size(), 1u);
    EXPECT_EQ(tasks->offline[0]->dlUrl, add->url);

    // The listed entry goes back as the content of the update, so the task keeps the identity that
    // the service gave it.
    auto entry = tasks->offline[0];
    entry->ctnName = "file.iso";
    entry->createTime = entry->startTime = entry->endTime = std::string("20240101000000");
    auto update = make<UpdateOffLineTaskInput>();
    update->msisdn = "13800000000";
    update->offLine = {entry};
    update->state = 7;
    ASSERT_TRUE(finish(manager->upDateOffLineError(update, nullptr)));
    EXPECT_EQ(operation(last())->type, 63);
    EXPECT_EQ(cloud->transfer().offlineTasks().at(0).fields.at("state"), "7");

    // The same closed port gives "-1" for this single step but "1" for getFileError. The report
    // still carries an output with an empty list, so a caller can loop over it without a null
    // check.
    configure([](NDConfigInfo& c) { c.strRifUrl = "http://127.0.0.1:" + std::to_string(closedPort()); });
    ASSERT_TRUE(finish(manager->getOfflineError(list, nullptr)));
    EXPECT_EQ(operation(last())->resultCode, "-1");
    EXPECT_FALSE(operation(last())->isSuccess);
    ASSERT_TRUE(response<GetOffLineTaskOutput>(last()));
    EXPECT_TRUE(response<GetOffLineTaskOutput>(last())->offline.empty());
}

TEST_F(NDTransferDownloadTest, TheHistoryCleanUpRetriesFailedDeletions) {
    // Hides the fixture's write: this one stores an upload record in the database and creates no
    // file.
    auto write = [&](const std::string& task, const std::string& created) {
        auto node = std::make_shared<TransNode>();
        node->localPath = "/l/" + task;
        node->taskID = task;
        node->file = std::make_shared<FileNode>();
        node->file->remotePath = "/";
        node->file->fileNodeID = "C-" + task;
        node->file->parentID = "ROOT";
        node->file->name = task + ".bin";
        node->file->createTime = created;
        ASSERT_TRUE(db->saveTransNodeInfo(node));
    };
    // A record from 2000 is long expired, while one dated 2099 cannot expire however late the test
    // runs. What happens to T-failed is therefore due to its state.
    write("T-old", "20000101000000");
    write("T-failed", "20990101000000");
    // This state makes the clean-up post delUploadTask for the record. T-old does not have it and
    // is dropped without a request, hence the single post awaited below.
    ASSERT_TRUE(db->updateTransferStateWithState("T-failed", 10000));
    manager->clearHistoryTransTask();
    ASSERT_TRUE(fxtest::waitFor([&] { return servicePosts("delUploadTask") == 1; }));
    auto deletion = cloud->requests("/solvaneApp/devapp/IUploadAndDownload").back().body;
    EXPECT_NE(deletion.find("<taskID>T-failed</taskID><fileName>T-failed.bin</fileName>"), std::string::npos) << deletion;
    auto left = rows("SELECT taskID, state FROM OrlentaSdkUploadTask");
    EXPECT_EQ(column(left, "taskID"), std::vector<std::string>{"T-failed"}) << "the expired record is purged";
    // The deletion's reply and its notices end here, not in the next test.
    EXPECT_TRUE(fxtest::waitFor([] { return FXManagerCenter::defaultCenter()->currentTaskCount() == 0; }));
}
