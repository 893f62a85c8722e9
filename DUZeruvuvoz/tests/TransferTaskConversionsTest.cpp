#include <gtest/gtest.h>

#include "DUZeruvuvoz/Model/CommDefine/Transfer/AddTaskInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/NDTransTaskState.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TaskInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferStatusInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferTaskConversions.h"
#include "DUZeruvuvoz/Model/FileNode.h"

TEST(TransferTaskConversions, AnAddTaskInputBecomesATask) {
    auto input = std::make_shared<AddTaskInput>();
    input->parentID = "P";
    input->contentID = "C";
    input->localPath = "/l/a.jpg";
    input->transType = 4;
    input->fileType = 1;
    input->param = "90";
    input->sharePath = "";
    input->fileUrl = "http://u";
    input->exifCreateTime = "20240101";
    auto task = taskInfoFromAddTaskInput(input);
    EXPECT_EQ(task->parentCatalogID, "P");
    EXPECT_EQ(task->fileLocalPath, "/l/a.jpg");
    EXPECT_EQ(task->transferType, 4);
    EXPECT_EQ(task->contentType, 1);
    EXPECT_FALSE(task->digest) << "a missing digest stays missing, not the fresh record's \"\"";
    EXPECT_FALSE(task->fileEtag);
    EXPECT_FALSE(task->sharePath) << "an empty share path is not carried";
    EXPECT_EQ(task->fileUrl, "http://u");
    EXPECT_EQ(task->exifCreateTime, "20240101");
    EXPECT_FALSE(task->state);
}

TEST(TransferTaskConversions, ATaskBecomesTheNodeItsListenersSee) {
    struct Case {
        std::int32_t state;
        bool success;
    };
    for (auto c : {Case{KUploadWait, true}, Case{KUploading, true}, Case{KDownLoadUserPaused, true},
                   Case{KUploadFailed, false}, Case{KDownLoadFailed, false}}) {
        auto task = std::make_shared<TaskInfo>();
        task->state = NDTransTaskState::getTransStateObj(c.state);
        EXPECT_EQ(transNodeFromTaskInfo(task)->isSuccess, c.success) << c.state;
    }
    auto task = std::make_shared<TaskInfo>();
    task->fileEtag = "12abc";
    task->fileVersion = "x1";
    task->contentID = "C";
    task->sharePath = "/share";
    task->queueOrder = 7;
    auto node = transNodeFromTaskInfo(task);
    ASSERT_TRUE(node->fields);
    EXPECT_EQ(node->fields->at("extInfo"), "");
    EXPECT_EQ(node->fields->at("eventID"), "");
    EXPECT_EQ(node->order, 7);
    ASSERT_TRUE(node->file);
    EXPECT_EQ(node->file->eTag, 12) << "the leading digits";
    EXPECT_EQ(node->file->version, 0);
    EXPECT_EQ(node->file->remotePath, "/share");
    EXPECT_TRUE(node->file->isFile);
    EXPECT_FALSE(node->param);
}

TEST(TransferTaskConversions, AFileNodeFillsAnAddTaskInput) {
    auto node = std::make_shared<FileNode>();
    node->fileNodeID = "C";
    node->name = "a.jpg";
    node->updatedName = "New";
    node->fields.emplace();
    (*node->fields)["ExifCreateTime"] = "";
    auto input = std::make_shared<AddTaskInput>();
    input->exifCreateTime = "kept";
    input->transType = 5;
    fillTransTaskFromFileNode(input, node);
    EXPECT_EQ(input->contentID, "C");
    EXPECT_EQ(input->NewCatalogName, "New");
    EXPECT_EQ(input->fileEtag, "0");
    EXPECT_EQ(input->fileVersion, "0");
    EXPECT_EQ(input->exifCreateTime, "kept") << "an empty capture time changes nothing";
    EXPECT_EQ(input->transType, 5) << "left for the caller";
    EXPECT_FALSE(input->sharePath);

    TransferStatusInfo status;
    EXPECT_EQ(status.iTotalUploadNum + status.iDownloadFailedNum, 0);
    EXPECT_NE(status.description().find("iUploadFinishedNum:0,                      iTotalUploadNum:0"), std::string::npos);
}
