// The path-based link operations against the cloud service stand-in: download
// links file by file, links listed in batches of 200 and deleted in batches
// of 50, a callback after every answered request.
#include <gtest/gtest.h>

#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Model/DelShareParam.h"
#include "DUZeruvuvoz/Model/DirectLinkParam.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/ListShareParam.h"
#include "DUZeruvuvoz/tests/NDCloudServiceTestSupport.h"

namespace {

class NDLinkOperationsTest : public NDCloudNoticesTest {
protected:
    // "bNum-eNum" of every link-list request, in order.
    std::vector<std::string> listedWindows() const {
        std::vector<std::string> out;
        for (const auto& r : service->requests()) {
            if (sandbox::CloudStandIn::rootOf(r.body) != "getOutLinkLst") continue;
            out.push_back(between(r.body, "<bNum>", "</bNum>") + "-" + between(r.body, "<eNum>", "</eNum>"));
        }
        return out;
    }
    std::vector<std::size_t> deletedBatches() const {
        std::vector<std::size_t> out;
        for (const auto& r : service->requests())
            if (sandbox::CloudStandIn::rootOf(r.body) == "delOutLink")
                out.push_back(static_cast<std::size_t>(std::stoul(between(r.body, "<linkIDs length=\"", "\""))));
        return out;
    }
    static std::string between(const std::string& text, const std::string& open, const std::string& close) {
        auto at = text.find(open);
        if (at == std::string::npos) return "?";
        at += open.size();
        return text.substr(at, text.find(close, at) - at);
    }
    template <class Output>
    static std::vector<std::pair<std::int64_t, std::int64_t>> counts(const std::vector<std::shared_ptr<FXDictionary>>& cbs) {
        std::vector<std::pair<std::int64_t, std::int64_t>> out;
        for (const auto& cb : cbs) {
            auto output = responseOf<Output>(cb);
            out.emplace_back(output ? output->completeNum : -1, output ? output->totalNum : -1);
        }
        return out;
    }
    using Counts = std::vector<std::pair<std::int64_t, std::int64_t>>;
};

}  // namespace

TEST_F(NDLinkOperationsTest, DirectLinksFileByFileWithTheLinkSettings) {
    knowTheRoot();
    auto a = service->disk().addContent(root, "a.jpg", 10, 1);
    auto b = service->disk().addContent(root, "b.jpg", 20, 1);
    ASSERT_TRUE(NDDatabaseManager::shareInstance()->insertFolderViewFileCacheWithArray({file(a, root, "a.jpg")}));

    auto input = make<DirectLinkInput>();
    input->pathOrID = {"/a.jpg", "/not/cached.jpg", "/Phone Folder/", root + "/", b};
    input->option = FXDictionary::dictionary();
    input->option->setObjectForKey(std::string("yes"), "watermark");
    input->option->setObjectForKey(std::string(""), "expiration");
    input->option->setObjectForKey(std::string("1"), "zone");
    auto cbs = finished(manager->directLinkError(input, nullptr));
    ASSERT_EQ(cbs.size(), 2u) << "one callback per linked file";
    EXPECT_EQ(counts<DirectLinkOutput>(cbs), (Counts{{1, 2}, {2, 2}}));
    auto first = responseOf<DirectLinkOutput>(cbs[0]);
    auto last = responseOf<DirectLinkOutput>(cbs[1]);
    ASSERT_TRUE(first->linkNodeList && last->linkNodeList);
    EXPECT_EQ(first->linkNodeList->size(), 1u) << "the first callback keeps what it reported";
    ASSERT_EQ(last->linkNodeList->size(), 2u);
    const auto& links = service->links().fileLinks();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].contentID, a) << "the cached path resolved; the unknown one and the folders were left out";
    EXPECT_EQ(links[1].contentID, b);
    EXPECT_EQ(links[0].expiration, 604800);
    EXPECT_EQ(links[0].maxDownloadTimes, 20);
    EXPECT_EQ(links[0].interval, -1);
    EXPECT_EQ(links[0].expandParams, "watermark=yes#zone=1");
    const auto& node = *last->linkNodeList->at(0);
    EXPECT_EQ(node.ShareURL, links[0].url);
    EXPECT_EQ(node.shareType, 1);
    EXPECT_TRUE(node.isSuccess);
    ASSERT_TRUE(node.file) << "the cached file";
    EXPECT_EQ(node.file->name, "a.jpg");
    EXPECT_EQ(last->linkNodeList->at(1)->file, nullptr) << "not in the file cache";
    EXPECT_EQ(operationOf(cbs[1])->type, 14);
    EXPECT_TRUE(notices.empty()) << platform::Value(notices).dump();
}

TEST_F(NDLinkOperationsTest, DirectLinksStopAtTheFirstRefusalAndFoldersAloneSendNothing) {
    auto a = service->disk().addContent(root, "a.jpg", 10, 1);
    auto c = service->disk().addContent(root, "c.jpg", 10, 1);
    auto input = make<DirectLinkInput>();
    input->pathOrID = {a, "F-gone", c};
    auto cbs = finished(manager->directLinkError(input, nullptr));
    ASSERT_EQ(cbs.size(), 2u);
    EXPECT_TRUE(operationOf(cbs[0])->isSuccess && operationOf(cbs[0])->resultCode == "0")
        << "the first callback's record is not changed by the second reply";
    EXPECT_EQ(operationOf(cbs[1])->resultCode, "204009438");
    EXPECT_EQ(counts<DirectLinkOutput>(cbs), (Counts{{1, 3}, {1, 3}}));
    EXPECT_EQ(responseOf<DirectLinkOutput>(cbs[1])->linkNodeList->size(), 1u);
    EXPECT_EQ(requestsOf("createFileLink"), 2u) << "the third file is never asked for";
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["errDomain"], "CreateFileLinkAction");

    input->pathOrID = {"/Phone Folder/Photo/", root + "/"};
    cbs = finished(manager->directLinkError(input, nullptr));
    ASSERT_EQ(cbs.size(), 1u);
    EXPECT_EQ(operationOf(cbs[0])->resultCode, "0");
    auto output = responseOf<DirectLinkOutput>(cbs[0]);
    ASSERT_TRUE(output);
    EXPECT_FALSE(output->linkNodeList.has_value());
    EXPECT_EQ(counts<DirectLinkOutput>(cbs), (Counts{{0, 0}}));
    EXPECT_EQ(requestsOf("createFileLink"), 2u);

    service->script("createFileLink", Scripted::drop());
    input->pathOrID = {a};
    cbs = finished(manager->directLinkError(input, nullptr));
    ASSERT_EQ(cbs.size(), 1u);
    EXPECT_EQ(operationOf(cbs[0])->resultCode, "-1");
    EXPECT_EQ(counts<DirectLinkOutput>(cbs), (Counts{{0, 0}})) << "nothing linked yet";
}

TEST_F(NDLinkOperationsTest, LinksAreListedInBatchesOf200) {
    service->links().addLinks(kAccount, "F1", 450);
    auto input = make<ListShareInput>();
    input->beginIndex = 1;
    input->endIndex = 450;
    auto cbs = finished(manager->listLinkError(input, nullptr));
    EXPECT_EQ(listedWindows(), (std::vector<std::string>{"1-200", "201-400", "401-450"}));
    EXPECT_EQ(counts<ListShareOutput>(cbs), (Counts{{200, 450}, {400, 450}, {450, 450}}));
    ASSERT_EQ(cbs.size(), 3u);
    auto batch = responseOf<ListShareOutput>(cbs[1]);
    ASSERT_EQ(batch->shareNodeArray.size(), 200u) << "only the batch's own links";
    const auto& node = *batch->shareNodeArray.front();
    EXPECT_EQ(node.ID, service->links().links(kAccount)[200].id);
    EXPECT_EQ(node.ShareURL, service->links().links(kAccount)[200].url);
    EXPECT_EQ(node.desc, "") << "absent texts become empty";
    EXPECT_TRUE(node.isSuccess);
    EXPECT_EQ(operationOf(cbs[2])->type, 13);

    service->clearRequests();
    input->beginIndex = -1;
    cbs = finished(manager->listLinkError(input, nullptr));
    EXPECT_EQ(listedWindows(), (std::vector<std::string>{"1-200"}));
    EXPECT_EQ(counts<ListShareOutput>(cbs), (Counts{{200, 200}}));

    // A short batch ends the listing early, and successfully.
    service->links().reset();
    service->links().addLinks(kAccount, "F1", 150);
    service->clearRequests();
    input->beginIndex = 1;
    input->endIndex = 450;
    cbs = finished(manager->listLinkError(input, nullptr));
    EXPECT_EQ(listedWindows(), (std::vector<std::string>{"1-200"}));
    EXPECT_EQ(counts<ListShareOutput>(cbs), (Counts{{200, 450}}));
    EXPECT_EQ(responseOf<ListShareOutput>(cbs[0])->shareNodeArray.size(), 150u);

    service->script("getOutLinkLst", Scripted::code("9"));
    cbs = finished(manager->listLinkError(input, nullptr));
    ASSERT_EQ(cbs.size(), 1u);
    EXPECT_FALSE(cbs[0]->containsKey(ND_COMPONET_KEY_RESPONSE_INFO));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["errDomain"], "GetOutLinkLstAction");
}

TEST_F(NDLinkOperationsTest, LinksAreDeletedInBatchesOf50) {
    service->links().addLinks(kAccount, "F1", 170);
    auto input = make<DelShareInput>();
    for (std::size_t i = 0; i < 120; ++i) input->shareIDs.push_back(service->links().links(kAccount)[i].id);
    auto cbs = finished(manager->delLinkError(input, nullptr));
    EXPECT_EQ(deletedBatches(), (std::vector<std::size_t>{50, 50, 20}));
    EXPECT_EQ(counts<DelShareOutput>(cbs), (Counts{{50, 120}, {100, 120}, {120, 120}}));
    EXPECT_EQ(service->links().links(kAccount).size(), 50u);
    EXPECT_EQ(operationOf(cbs[0])->type, 12);

    service->clearRequests();
    input->shareIDs.clear();
    for (const auto& link : service->links().links(kAccount)) input->shareIDs.push_back(link.id);
    cbs = finished(manager->delLinkError(input, nullptr));
    EXPECT_EQ(deletedBatches(), (std::vector<std::size_t>{50}));
    EXPECT_EQ(counts<DelShareOutput>(cbs), (Counts{{50, 50}}));

    // A refused batch ends the operation; what went before stays deleted.
    service->links().addLinks(kAccount, "F1", 60);
    service->clearRequests();
    input->shareIDs.clear();
    for (const auto& link : service->links().links(kAccount)) input->shareIDs.push_back(link.id);
    input->shareIDs.push_back("L-unknown");
    input->shareIDs.push_back("L-unknown-2");
    input->shareIDs.insert(input->shareIDs.end(), 50, "L-more");
    cbs = finished(manager->delLinkError(input, nullptr));
    EXPECT_EQ(deletedBatches(), (std::vector<std::size_t>{50, 50}));
    EXPECT_EQ(counts<DelShareOutput>(cbs), (Counts{{50, 112}, {100, 112}}));
    EXPECT_NE(operationOf(cbs[1])->resultCode, "0");
    EXPECT_EQ(service->links().links(kAccount).size(), 10u);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["errDomain"], "DelOutLinkAction");
}
