// The outlink and share codec: bodies as the service reads them, replies into
// the reply dictionary and records, and traces without link access codes.
#include <gtest/gtest.h>

#include "DUZeruvuvoz/Model/CancelShareParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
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
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/tests/NDDatabaseTestSupport.h"
#include "DUZeruvuvoz/tests/NDTestTexts.h"
#include "FXSchedule/X/Common/FXDictionary.h"

namespace {

using ndtest::kDeclaration;

class NDLinkCodecTest : public ::testing::Test {
protected:
    void SetUp() override {
        config = NDUtils::getConfigInfo();
        savedUser = config->strUserID;
        signIn("13800000000");
    }
    void TearDown() override { signIn(savedUser); }
    void signIn(const NDUtils::Text& user) {
        config->strUserID = user;
        NDUtils::saveConfigInfo(config);
    }

    std::shared_ptr<NDConfigInfo> config;
    NDUtils::Text savedUser;
};

using ndtest::bodyOf;
// The body without its declaration and closing line break, which the declared forms all carry.
std::string linkInner(const std::shared_ptr<NDHttpRequest>& request) {
    auto body = bodyOf(request);
    if (body.rfind(kDeclaration, 0) != 0 || body.empty() || body.back() != '\n') return "<not a document>: " + body;
    return body.substr(std::string(kDeclaration).size(), body.size() - std::string(kDeclaration).size() - 1);
}

using ndtest::read;

using ndtest::text;

template <class T>
std::shared_ptr<T> made() {
    return std::make_shared<T>();
}

}  // namespace

TEST_F(NDLinkCodecTest, CreatingLinksIsABareElementForTheSignedInUser) {
    auto input = made<GetOutLinkInput>();
    input->getOutLinkReq = made<GetOutLinkReq>();
    auto& r = *input->getOutLinkReq;
    r.account = "someone-else";
    r.coIDLst = {"c1", "c2"};
    r.pubType = 1;
    EXPECT_EQ(bodyOf(NDUtils::createGetOutLink(input)),
              "<getOutLink><getOutLinkReq><account>13800000000</account><coIDLst length=\"2\"><item>c1</item>"
              "<item>c2</item></coIDLst><caIDLst length=\"0\"/><pubType>1</pubType><desc></desc>"
              "<viewerLst length=\"0\"/></getOutLinkReq></getOutLink>");
    r.encrypt = "";
    r.desc = "a&b<c";
    EXPECT_NE(bodyOf(NDUtils::createGetOutLink(input)).find("<account>13800000000</account><encrypt></encrypt><coIDLst"),
              std::string::npos);
    EXPECT_NE(bodyOf(NDUtils::createGetOutLink(input)).find("<desc>a&amp;b&lt;c</desc>"), std::string::npos);

    r.coIDLst.clear();
    r.viewerLst = {"v"};
    EXPECT_EQ(NDUtils::createGetOutLink(input), nullptr) << "no IDs: no request, whatever else is set";
    EXPECT_EQ(NDUtils::createGetOutLink(made<GetOutLinkInput>()), nullptr);
}

TEST_F(NDLinkCodecTest, TheOtherOutlinkBodiesAreDeclaredDocuments) {
    auto list = made<GetOutLinkLstInput>();
    list->getOutLinkLstReq = made<GetOutLinkLstReq>();
    list->getOutLinkLstReq->bNum = 1;
    list->getOutLinkLstReq->eNum = 200;
    list->getOutLinkLstReq->linkType = 3;
    EXPECT_EQ(linkInner(NDUtils::createGetOutLinkLst(list)),
              "<getOutLinkLst><getOutLinkLstReq><account>13800000000</account><srt>0</srt><srtDr>0</srtDr>"
              "<bNum>1</bNum><eNum>200</eNum><bTime></bTime><eTime></eTime></getOutLinkLstReq></getOutLinkLst>");

    auto info = made<GetOutLinkInfoInput>();
    info->getOutLinkInfoReq = made<GetOutLinkInfoReq>();
    info->getOutLinkInfoReq->linkID = "L1";
    info->getOutLinkInfoReq->pCaID = "P1";
    info->getOutLinkInfoReq->eNum = -5;
    EXPECT_EQ(linkInner(NDUtils::createGetOutLinkInfo(info)),
              "<getOutLinkInfo><getOutLinkInfoReq><account>13800000000</account><linkID>L1</linkID><pCaID>P1</pCaID>"
              "<caSrt>0</caSrt><coSrt>0</coSrt><bNum>0</bNum><eNum>-5</eNum></getOutLinkInfoReq></getOutLinkInfo>");
    info->getOutLinkInfoReq->passwd = "";
    EXPECT_NE(linkInner(NDUtils::createGetOutLinkInfo(info)).find("</linkID><passwd></passwd><pCaID>"), std::string::npos);

    auto del = made<DelOutLinkInput>();
    del->delOutLinkReq = made<DelOutLinkReq>();
    del->delOutLinkReq->linkIDs = {"L1", "L2"};
    del->delOutLinkReq->account = "";
    EXPECT_EQ(NDUtils::createDelOutLink(del), nullptr);
    del->delOutLinkReq->account = "13800000000";
    EXPECT_EQ(linkInner(NDUtils::createDelOutLink(del)),
              "<delOutLink><delOutLinkReq><account>13800000000</account><linkIDs length=\"2\"><item>L1</item>"
              "<item>L2</item></linkIDs></delOutLinkReq></delOutLink>");
    del->delOutLinkReq->linkIDs.clear();
    EXPECT_EQ(NDUtils::createDelOutLink(del), nullptr);

    auto mod = made<ModOutLinkInput>();
    EXPECT_EQ(linkInner(NDUtils::createModOutLink(mod)),
              "<modOutLink><modOutLinkReq><passwdOpr>0</passwdOpr></modOutLinkReq></modOutLink>");
    mod->modOutLinkReq = made<ModOutLinkReq>();
    mod->modOutLinkReq->linkID = "L1";
    mod->modOutLinkReq->linkName = "";
    mod->modOutLinkReq->passwdOpr = 2;
    EXPECT_EQ(linkInner(NDUtils::createModOutLink(mod)),
              "<modOutLink><modOutLinkReq><linkID>L1</linkID><passwdOpr>2</passwdOpr><linkName></linkName></modOutLinkReq>"
              "</modOutLink>");

    signIn("");
    EXPECT_EQ(NDUtils::createGetOutLinkLst(list), nullptr) << "nobody signed in";
}

TEST_F(NDLinkCodecTest, CreatedLinksAreReadByFirstChild) {
    std::int64_t code = 0;
    auto d = read(&NDUtils::parseGetOutLinkOutput,
                  "<result resultCode=\"0\"><getOutLinkRes><getOutLinkResSet><getOutLinkResOne><objID>c1</objID>"
                  "<linkID>first</linkID><linkID>second</linkID><linkUrl>https://l.invalid/1?a=1&amp;b=2</linkUrl>"
                  "<passwd>k3y</passwd></getOutLinkResOne><getOutLinkResOne/></getOutLinkResSet></getOutLinkRes>"
                  "<getOutLinkRes><getOutLinkResSet><getOutLinkResOne/></getOutLinkResSet></getOutLinkRes></result>",
                  &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text(d, "resultCode"), "0");
    auto links = d->objectForKeyAs<std::vector<std::shared_ptr<GetOutLinkResOne>>>(kNDRequestContentIdArray);
    ASSERT_TRUE(links);
    ASSERT_EQ(links->size(), 2u);
    EXPECT_EQ((*links)[0]->linkID, "first");
    EXPECT_EQ((*links)[0]->linkUrl, "https://l.invalid/1?a=1&b=2");
    EXPECT_EQ((*links)[0]->passwd, "k3y");
    EXPECT_EQ((*links)[0]->linkUrlMin, std::nullopt);
    EXPECT_EQ((*links)[1]->objID, std::nullopt);

    d = read(&NDUtils::parseGetOutLinkOutput, "<result resultCode=\"9400\"><desc>no</desc></result>", &code);
    EXPECT_EQ(code, 9400);
    EXPECT_EQ(text(d, "resultCode"), "9400");
    EXPECT_FALSE(d->containsKey(kNDRequestContentIdArray));
    EXPECT_FALSE(d->containsKey("desc"));

    // Not XML, or another root: no result code, an empty list, and the action then fails on the code.
    for (const char* reply : {"not xml", "<other resultCode=\"0\"><getOutLinkRes/></other>"}) {
        d = read(&NDUtils::parseGetOutLinkOutput, reply, &code);
        EXPECT_EQ(code, 0) << reply;
        EXPECT_FALSE(d->containsKey("resultCode")) << reply;
        links = d->objectForKeyAs<std::vector<std::shared_ptr<GetOutLinkResOne>>>(kNDRequestContentIdArray);
        ASSERT_TRUE(links) << reply;
        EXPECT_TRUE(links->empty());
    }
    EXPECT_EQ(NDUtils::parseGetOutLinkOutput(std::string(), FXDictionary::dictionary()), -1);
    EXPECT_EQ(NDUtils::parseGetOutLinkOutput(std::nullopt, FXDictionary::dictionary()), -1);
}

TEST_F(NDLinkCodecTest, ListedLinksCountsNumbersAndNames) {
    std::int64_t code = -9;
    auto d = read(&NDUtils::parseGetOutLinkLstOutput,
                  "<result resultCode=\"0\"><getOutLinkLstRes><count>35</count><outLinks/></getOutLinkLstRes></result>",
                  &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text(d, kNDLinkListCount), "35");
    auto links = d->objectForKeyAs<std::vector<std::shared_ptr<OutLink>>>(kNDRequestContentIdArray);
    ASSERT_TRUE(links);
    EXPECT_TRUE(links->empty());

    d = read(&NDUtils::parseGetOutLinkLstOutput, "<result resultCode=\"0\"><getOutLinkLstRes/></result>");
    EXPECT_FALSE(d->containsKey(kNDRequestContentIdArray));
    EXPECT_FALSE(d->containsKey(kNDLinkListCount));

    // "åäö" written as UTF-8 and read as Latin-1 comes back; other text stays as it is.
    d = read(&NDUtils::parseGetOutLinkLstOutput,
             "<result resultCode=\"0\"><x><getOutLinkLstRes><outLinks><outLink><linkID>one</linkID><linkID>two</linkID>"
             "<lkName>\xC3\x83\xC2\xA5</lkName><fNum>12abc</fNum><tolSize>3000000000</tolSize><dlTimes> -7</dlTimes>"
             "<objType>2</objType><url>u&lt;1</url></outLink><outLink><lkName>\xE5\x85\xB1</lkName></outLink>"
             "</outLinks></getOutLinkLstRes></x></result>");
    links = d->objectForKeyAs<std::vector<std::shared_ptr<OutLink>>>(kNDRequestContentIdArray);
    ASSERT_TRUE(links);
    ASSERT_EQ(links->size(), 2u);
    const auto& first = *(*links)[0];
    EXPECT_EQ(first.linkID, "two") << "inside an entry the last child counts";
    EXPECT_EQ(first.lkName, "\xC3\xA5");
    EXPECT_EQ(first.fNum, 12);
    EXPECT_EQ(first.tolSize, 2147483647);
    EXPECT_EQ(first.dlTimes, -7);
    EXPECT_EQ(first.objType, 2);
    EXPECT_EQ(first.url, "u<1");
    EXPECT_EQ(first.desc, std::nullopt);
    EXPECT_EQ((*links)[1]->lkName, "\xE5\x85\xB1");

    d = read(&NDUtils::parseGetOutLinkLstOutput,
             "<result resultCode=\"1\"><desc>busy</desc><getOutLinkLstRes><count>3</count><outLinks/></getOutLinkLstRes>"
             "</result>",
             &code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(text(d, "desc"), "busy");
    EXPECT_FALSE(d->containsKey(kNDLinkListCount));
    EXPECT_FALSE(d->containsKey(kNDRequestContentIdArray));
    EXPECT_EQ(NDUtils::parseGetOutLinkLstOutput(std::string("<broken"), FXDictionary::dictionary()), -1);
}

TEST_F(NDLinkCodecTest, AFolderInsideALink) {
    auto d = read(&NDUtils::parseGetOutLinkInfoOutput,
                  "<result resultCode=\"0\"><getOutLinkInfoRes><pCaID>P</pCaID><nodNum>4</nodNum><coLst><outLinkCoInfo>"
                  "<coID>f1</coID><coSize>2048</coSize><dlTimes>3</dlTimes></outLinkCoInfo></coLst><lkName>n</lkName>"
                  "<dlTimes>9</dlTimes></getOutLinkInfoRes></result>");
    auto out = d->objectForKeyAs<GetOutLinkInfoOutput>(kNDRequestContentIdArray);
    ASSERT_TRUE(out && out->getOutLinkInfoRes);
    const auto& res = *out->getOutLinkInfoRes;
    EXPECT_EQ(res.pCaID, "P");
    EXPECT_EQ(res.nodNum, 4);
    EXPECT_FALSE(res.caLst.has_value());
    ASSERT_TRUE(res.coLst.has_value());
    ASSERT_EQ(res.coLst->size(), 1u);
    EXPECT_EQ((*res.coLst)[0]->coSize, 2048);
    EXPECT_EQ((*res.coLst)[0]->dlTimes, 3);
    EXPECT_EQ(res.dlTimes, 9);
    EXPECT_EQ(res.desc, std::nullopt);

    d = read(&NDUtils::parseGetOutLinkInfoOutput,
             "<result resultCode=\"0\"><getOutLinkInfoRes><caLst><outLinkCaInfo><caID>c</caID><dlTimes>007</dlTimes>"
             "</outLinkCaInfo></caLst></getOutLinkInfoRes></result>");
    out = d->objectForKeyAs<GetOutLinkInfoOutput>(kNDRequestContentIdArray);
    ASSERT_TRUE(out && out->getOutLinkInfoRes->caLst);
    EXPECT_EQ((*out->getOutLinkInfoRes->caLst)[0]->dlTimes, "007") << "a folder's download count stays text";
    EXPECT_FALSE(out->getOutLinkInfoRes->coLst.has_value());
}

TEST_F(NDLinkCodecTest, ShareBodies) {
    auto list = made<GetShareListInput>();
    list->getShareListReq = made<GetShareListReq>();
    list->getShareListReq->account = "13800000000";
    list->getShareListReq->rcsType = 2;
    EXPECT_EQ(linkInner(NDUtils::createGetShareListXmlRequest(list)),
              "<getShareList><getShareListReq><account>13800000000</account><sndRcv>0</sndRcv><status>0</status>"
              "<readStatus>0</readStatus><retrievalItem>0</retrievalItem><shrType>21</shrType></getShareListReq>"
              "</getShareList>");
    list->getShareListReq->pageToken = made<PageToken>();
    EXPECT_NE(linkInner(NDUtils::createGetShareListXmlRequest(list))
                  .find("<sndRcv>0</sndRcv><pageToken><order>0</order><orderField>0</orderField><startRange>-1"
                        "</startRange><endRange>-1</endRange></pageToken><status>"),
              std::string::npos);

    auto invite = made<InviteShareInput>();
    invite->inviteShareReq = made<InviteShareReq>();
    EXPECT_EQ(linkInner(NDUtils::createInviteShareXmlRequest(invite)),
              "<inviteShare><inviteShareReq><ntfType>0</ntfType></inviteShareReq></inviteShare>");
    auto info = invite->inviteShareReq->inviteInfo = made<InviteInfo>();
    info->shareeInfoList.emplace();
    auto resource = made<DirFileID>();
    resource->objID = "C1";
    resource->objType = 1;
    info->sharingRscList = std::vector<std::shared_ptr<DirFileID>>{resource};
    EXPECT_EQ(linkInner(NDUtils::createInviteShareXmlRequest(invite)),
              "<inviteShare><inviteShareReq><ntfType>0</ntfType><inviteInfo><sharer></sharer><shareeInfoList length=\"0\"/>"
              "<sharingRscList length=\"1\"><dirFileID><objID>C1</objID><objType>1</objType></dirFileID>"
              "</sharingRscList></inviteInfo></inviteShareReq></inviteShare>");
    auto sharee = made<ShareeInfo>();
    sharee->sharee = "13900000000";
    sharee->role = 1;
    info->shareeInfoList->push_back(sharee);
    EXPECT_NE(linkInner(NDUtils::createInviteShareXmlRequest(invite))
                  .find("<shareeInfoList length=\"1\"><shareeInfo><sharee>13900000000</sharee><role>1</role><status></status>"
                        "<readStus>0</readStus><oprType>0</oprType></shareeInfo></shareeInfoList>"),
              std::string::npos);

    auto cancel = made<CancelShareInput>();
    cancel->cancelShareReq = made<CancelShareReq>();
    resource->name = "a&b";
    cancel->cancelShareReq->sharingRscID = resource;
    EXPECT_EQ(linkInner(NDUtils::createCancelShareXmlRequest(cancel)),
              "<cancelShare><cancelShareReq><sharer></sharer><sharingRscID><objID>C1</objID><objType>1</objType>"
              "<name>a&amp;b</name></sharingRscID></cancelShareReq></cancelShare>");

    auto details = made<GetShareInfoInput>();
    details->getShareInfoReq = made<GetShareInfoReq>();
    auto leave = made<LeaveShareInput>();
    leave->leaveShareReq = made<LeaveShareReq>();
    leave->leaveShareReq->contentIDList = {"F1"};
    auto reply = made<ReplyShareInput>();
    reply->replyShareReq = made<ReplyShareReq>();
    reply->replyShareReq->catalogIDList.emplace();
    EXPECT_EQ(linkInner(NDUtils::createGetShareInfoXmlRequest(details)),
              "<getShareInfo><getShareInfoReq><account></account></getShareInfoReq></getShareInfo>");
    EXPECT_EQ(linkInner(NDUtils::createLeaveShareXmlRequest(leave)),
              "<leaveShare><leaveShareReq><account></account><contentIDList length=\"1\"><String>F1</String></contentIDList>"
              "</leaveShareReq></leaveShare>");
    EXPECT_EQ(linkInner(NDUtils::createReplyShareXmlRequest(reply)),
              "<replyShare><replyShareReq><account></account><status>0</status><readStatus>0</readStatus>"
              "<replyAllFlag>0</replyAllFlag><catalogIDList length=\"0\"/></replyShareReq></replyShare>");

    auto link = made<CreateFileLinkInput>();
    link->createFileLinkReq = made<CreateFileLinkReq>();
    link->createFileLinkReq->account = "13800000000";
    link->createFileLinkReq->contentID = "F1";
    link->createFileLinkReq->expandParams = "";
    EXPECT_EQ(linkInner(NDUtils::createCreateFileLinkXmlRequest(link)),
              "<createFileLink><createFileLinkReq><account>13800000000</account><contentID>F1</contentID>"
              "<linkType>0</linkType><expiration>0</expiration><maxDownloadTimes>0</maxDownloadTimes>"
              "<interval>-1</interval></createFileLinkReq></createFileLink>");
    EXPECT_EQ(linkInner(NDUtils::createCreateFileLinkXmlRequest(made<CreateFileLinkInput>())),
              "<createFileLink><createFileLinkReq><account></account><contentID></contentID><linkType>0</linkType><expiration>0"
              "</expiration><maxDownloadTimes>0</maxDownloadTimes><interval>-1</interval></createFileLinkReq>"
              "</createFileLink>")
        << "no record: every element empty or its default";
}

TEST_F(NDLinkCodecTest, InvitationAndFileLinkReplies) {
    std::int64_t code = 0;
    auto d = read(&NDUtils::parseInviteShareXmlOutput,
                  "<answer><inviteShareRes><shareResult>ok</shareResult><shareRspInfoList><shareRspInfo>"
                  "<sharer>s</sharer><shareeInfo><sharee>old</sharee></shareeInfo><shareeInfo><sharee>b</sharee>"
                  "<role>12x</role><status>st</status></shareeInfo><shareeInfo/><result>0</result></shareRspInfo>"
                  "<shareRspInfo><result>5</result></shareRspInfo></shareRspInfoList></inviteShareRes></answer>",
                  &code);
    EXPECT_EQ(code, 0) << "a root without a result code is read as a success";
    auto out = d->objectForKeyAs<InviteShareOutput>(ND_COMPONET_KEY_RESPONSE_INFO);
    ASSERT_TRUE(out && out->inviteShareRes && out->inviteShareRes->shareRspInfoList);
    const auto& entries = *out->inviteShareRes->shareRspInfoList;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(out->inviteShareRes->shareResult, "ok");
    ASSERT_TRUE(entries[0]->shareeInfo);
    EXPECT_EQ(entries[0]->shareeInfo->sharee, "b") << "the last sharee with content";
    EXPECT_EQ(entries[0]->shareeInfo->role, 12);
    EXPECT_EQ(entries[0]->shareeInfo->readStus, 0);
    EXPECT_EQ(entries[0]->shareeInfo->status, "st");
    EXPECT_EQ(entries[1]->shareeInfo, nullptr);
    EXPECT_EQ(entries[1]->result, "5");

    d = read(&NDUtils::parseInviteShareXmlOutput, "<r resultCode=\"1\"><desc>refused</desc></r>", &code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(text(d, "resultCode"), "1");
    EXPECT_EQ(text(d, "desc"), "refused");
    EXPECT_FALSE(d->containsKey(ND_COMPONET_KEY_RESPONSE_INFO));
    d = read(&NDUtils::parseInviteShareXmlOutput, "<r resultCode=\"0\"><inviteShareRes/></r>");
    out = d->objectForKeyAs<InviteShareOutput>(ND_COMPONET_KEY_RESPONSE_INFO);
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->inviteShareRes->shareRspInfoList.has_value());

    d = read(&NDUtils::parseCreateFileLinkXmlOutput,
             "<r resultCode=\"0\"><createFileLinkRes><fileLink>https://f.invalid/1?x=1&amp;y=2</fileLink>"
             "</createFileLinkRes></r>");
    auto link = d->objectForKeyAs<CreateFileLinkOutput>(ND_COMPONET_KEY_RESPONSE_INFO);
    ASSERT_TRUE(link && link->createFileLinkRes);
    EXPECT_EQ(link->createFileLinkRes->fileLink, "https://f.invalid/1?x=1&y=2");
    EXPECT_EQ(link->createFileLinkRes->extParam, std::nullopt);

    for (auto reader : {&NDUtils::parseCancelShareXmlOutput, &NDUtils::parseLeaveShareXmlOutput,
                        &NDUtils::parseReplyShareXmlOutput}) {
        d = read(reader, "<r resultCode=\"0\"><anything/></r>", &code);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(d->count(), 1u) << "only the result code";
    }
    d = read(&NDUtils::parseCreateFileLinkXmlOutput, "no xml", &code);
    EXPECT_NE(code, 0);
    EXPECT_EQ(d->count(), 0u);
}

TEST_F(NDLinkCodecTest, ShareListAndShareDetails) {
    std::int64_t code = -9;
    auto d = read(&NDUtils::parseGetShareListXmlOutput,
                  "<r resultCode=\"0\"><getShareListRsp><totalNums>99</totalNums></getShareListRsp><getShareListRsp>"
                  "<totalNums>12abc</totalNums><detailShareRspInfoList/></getShareListRsp></r>",
                  &code);
    EXPECT_EQ(code, 0);
    auto out = d->objectForKeyAs<GetShareListOutput>(ND_COMPONET_KEY_RESPONSE_INFO);
    ASSERT_TRUE(out && out->getShareListRsp);
    EXPECT_EQ(out->getShareListRsp->totalNums, 12) << "the last result element counts";
    EXPECT_FALSE(out->getShareListRsp->detailShareRspInfoList.has_value()) << "no entries: no list";

    d = read(&NDUtils::parseGetShareListXmlOutput,
             "<r resultCode=\"0\"><getShareListRsp><detailShareRspInfoList><detailShareRspInfo><shareTime>t</shareTime>"
             "</detailShareRspInfo><detailShareRspInfo><shareInfo><sharer>me</sharer><shareeInfoList><shareeInfo/>"
             "</shareeInfoList><shareRscID><objID>C9</objID><objType>4000000000</objType></shareRscID>"
             "<shareType>2</shareType></shareInfo><catalogInfo><catalogID>C9</catalogID><catalogName>Trip</catalogName>"
             "</catalogInfo></detailShareRspInfo></detailShareRspInfoList></getShareListRsp></r>");
    out = d->objectForKeyAs<GetShareListOutput>(ND_COMPONET_KEY_RESPONSE_INFO);
    ASSERT_TRUE(out && out->getShareListRsp->detailShareRspInfoList);
    const auto& entries = *out->getShareListRsp->detailShareRspInfoList;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->shareInfo, nullptr);
    ASSERT_TRUE(entries[0]->catalogInfo && entries[0]->contentInfo) << "both records, empty";
    EXPECT_EQ(entries[0]->catalogInfo->catalogID, std::nullopt);
    EXPECT_EQ(entries[0]->contentInfo->contentID, "");
    EXPECT_EQ(entries[0]->shareTime, "t");
    const auto& share = entries[1]->shareInfo;
    ASSERT_TRUE(share);
    EXPECT_EQ(share->sharer, "me");
    ASSERT_TRUE(share->shareeInfoList.has_value()) << "a sharee child, even without content, keeps the list";
    EXPECT_TRUE(share->shareeInfoList->empty());
    ASSERT_TRUE(share->shareRscID);
    EXPECT_EQ(share->shareRscID->objType, 2147483647) << "32-bit numbers in the share list";
    EXPECT_EQ(share->shareType, 2);
    EXPECT_EQ(entries[1]->catalogInfo->catalogName, "Trip");

    d = read(&NDUtils::parseGetShareInfoXmlOutput,
             "<r resultCode=\"0\"><getShareInfoRes><shareInfoList><shrInfo><shareeInfoList><shareeInfo/></shareeInfoList>"
             "<shareRscID><objID>F1</objID><objType>4000000000</objType></shareRscID><shareType>4000000000</shareType>"
             "</shrInfo></shareInfoList></getShareInfoRes></r>");
    auto details = d->objectForKeyAs<GetShareInfoOutput>(ND_COMPONET_KEY_RESPONSE_INFO);
    ASSERT_TRUE(details && details->getShareInfoRes->shareInfoList);
    const auto& shr = (*details->getShareInfoRes->shareInfoList)[0];
    EXPECT_FALSE(shr->shareeInfoList.has_value()) << "details keep the list only when something was read";
    EXPECT_EQ(shr->shareRscID->objType, 4000000000LL);
    EXPECT_EQ(shr->shareType, 2147483647);
    EXPECT_EQ(shr->description().front(), 's') << "a share's description has no braces";
    EXPECT_EQ(shr->shareRscID->description().front(), '{');
}

TEST_F(NDLinkCodecTest, TracesNeverShowALinkAccessCode) {
    NDTraceTail trace;
    NDUtils::parseGetOutLinkOutput(
        std::string("<result resultCode=\"0\"><getOutLinkRes><getOutLinkResSet><getOutLinkResOne>"
                    "<passwd>k3y-one</passwd></getOutLinkResOne></getOutLinkResSet></getOutLinkRes></result>"),
        FXDictionary::dictionary());
    auto info = made<GetOutLinkInfoInput>();
    info->getOutLinkInfoReq = made<GetOutLinkInfoReq>();
    info->getOutLinkInfoReq->passwd = "k3y-two";
    NDUtils::createGetOutLinkInfo(info);
    NDUtils::createGetShareListXmlRequest(made<GetShareListInput>());
    EXPECT_TRUE(trace.contains("<passwd>***</passwd>"));
    EXPECT_TRUE(trace.contains("Body = <?xml"));
    EXPECT_FALSE(trace.contains("k3y-one"));
    EXPECT_FALSE(trace.contains("k3y-two"));
}
