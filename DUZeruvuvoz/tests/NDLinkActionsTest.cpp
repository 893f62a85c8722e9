// The outlink and share operations against the cloud service stand-in: one
// request each, one callback each, the verdict in the operation record.
#include <gtest/gtest.h>

#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Model/AddShareParam.h"
#include "DUZeruvuvoz/Model/CancelShareParam.h"
#include "DUZeruvuvoz/Model/CreateFileLinkParam.h"
#include "DUZeruvuvoz/Model/DelOutLinkParam.h"
#include "DUZeruvuvoz/Model/GetOutLinkInfoParam.h"
#include "DUZeruvuvoz/Model/GetOutLinkLstParam.h"
#include "DUZeruvuvoz/Model/GetOutLinkParam.h"
#include "DUZeruvuvoz/Model/GetShareInfoParam.h"
#include "DUZeruvuvoz/Model/GetShareListParam.h"
#include "DUZeruvuvoz/Model/InviteShareParam.h"
#include "DUZeruvuvoz/Model/LeaveShareParam.h"
#include "DUZeruvuvoz/Model/ModOutLinkParam.h"
#include "DUZeruvuvoz/Model/ReplyShareParam.h"
#include "DUZeruvuvoz/tests/NDCloudServiceTestSupport.h"

namespace {

class NDLinkActionsTest : public NDCloudNoticesTest {
protected:
    // One operation from start to end: its callbacks and the notices it caused.
    std::vector<std::shared_ptr<FXDictionary>> run(std::uint32_t sequence) {
        auto out = finished(sequence);
        EXPECT_EQ(out.size(), 1u) << "one callback per operation";
        return out;
    }
    std::shared_ptr<GetOutLinkInput> linksFor(std::vector<std::string> contents, std::vector<std::string> catalogs) {
        auto input = make<GetOutLinkInput>();
        input->getOutLinkReq = std::make_shared<GetOutLinkReq>();
        input->getOutLinkReq->coIDLst = std::move(contents);
        input->getOutLinkReq->caIDLst = std::move(catalogs);
        input->getOutLinkReq->pubType = 1;
        return input;
    }
    std::string lastBody(const std::string& rootElement) const {
        std::string body;
        for (const auto& r : service->requests())
            if (sandbox::CloudStandIn::rootOf(r.body) == rootElement) body = r.body;
        return body;
    }
    std::shared_ptr<DirFileID> resource(const std::string& id, std::int64_t type) {
        auto r = std::make_shared<DirFileID>();
        r->objID = id;
        r->objType = type;
        return r;
    }
    std::shared_ptr<InviteShareInput> invitation(std::vector<std::shared_ptr<DirFileID>> resources,
                                                 std::vector<std::string> sharees) {
        auto input = make<InviteShareInput>();
        input->inviteShareReq = std::make_shared<InviteShareReq>();
        auto info = input->inviteShareReq->inviteInfo = std::make_shared<InviteInfo>();
        info->sharer = kAccount;
        info->sharingRscList = std::move(resources);
        info->shareeInfoList.emplace();
        for (const auto& account : sharees) {
            auto s = std::make_shared<ShareeInfo>();
            s->sharee = account;
            s->role = 1;
            info->shareeInfoList->push_back(s);
        }
        return input;
    }
    void signInAs(const std::string& account) {
        sandbox::CloudStandIn::User user;
        user.account = account;
        user.deviceToken = "device-1";
        service->setUser(user);
        auto config = NDUtils::getConfigInfo();
        config->strUserID = account;
        NDUtils::saveConfigInfo(config);
    }
};

}  // namespace

TEST_F(NDLinkActionsTest, OutlinksAreMadeListedReadChangedAndDeleted) {
    auto photo = service->disk().addContent(root, "a.jpg", 2048, 1);
    auto notes = service->disk().addContent(root, "b.txt", 10, 5);
    auto trip = service->disk().addCatalog(root, "Trip");
    auto inTrip = service->disk().addContent(trip, "c.jpg", 30, 1);

    auto made = run(manager->getOutLinksWithLinkReqError(linksFor({photo, notes}, {}), nullptr));
    EXPECT_EQ(operationOf(made[0])->type, 7);
    EXPECT_EQ(operationOf(made[0])->resultCode, "0");
    auto created = responseOf<GetOutLinkOutput>(made[0]);
    ASSERT_TRUE(created && created->getOutLinkRes);
    ASSERT_EQ(created->getOutLinkRes->getOutLinkResSet.size(), 2u);
    EXPECT_EQ(created->getOutLinkRes->getOutLinkResSet[1]->objID, notes);
    EXPECT_EQ(lastBody("getOutLink").rfind("<getOutLink><getOutLinkReq><account>13800000000</account>"
                                           "<coIDLst length=\"2\"><item>" + photo + "</item><item>" + notes +
                                               "</item></coIDLst><caIDLst length=\"0\"/>",
                                           0),
              0u);
    EXPECT_NE(lastBody("getOutLink").find("<viewerLst length=\"0\"/>"), std::string::npos);

    auto folder = linksFor({}, {trip});
    folder->getOutLinkReq->encrypt = "1";
    made = run(manager->getOutLinksWithLinkReqError(folder, nullptr));
    auto folderLink = responseOf<GetOutLinkOutput>(made[0])->getOutLinkRes->getOutLinkResSet.at(0);
    ASSERT_TRUE(folderLink->passwd && !folderLink->passwd->empty()) << "an access code was asked for";

    auto list = make<GetOutLinkLstInput>();
    list->getOutLinkLstReq = std::make_shared<GetOutLinkLstReq>();
    list->getOutLinkLstReq->bNum = -1;
    auto listed = run(manager->getOutLinksListWithLinkReqError(list, nullptr));
    auto page = responseOf<GetOutLinkLstOutput>(listed[0]);
    ASSERT_TRUE(page && page->getOutLinkLstRes);
    EXPECT_EQ(page->getOutLinkLstRes->count, "3");
    ASSERT_EQ(page->getOutLinkLstRes->outLinks.size(), 3u);
    EXPECT_EQ(page->getOutLinkLstRes->outLinks[2]->lkName, "Trip");
    EXPECT_NE(lastBody("getOutLinkLst").find("<bNum>1</bNum><eNum>200</eNum>"), std::string::npos);

    auto info = make<GetOutLinkInfoInput>();
    info->getOutLinkInfoReq = std::make_shared<GetOutLinkInfoReq>();
    info->getOutLinkInfoReq->linkID = folderLink->linkID;
    info->getOutLinkInfoReq->pCaID = trip;
    info->getOutLinkInfoReq->bNum = 1;
    info->getOutLinkInfoReq->eNum = 10;
    auto refused = run(manager->getOutLinksInfoWithLinkReqError(info, nullptr));
    EXPECT_NE(operationOf(refused[0])->resultCode, "0") << "the link asks for its access code";
    EXPECT_FALSE(refused[0]->containsKey(ND_COMPONET_KEY_RESPONSE_INFO));
    info->getOutLinkInfoReq->passwd = folderLink->passwd;
    auto read = run(manager->getOutLinksInfoWithLinkReqError(info, nullptr));
    auto inside = responseOf<GetOutLinkInfoOutput>(read[0]);
    ASSERT_TRUE(inside && inside->getOutLinkInfoRes && inside->getOutLinkInfoRes->coLst);
    EXPECT_EQ(operationOf(read[0])->type, 9);
    EXPECT_EQ(inside->getOutLinkInfoRes->coLst->at(0)->coID, inTrip);
    EXPECT_EQ(inside->getOutLinkInfoRes->isCreator, "1");

    auto mod = make<ModOutLinkInput>();
    mod->modOutLinkReq = std::make_shared<ModOutLinkReq>();
    mod->modOutLinkReq->account = kAccount;
    mod->modOutLinkReq->linkID = folderLink->linkID;
    mod->modOutLinkReq->passwdOpr = 2;
    mod->modOutLinkReq->desc = "holiday";
    auto changed = run(manager->modOutLinkError(mod, nullptr));
    EXPECT_EQ(operationOf(changed[0])->resultCode, "0");
    EXPECT_FALSE(changed[0]->containsKey(ND_COMPONET_KEY_RESPONSE_INFO)) << "a change reports no output";
    EXPECT_EQ(service->links().links(kAccount).at(2).desc, "holiday");
    EXPECT_TRUE(service->links().links(kAccount).at(2).passwd.empty());

    auto del = make<DelOutLinkInput>();
    del->delOutLinkReq = std::make_shared<DelOutLinkReq>();
    del->delOutLinkReq->account = kAccount;
    for (const auto& link : service->links().links(kAccount)) del->delOutLinkReq->linkIDs.push_back(link.id);
    auto deleted = run(manager->delOutLinksWithLinkIDsError(del, nullptr));
    auto result = responseOf<DelOutLinkOutput>(deleted[0]);
    ASSERT_TRUE(result && result->result);
    EXPECT_EQ(result->result->strResultCode, "0");
    EXPECT_TRUE(service->links().links(kAccount).empty());
    EXPECT_TRUE(notices.size() == 1 && notices[0]["errDomain"] == "GetOutLinkInfoAction") << "only the refusal";
}

TEST_F(NDLinkActionsTest, OutlinkFailuresAreReportedInTheirDomains) {
    auto photo = service->disk().addContent(root, "a.jpg", 2048, 1);
    auto del = make<DelOutLinkInput>();
    del->delOutLinkReq = std::make_shared<DelOutLinkReq>();
    del->delOutLinkReq->account = kAccount;
    del->delOutLinkReq->linkIDs = {"L404"};
    service->script("delOutLink", Scripted::drop());
    auto dropped = run(manager->delOutLinksWithLinkIDsError(del, nullptr));
    EXPECT_FALSE(operationOf(dropped[0])->isSuccess);
    EXPECT_EQ(operationOf(dropped[0])->resultCode, "-1");
    auto result = responseOf<DelOutLinkOutput>(dropped[0]);
    ASSERT_TRUE(result && result->result);
    EXPECT_EQ(result->result->strResultCode, "-1") << "a failed exchange still hands over the output";

    service->script("getOutLink", Scripted::notXml());
    auto unread = run(manager->getOutLinksWithLinkReqError(linksFor({photo}, {}), nullptr));
    EXPECT_TRUE(operationOf(unread[0])->isSuccess);
    EXPECT_FALSE(operationOf(unread[0])->resultCode.has_value());
    auto empty = responseOf<GetOutLinkOutput>(unread[0]);
    ASSERT_TRUE(empty && empty->getOutLinkRes);
    EXPECT_TRUE(empty->getOutLinkRes->getOutLinkResSet.empty());

    service->script("getOutLink", Scripted::code("abc"));
    run(manager->getOutLinksWithLinkReqError(linksFor({photo}, {}), nullptr));

    ASSERT_EQ(notices.size(), 3u) << platform::Value(notices).dump();
    EXPECT_EQ(notices[0]["errDomain"], "DelOutLinkAction") << "without the class name's s";
    EXPECT_EQ(notices[0]["resultCode"], "-1");
    EXPECT_EQ(notices[1]["errDomain"], "GetOutLinksAction");
    EXPECT_EQ(notices[1]["resultCode"], "0") << "no result code in the reply";
    EXPECT_EQ(notices[2]["resultCode"], "0") << "a result code that is no number";
}

TEST_F(NDLinkActionsTest, AnInvitationMarksOnlyTheLastResourceOnceAnInviteeIsAccepted) {
    auto trip = service->disk().addCatalog(root, "Trip");
    auto photo = service->disk().addContent(root, "a.jpg", 2048, 1);
    auto db = NDDatabaseManager::shareInstance();
    ASSERT_TRUE(db->insertFolderViewFolderCacheWithArray({folder(trip, root, "Trip")}));
    ASSERT_TRUE(db->insertFolderViewFileCacheWithArray({file(photo, root, "a.jpg")}));

    auto refusedOnly = run(manager->inviteShareError(invitation({resource(photo, 1)}, {kAccount}), nullptr));
    EXPECT_EQ(operationOf(refusedOnly[0])->resultCode, "0") << "the service answered; the invitee was refused";
    auto out = responseOf<InviteShareOutput>(refusedOnly[0]);
    ASSERT_TRUE(out && out->inviteShareRes->shareRspInfoList);
    EXPECT_NE(out->inviteShareRes->shareRspInfoList->at(0)->result, "0");
    EXPECT_EQ(db->queryFolderViewFileCacheByContentID(photo)->shareType, 0);

    auto invited = run(manager->inviteShareError(
        invitation({resource(trip, 2), resource(photo, 1)}, {kAccount, "13900000000"}), nullptr));
    EXPECT_EQ(operationOf(invited[0])->type, 75);
    EXPECT_EQ(db->queryFolderViewFileCacheByContentID(photo)->shareType, 2);
    EXPECT_EQ(db->queryFolderViewFolderCacheByCatalogID(trip)->shareType, 0) << "only the last resource";
    ASSERT_EQ(service->links().shares().size(), 2u);
    EXPECT_EQ(service->links().shares()[0].sharees.size(), 1u);
    EXPECT_TRUE(notices.empty()) << platform::Value(notices).dump();
}

TEST_F(NDLinkActionsTest, TheInviteeListsAnswersReadsAndLeavesTheShare) {
    auto trip = service->disk().addCatalog(root, "Trip");
    run(manager->inviteShareError(invitation({resource(trip, 2)}, {"13900000000"}), nullptr));
    signInAs("13900000000");

    auto list = make<GetShareListInput>();
    list->getShareListReq = std::make_shared<GetShareListReq>();
    list->getShareListReq->account = "13900000000";
    list->getShareListReq->sndRcv = 1;
    list->getShareListReq->shrType = 2;
    list->getShareListReq->pageToken = std::make_shared<PageToken>();
    auto listed = run(manager->getShareListError(list, nullptr));
    EXPECT_EQ(operationOf(listed[0])->type, 77);
    auto shares = responseOf<GetShareListOutput>(listed[0]);
    ASSERT_TRUE(shares && shares->getShareListRsp->detailShareRspInfoList);
    const auto& entry = shares->getShareListRsp->detailShareRspInfoList->at(0);
    EXPECT_EQ(entry->catalogInfo->catalogName, "Trip");
    EXPECT_EQ(entry->catalogInfo->catalogID, trip);
    ASSERT_TRUE(entry->shareInfo && entry->shareInfo->shareRscID);
    EXPECT_EQ(entry->shareInfo->sharer, kAccount);

    auto reply = make<ReplyShareInput>();
    reply->replyShareReq = std::make_shared<ReplyShareReq>();
    reply->replyShareReq->account = "13900000000";
    reply->replyShareReq->catalogIDList = std::vector<std::string>{trip};
    reply->replyShareReq->contentIDList.emplace();
    reply->replyShareReq->status = 1;
    auto answered = run(manager->replyShareError(reply, nullptr));
    EXPECT_EQ(operationOf(answered[0])->resultCode, "0");
    EXPECT_EQ(service->links().shares().at(0).sharees.at(0).status, "1");

    auto details = make<GetShareInfoInput>();
    details->getShareInfoReq = std::make_shared<GetShareInfoReq>();
    details->getShareInfoReq->account = "13900000000";
    details->getShareInfoReq->shareRscIDList = {resource(trip, 2)};
    auto read = run(manager->getShareInfoError(details, nullptr));
    auto info = responseOf<GetShareInfoOutput>(read[0]);
    ASSERT_TRUE(info && info->getShareInfoRes->shareInfoList);
    EXPECT_EQ(info->getShareInfoRes->shareInfoList->at(0)->shareeInfoList->at(0)->status, "1");

    auto leave = make<LeaveShareInput>();
    leave->leaveShareReq = std::make_shared<LeaveShareReq>();
    leave->leaveShareReq->account = "13900000000";
    leave->leaveShareReq->catalogIDList = {trip};
    for (int round = 0; round < 2; ++round) {
        auto left = run(manager->leaveShareError(leave, nullptr));
        EXPECT_EQ(operationOf(left[0])->resultCode == "0", round == 0) << "the second time there is nothing to leave";
        EXPECT_FALSE(left[0]->containsKey(ND_COMPONET_KEY_RESPONSE_INFO));
    }
    EXPECT_TRUE(service->links().shares().at(0).sharees.empty());

    signInAs(kAccount);
    auto cancel = make<CancelShareInput>();
    cancel->cancelShareReq = std::make_shared<CancelShareReq>();
    cancel->cancelShareReq->sharer = "13900000000";
    cancel->cancelShareReq->sharingRscID = resource(trip, 2);
    auto refused = run(manager->cancelShareError(cancel, nullptr));
    EXPECT_NE(operationOf(refused[0])->resultCode, "0") << "another account's share";
    cancel->cancelShareReq->sharer = kAccount;
    auto cancelled = run(manager->cancelShareError(cancel, nullptr));
    EXPECT_EQ(operationOf(cancelled[0])->resultCode, "0");
    EXPECT_FALSE(cancelled[0]->containsKey(ND_COMPONET_KEY_RESPONSE_INFO));
    EXPECT_TRUE(service->links().shares().empty());

    service->script("getShareList", Scripted::code("9", "busy"));
    list->getShareListReq->account = kAccount;
    auto failed = run(manager->getShareListError(list, nullptr));
    EXPECT_EQ(failed[0]->count(), 2u) << "operation and request only";
    ASSERT_EQ(notices.size(), 3u) << platform::Value(notices).dump();
    EXPECT_EQ(notices[0]["errDomain"], "LeaveShareAction");
    EXPECT_EQ(notices[1]["errDomain"], "CancelShareAction");
    EXPECT_EQ(notices[2]["errDomain"], "GetShareListAction");
    EXPECT_EQ(notices[2]["resultCode"], "9");
}

TEST_F(NDLinkActionsTest, AFileLinkForOneFile) {
    auto photo = service->disk().addContent(root, "a.jpg", 2048, 1);
    auto input = make<CreateFileLinkInput>();
    input->createFileLinkReq = std::make_shared<CreateFileLinkReq>();
    input->createFileLinkReq->account = kAccount;
    input->createFileLinkReq->contentID = photo;
    input->createFileLinkReq->expiration = 3600;
    auto made = run(manager->createFileLinkError(input, nullptr));
    EXPECT_EQ(operationOf(made[0])->type, 81);
    auto link = responseOf<CreateFileLinkOutput>(made[0]);
    ASSERT_TRUE(link && link->createFileLinkRes);
    ASSERT_EQ(service->links().fileLinks().size(), 1u);
    EXPECT_EQ(link->createFileLinkRes->fileLink, service->links().fileLinks()[0].url);
    EXPECT_EQ(service->links().fileLinks()[0].expiration, 3600);
    EXPECT_EQ(service->links().fileLinks()[0].interval, -1);

    input->createFileLinkReq->contentID = "F-none";
    auto refused = run(manager->createFileLinkError(input, nullptr));
    EXPECT_EQ(operationOf(refused[0])->resultCode, "204009438");
    EXPECT_FALSE(refused[0]->containsKey(ND_COMPONET_KEY_RESPONSE_INFO));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["errDomain"], "CreateFileLinkAction");
}

TEST_F(NDLinkActionsTest, AddingLinksForPathsPublishesWhatTheCacheResolves) {
    knowTheRoot();
    auto photo = service->disk().addContent(root, "a.jpg", 2048, 1);
    auto trip = service->disk().addCatalog(root, "Trip");
    ASSERT_TRUE(NDDatabaseManager::shareInstance()->insertFolderViewFileCacheWithArray({file(photo, root, "a.jpg")}));
    auto input = make<AddShareInput>();
    input->path = {"/a.jpg", trip + "/", "/not/cached.jpg"};
    input->desc = "for you";
    auto made = run(manager->addLinkError(input, nullptr));
    EXPECT_EQ(operationOf(made[0])->type, 7);
    EXPECT_EQ(operationOf(made[0])->resultCode, "0");
    auto links = service->links().links(kAccount);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].objID, photo);
    EXPECT_EQ(links[1].objID, trip);
    EXPECT_TRUE(links[1].catalog);
    EXPECT_EQ(links[0].desc, "for you");
    EXPECT_EQ(links[0].pubType, 1);
}
