#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileOutput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestOutput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PutFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/tests/NDTransferTestSupport.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/device/photos/ALAssetsLibrary.h"

namespace {

class NDTransferUploadTest : public NDTransferTest {
protected:
    // With operType 0 the upload is new and with 2 it resumes a recorded one. The default remote
    // path / leads to the root folder, which the configuration names ROOT.
    std::shared_ptr<PutFileInput> put(const std::string& local, std::int32_t operType = 0, std::string remote = "/") {
        auto input = make<PutFileInput>();
        input->remotePathOrID = remote;
        input->localPath = local;
        input->operType = operType;
        return input;
    }
    std::shared_ptr<PutFileOutput> lastOutput() { return response<PutFileOutput>(last()); }
    // Looks for an upload record under the remote and local path together. The node starts empty,
    // so a taskID in it afterwards means that a record was found.
    bool recorded(const std::shared_ptr<PutFileInput>& input) {
        auto node = std::make_shared<TransNode>();
        db->getTransNodeInfoWithLocalPathToTransNode(input->remotePathOrID, input->localPath, node);
        return node->taskID.has_value();
    }
    std::string onlyTaskID() {
        auto tasks = cloud->transfer().tasks();
        return tasks.empty() ? std::string() : tasks.back().taskID;
    }
    // The digest as hex text, the form in which upload requests carry it.
    static std::string md5(const std::string& bytes) {
        return platform::Hex::encode(platform::Digest::md5(platform::bytesOf(bytes)));
    }
};

}  // namespace

TEST_F(NDTransferUploadTest, AFileGoesOutInRangesOfTheMaximumSize) {
    // A maximum of 1000 splits 2500 bytes into 1000, 1000 and 500.
    configure([](NDConfigInfo& c) { c.orlenta_Upload_Size_MAX = 1000; });
    auto bytes = pattern(2500);
    auto input = put(write("three.bin", bytes));
    platform::Error error;
    auto sequence = manager->putFileError(input, &error);
    ASSERT_NE(sequence, 0u) << error.code;
    ASSERT_TRUE(finish(sequence));

    auto posts = ranges();
    ASSERT_EQ(posts.size(), 3u);
    // Both ends of a range are inclusive, so 2000-2499 covers the last 500 bytes and the final end
    // is the size minus one.
    const char* expected[] = {"bytes=0-999", "bytes=1000-1999", "bytes=2000-2499"};
    for (std::size_t i = 0; i < posts.size(); ++i) {
        EXPECT_EQ(posts[i].header("Range"), expected[i]);
        // The size sent along is that of the whole file, not of the range, and it stays the same
        // in all three posts.
        EXPECT_EQ(posts[i].header("contentSize"), "2500");
        EXPECT_EQ(posts[i].header("rangeType"), "0");
        EXPECT_EQ(posts[i].header("Content-Type"), "name=three.bin");
    }
    auto task = cloud->transfer().tasks().at(0);
    EXPECT_EQ(cloud->transfer().content(task.contentID), bytes);
    EXPECT_EQ(task.digest, md5(bytes));
    EXPECT_EQ(task.parentCatalogID, "ROOT");

    auto end = last();
    EXPECT_EQ(operation(end)->type, 118);
    EXPECT_EQ(operation(end)->resultCode, "0");
    auto output = lastOutput();
    ASSERT_TRUE(output && output->transNode);
    EXPECT_TRUE(output->transNode->isSuccess);
    EXPECT_EQ(output->llCurrentSize, 2500);
    EXPECT_EQ(output->llTotalSize, 2500);
    EXPECT_EQ(output->transNode->taskID, task.taskID) << "the final report still finds the upload record";
    // The final report comes while the record still exists; its removal follows on the transfer thread.
    EXPECT_TRUE(fxtest::waitFor([&] { return !recorded(input); }, std::chrono::seconds(20)))
        << "the record is deleted after the last range";
    // The cache refresh after an upload runs on a background queue.
    decltype(db->queryFolderViewFileCacheByContentID(task.contentID)) cached;
    // The assignment in the condition keeps the node that ended the wait, so the checks below look
    // at that one and not at a second query's result.
    EXPECT_TRUE(fxtest::waitFor([&] { return (cached = db->queryFolderViewFileCacheByContentID(task.contentID)) != nullptr; },
                                std::chrono::seconds(20)));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->name, "three.bin");
}

TEST_F(NDTransferUploadTest, FlashUploadSendsNothingWhenTheServiceHoldsTheContent) {
    auto bytes = pattern(3000);
    // The service knows these bytes before the upload starts, so it can finish the task without
    // receiving a range.
    cloud->transfer().addContent("held.bin", bytes);
    auto input = put(write("held.bin", bytes));
    auto sequence = manager->putFileError(input, nullptr);
    ASSERT_TRUE(finish(sequence));
    EXPECT_TRUE(ranges().empty());
    auto output = lastOutput();
    ASSERT_TRUE(output && output->transNode && output->transNode->file);
    EXPECT_TRUE(output->transNode->isSuccess);
    EXPECT_TRUE(output->transNode->file->isSecondUpload);
    // The current size reaches the total although no byte was sent, so a progress display still
    // ends at its full length.
    EXPECT_EQ(output->llCurrentSize, 3000);
    EXPECT_EQ(output->llTotalSize, 3000);
    EXPECT_TRUE(fxtest::waitFor([&] { return !recorded(input); }, std::chrono::seconds(20)));

    configure([](NDConfigInfo& c) { c.orlenta_flashupload = false; });
    // The same bytes under a new local name, so the switch decides the outcome and no record of
    // the first upload is involved.
    auto again = put(write("held2.bin", bytes));
    ASSERT_TRUE(finish(manager->putFileError(again, nullptr)));
    EXPECT_EQ(ranges().size(), 1u) << "with the switch off the bytes are sent";
    EXPECT_TRUE(lastOutput()->transNode->isSuccess);
}

TEST_F(NDTransferUploadTest, APausedUploadResumesFromWhatTheServiceHolds) {
    configure([](NDConfigInfo& c) { c.orlenta_Upload_Size_MAX = 1000; });
    auto bytes = pattern(2500);
    auto input = put(write("pause.bin", bytes));
    // The second range hangs until the upload is paused.
    cloud->transfer().failNextRange(sandbox::TransferService::Failure::pass());
    // The armed failures are used in order: the first range passes and the second gets no answer.
    // The service then holds bytes 0 to 999.
    cloud->transfer().failNextRange(sandbox::TransferService::Failure::silence());
    auto sequence = manager->putFileError(input, nullptr);
    ASSERT_NE(sequence, 0u);
    // Paused once the second range has met its silence: the resumed range is answered.
    ASSERT_TRUE(fxtest::waitFor([&] { return ranges().size() == 2 && cloud->transfer().failuresLeft() == 0; }));
    EXPECT_EQ(manager->pauseTransferError(sequence, nullptr), 0xFFFFFFFFu);
    ASSERT_TRUE(finish(sequence));
    // The inner upload carries the number after the outer one. If it lived on, it could still send
    // bytes while the resume is running.
    EXPECT_FALSE(manager->isOperationStillRunning(sequence + 1)) << "the inner upload ends with the outer one";
    EXPECT_TRUE(recorded(input)) << "a pause keeps the upload record";
    // A pause must leave the server's task in place, since the resume continues that very task.
    EXPECT_EQ(servicePosts("delUploadTask"), 0u);

    // With the large maximum the remaining 1500 bytes fit into one range, which makes the starting
    // point easy to read. Clearing the requests leaves the resume's own to be counted.
    configure([](NDConfigInfo& c) { c.orlenta_Upload_Size_MAX = 20971520; });
    cloud->clearRequests();
    auto resume = put(input->localPath.value(), 2);
    ASSERT_TRUE(finish(manager->putFileError(resume, nullptr)));
    auto posts = ranges();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].header("Range"), "bytes=1000-2499");
    // The resume asks the service how much it holds and makes no new upload request. The start at
    // 1000 therefore comes from the service's answer, not from a local count.
    EXPECT_EQ(servicePosts("syncUploadTaskInfo"), 1u);
    EXPECT_EQ(servicePosts("pcUploadFileRequest"), 0u);
    auto task = cloud->transfer().tasks().at(0);
    EXPECT_EQ(cloud->transfer().content(task.contentID), bytes);
    EXPECT_TRUE(lastOutput()->transNode->isSuccess);
}

TEST_F(NDTransferUploadTest, CancellingADirectRangedUploadDeletesItsServerTask) {
    auto bytes = pattern(1500);
    auto path = write("cancel.bin", bytes);
    // The request step is run by hand here to obtain the address and task ID that the range upload
    // below needs.
    auto request = make<PcUploadFileRequestInput>();
    request->ownerMSISDN = "13800000000";
    request->fileCount = 1;
    request->totalSize = 1500;
    auto content = std::make_shared<UploadContentInfo>();
    content->contentName = "cancel.bin";
    content->contentSize = 1500;
    content->digest = md5(bytes);
    request->uploadContentList = {content};
    request->parentCatalogID = "ROOT";
    ASSERT_TRUE(finish(manager->pcUploadFileRequestError(request, nullptr)));
    // Taken now because last returns the newest report, which changes once the next operation
    // starts reporting.
    auto granted = response<PcUploadFileRequestOutput>(last());
    ASSERT_TRUE(granted && granted->uploadResult);
    EXPECT_EQ(operation(last())->type, 55);

    auto upload = make<PcUploadFileInput>();
    upload->url = granted->uploadResult->redirectionUrl;
    upload->uploadtaskID = granted->uploadResult->uploadTaskID;
    upload->contentType = "name=cancel.bin";
    // Both sizes are 1500 because the whole file goes out as one range; these fields take text,
    // not numbers.
    upload->contentSize = "1500";
    upload->contentLength = "1500";
    upload->localFilePath = path;
    // The range stays unanswered, so the upload is still open when it is cancelled.
    cloud->transfer().failNextRange(sandbox::TransferService::Failure::silence());
    auto sequence = manager->pcUploadFileError(upload, nullptr);
    ASSERT_NE(sequence, 0u);
    ASSERT_TRUE(fxtest::waitFor([&] { return ranges().size() == 1; }));
    EXPECT_EQ(manager->cancelTransferError(sequence, nullptr), 0xFFFFFFFFu);
    ASSERT_TRUE(fxtest::waitFor([&] { return cloud->transfer().tasks().empty(); }));
    EXPECT_EQ(servicePosts("delUploadTask"), 1u);
    // An unknown sequence number gives the same return value as a successful cancel or pause, so
    // the value does not tell whether an operation was found.
    EXPECT_EQ(manager->cancelTransferError(987654, nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(manager->pauseTransferError(987654, nullptr), 0xFFFFFFFFu);
}

TEST_F(NDTransferUploadTest, ARangeAnswerGivesTheServiceOrHttpCode) {
    auto path = write("fail.bin", pattern(100));
    struct Case {
        const char* name;
        std::optional<sandbox::TransferService::Failure> failure;
        bool closed;
        const char* code;
    };
    // A service code in the answer outranks the HTTP status, and a 404 without one is reported as
    // itself. An answer that is not XML gives "500", and a refused connection gives "1".
    const Case cases[] = {
        {"404 with a service code", sandbox::TransferService::Failure::httpStatus(404, "9400"), false, "9400"},
        {"404 without one", sandbox::TransferService::Failure::httpStatus(404), false, "404"},
        {"not XML", sandbox::TransferService::Failure::notXml(), false, "500"},
        {"a closed port", std::nullopt, true, "1"},
    };
    for (const auto& c : cases) {
        auto upload = make<PcUploadFileInput>();
        upload->url = c.closed ? "http://127.0.0.1:" + std::to_string(closedPort()) + "/transfer/upload"
                               : cloud->url(sandbox::TransferService::kUploadPath);
        upload->uploadtaskID = "T-none";
        upload->contentType = "name=fail.bin";
        upload->contentSize = "100";
        upload->contentLength = "100";
        upload->localFilePath = path;
        // Armed just before its own upload, so the failure cannot be used up by another case.
        if (c.failure) cloud->transfer().failNextRange(*c.failure);
        ASSERT_TRUE(finish(manager->pcUploadFileError(upload, nullptr))) << c.name;
        auto end = last();
        EXPECT_EQ(operation(end)->type, 56) << c.name;
        EXPECT_EQ(operation(end)->resultCode, c.code) << c.name;
        auto output = response<PcUploadFileOutput>(end);
        ASSERT_TRUE(output) << c.name;
        // The flag is set in all four failures, so it marks the end of the exchange and says
        // nothing about success.
        EXPECT_TRUE(output->bIsFinish) << c.name;
    }
}

TEST_F(NDTransferUploadTest, GzippedRangesMoveByTheirOwnBytes) {
    configure([](NDConfigInfo& c) {
        // The 10000 bytes of text make ranges of 4000, 4000 and 2000, counted before compression.
        c.orlenta_Upload_Size_MAX = 4000;
        c.orlenta_GZip_Upload = true;
    });
    std::string text;
    while (text.size() < 10000) text += "a line of very compressible text, over and over again\n";
    // The loop adds whole lines and overshoots; cutting back gives exactly 10000 bytes.
    text.resize(10000);
    auto input = put(write("notes.txt", text));
    ASSERT_TRUE(finish(manager->putFileError(input, nullptr)));
    auto posts = ranges();
    ASSERT_EQ(posts.size(), 3u) << operation(last())->resultCode.value_or("");
    // The second range starts at 4000 although far fewer bytes travelled for the first. Counting
    // compressed bytes would put the ranges in the wrong place in the file.
    EXPECT_EQ(posts[1].header("Range"), "bytes=4000-7999");
    for (const auto& post : posts) EXPECT_EQ(post.header("Content-Encoding"), "gzip");
    auto task = cloud->transfer().tasks().at(0);
    EXPECT_EQ(cloud->transfer().content(task.contentID), text);
}

TEST_F(NDTransferUploadTest, AServiceNameCannotAddHeaders) {
    // The service's content name ends up in the Content-Type header of the range, and here it
    // contains a line break.
    cloud->transfer().serveContentName("evil\r\nX-Injected: 1");
    auto input = put(write("name.bin", pattern(10)));
    ASSERT_TRUE(finish(manager->putFileError(input, nullptr)));
    auto posts = ranges();
    ASSERT_EQ(posts.size(), 1u);
    // The carriage return and line feed are dropped and the rest is kept, so the text stays inside
    // one header. With the break left in, X-Injected would arrive as a header of its own.
    EXPECT_EQ(posts[0].header("Content-Type"), "name=evilX-Injected: 1");
    EXPECT_FALSE(posts[0].hasHeader("X-Injected"));
}

TEST_F(NDTransferUploadTest, AResumeBeyondTheFileFailsWithoutARange) {
    configure([](NDConfigInfo& c) { c.orlenta_Upload_Size_MAX = 100; });
    auto input = put(write("shrunk.bin", pattern(300)));
    // The failure ends the upload at its first range but leaves the record and the server's task
    // behind, and the resume below needs both.
    cloud->transfer().failNextRange(sandbox::TransferService::Failure::httpStatus(404, "4040404"));
    ASSERT_TRUE(finish(manager->putFileError(input, nullptr)));
    EXPECT_EQ(operation(last())->resultCode, "4040404");
    ASSERT_TRUE(recorded(input));
    // The service now claims 500 bytes of a file that has 300. A range built from that would run
    // from 500 to 299, so the resume has to stop with code 8 before sending.
    cloud->transfer().overrideProgress(onlyTaskID(), 500);
    cloud->clearRequests();
    ASSERT_TRUE(finish(manager->putFileError(put(input->localPath.value(), 2), nullptr)));
    EXPECT_TRUE(ranges().empty()) << "no inverted Range goes out";
    EXPECT_EQ(operation(last())->resultCode, "8");
    EXPECT_FALSE(lastOutput()->transNode->isSuccess);
}

TEST_F(NDTransferUploadTest, RefusalsComeBeforeAnySession) {
    platform::Error error;
    auto local = write("r.bin", pattern(10));
    // A stored record for r.bin in the root folder makes a new upload of that file count as
    // unfinished, which gives code 12.
    auto stored = std::make_shared<TransNode>();
    stored->localPath = local;
    stored->taskID = "T-stored";
    stored->file = std::make_shared<FileNode>();
    stored->file->remotePath = "/";
    stored->file->fileNodeID = "C-stored";
    stored->file->parentID = "ROOT";
    stored->file->name = "r.bin";
    stored->file->createTime = "20990101000000";
    ASSERT_TRUE(db->saveTransNodeInfo(stored));
    struct Case {
        const char* name;
        std::shared_ptr<PutFileInput> input;
        long code;
    };
    // Code 6 covers a missing input, a folder the cache does not know and an operType out of
    // range; 8 means that the local file does not exist.
    const Case cases[] = {
        {"nil input", nullptr, 6},
        {"a stored unfinished upload", put(local, 0), 12},
        {"a missing local file", put((folder / "none.bin").string(), 0), 8},
        {"an uncached folder", put(local, 0, "/Unknown/"), 6},
        {"an operation type out of range", put(local, 4), 6},
    };
    for (const auto& c : cases) {
        // Reset for each case, so an earlier code cannot pass for the current one.
        error = {};
        EXPECT_EQ(manager->putFileError(c.input, &error), 0u) << c.name;
        EXPECT_EQ(error.domain, "NIMBRAErrorDomain") << c.name;
        EXPECT_EQ(error.code, c.code) << c.name;
    }
    // operType 1 passes the outer check and is refused inside: the action reports 12.
    auto replace = put(local, 1);
    auto sequence = manager->putFileError(replace, &error);
    // A number other than 0 means that the call was accepted. The refusal then arrives in a
    // report, so callers have to handle code 12 in both places.
    ASSERT_NE(sequence, 0u);
    ASSERT_TRUE(finish(sequence));
    EXPECT_EQ(operation(last())->resultCode, "12");
    // Trying again would meet the same stored record, so no retry is announced.
    EXPECT_FALSE(operation(last())->willRetry);

    // An asset address is never refused for a missing file; its lookup fails later.
    auto asset = put("assets-library://asset/asset.JPG?id=0000AAAA-0000&ext=JPG", 0);
    sequence = manager->putFileError(asset, &error);
    ASSERT_NE(sequence, 0u);
    ASSERT_TRUE(finish(sequence));
    // The same code 8 as for a missing local file, but delivered by a report because the lookup
    // takes place after the call has returned.
    EXPECT_EQ(operation(last())->resultCode, "8");
}

TEST_F(NDTransferUploadTest, APhotoLibraryAssetIsDigestedAndSentFromTheLibrary) {
    configure([](NDConfigInfo& c) { c.orlenta_Upload_Size_MAX = 2000; });
    // Three leading bytes and 4997 of the pattern make 5000, which a maximum of 2000 splits into
    // 2000, 2000 and 1000.
    auto bytes = "\xFF\xD8\xFF" + pattern(4997);
    auto url = platform::ALAssetsLibrary::saveToAlbum(platform::Bytes(bytes.begin(), bytes.end()), "JPG", platform::ALAssetTypePhoto);
    ASSERT_TRUE(url);
    auto first = put(*url);
    ASSERT_TRUE(finish(manager->putFileError(first, nullptr)));
    EXPECT_EQ(ranges().size(), 3u);
    auto task = cloud->transfer().tasks().at(0);
    EXPECT_EQ(task.size, 5000);
    EXPECT_EQ(cloud->transfer().content(task.contentID), bytes);
    EXPECT_TRUE(lastOutput()->transNode->isSuccess);
    // Until its record goes, the same asset counts as still being uploaded.
    ASSERT_TRUE(fxtest::waitFor([&] { return !recorded(first); }, std::chrono::seconds(20)));

    platform::ALAssetsLibrary::setAuthorizationStatus(platform::ALAuthorizationStatusDenied);
    // Denied access does not stop the call itself: it still returns a sequence number, and code
    // 9438 follows in the report.
    auto sequence = manager->putFileError(put(*url), nullptr);
    ASSERT_NE(sequence, 0u);
    ASSERT_TRUE(finish(sequence));
    // The status is shared by the whole process, so it is given back as soon as the operation has
    // ended.
    platform::ALAssetsLibrary::setAuthorizationStatus(platform::ALAuthorizationStatusAuthorized);
    EXPECT_EQ(operation(last())->resultCode, "9438");
}

TEST_F(NDTransferUploadTest, EveryCacheRefreshModeLetsTheUploadSucceed) {
    // SetUp uses mode 0, which the other tests cover; these are the remaining ones tried here.
    for (std::int64_t mode : {1, 2, 3}) {
        configure([mode](NDConfigInfo& c) { c.orlenta_SyncCacheOperation = mode; });
        NDTraceTail trace;
        // The sizes 51, 52 and 53 give each mode different content. With equal bytes the second
        // upload would find them held by the service already and send nothing.
        auto input = put(write("mode" + std::to_string(mode) + ".bin", pattern(50 + static_cast<std::size_t>(mode))));
        ASSERT_TRUE(finish(manager->putFileError(input, nullptr))) << mode;
        EXPECT_TRUE(lastOutput()->transNode->isSuccess) << mode;
        // The cache refresh after an upload runs on a background queue beside the record's removal.
        EXPECT_TRUE(fxtest::waitFor([&] { return !recorded(input); }, std::chrono::seconds(20))) << mode;
    }
}
