// The account-service codec: bodies as the service reads them, replies into
// the reply dictionary and records, and traces without lock secrets.
#include <gtest/gtest.h>

#include "DUZeruvuvoz/Model/CommDefine/AdvertParam.h"
#include "DUZeruvuvoz/Model/CommDefine/AppLockParam.h"
#include "DUZeruvuvoz/Model/CommDefine/MissionParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Model/CrtSubPubAccParam.h"
#include "DUZeruvuvoz/Model/DelLoginRecParam.h"
#include "DUZeruvuvoz/Model/FeedbackFileUploadParam.h"
#include "DUZeruvuvoz/Model/FeedbackParam.h"
#include "DUZeruvuvoz/Model/GetAppBackupListParam.h"
#include "DUZeruvuvoz/Model/GetAppBackupStatusParam.h"
#include "DUZeruvuvoz/Model/GetLoginRecParam.h"
#include "DUZeruvuvoz/Model/GetPubAccModRecordParam.h"
#include "DUZeruvuvoz/Model/GetPubAccParam.h"
#include "DUZeruvuvoz/Model/GetSvcSettingParam.h"
#include "DUZeruvuvoz/Model/GetUsrRankParam.h"
#include "DUZeruvuvoz/Model/GetUsrTaskParam.h"
#include "DUZeruvuvoz/Model/QueryUserInfosParam.h"
#include "DUZeruvuvoz/Model/RecordOprLogExParam.h"
#include "DUZeruvuvoz/Model/ReportRankOprParam.h"
#include "DUZeruvuvoz/Model/SendNotifySMSParam.h"
#include "DUZeruvuvoz/Model/SetSvcSettingParam.h"
#include "DUZeruvuvoz/Model/UpdateAppBackupListParam.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/tests/NDDatabaseTestSupport.h"
#include "DUZeruvuvoz/tests/NDTestTexts.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpFormDataEntity.h"

namespace {

using ndtest::kDeclaration;
constexpr const char* kSingleQuoted = "<?xml version='1.0' encoding='UTF-8' standalone='no' ?>";

using ndtest::bodyOf;
// The document's root element: the declared document minus its declaration
// and last line break.
std::string accountInner(const std::shared_ptr<NDHttpRequest>& request) {
    auto body = bodyOf(request);
    if (body.rfind(kDeclaration, 0) != 0 || body.back() != '\n') return "<not a document>: " + body;
    return body.substr(std::string(kDeclaration).size(), body.size() - std::string(kDeclaration).size() - 1);
}
// The element after the single-quoted declaration.
std::string declared(const std::shared_ptr<NDHttpRequest>& request) {
    auto body = bodyOf(request);
    if (body.rfind(kSingleQuoted, 0) != 0) return "<not declared>: " + body;
    return body.substr(std::string(kSingleQuoted).size());
}

using ndtest::read;
template <class T>
std::shared_ptr<T> response(const std::shared_ptr<FXDictionary>& d, const char* key = ND_COMPONET_KEY_RESPONSE_INFO) {
    return d->objectForKeyAs<T>(key);
}
std::optional<std::string> codeOf(const std::shared_ptr<FXDictionary>& d) {
    auto code = d->objectForKeyAs<std::string>("resultCode");
    return code ? std::optional<std::string>(*code) : std::nullopt;
}

}  // namespace

TEST(NDAccountCodec, SettingsAndLoginRecordBodiesHoldOnlyWhatIsSet) {
    auto set = std::make_shared<SetSvcSettingInput>();
    set->setSvcSettingReq = std::make_shared<SetSvcSettingReq>();
    set->setSvcSettingReq->account = "138";
    set->setSvcSettingReq->loginNotify = "";
    set->setSvcSettingReq->shareNotify = "1";
    EXPECT_EQ(accountInner(NDUtils::createSetSvcSettingXmlRequest(set)),
              "<setSvcSetting><setSvcSettingReq><account>138</account><shareNotify>1</shareNotify>"
              "</setSvcSettingReq></setSvcSetting>");

    auto del = std::make_shared<DelLoginRecInput>();
    del->delLoginRecReq = std::make_shared<DelLoginRecReq>();
    del->delLoginRecReq->account = "138";
    EXPECT_EQ(accountInner(NDUtils::createDelLoginRecXmlRequest(del)),
              "<delLoginRec><delLoginRecReq><account>138</account></delLoginRecReq></delLoginRec>");
    del->delLoginRecReq->ids = {"7", "9"};
    EXPECT_NE(accountInner(NDUtils::createDelLoginRecXmlRequest(del)).find("<ids length=\"2\"><item>7</item><item>9</item></ids>"),
              std::string::npos);

    auto list = std::make_shared<GetLoginRecInput>();
    list->getLoginRecReq = std::make_shared<GetLoginRecReq>();
    list->getLoginRecReq->account = "138";
    list->getLoginRecReq->bNum = -1;
    list->getLoginRecReq->eNum = 20;
    EXPECT_EQ(accountInner(NDUtils::createGetLoginRecXmlRequest(list)),
              "<getLoginRec><getLoginRecReq><account>138</account><bNum>-1</bNum><eNum>20</eNum><bTime></bTime><eTime></eTime>"
              "</getLoginRecReq></getLoginRec>");
}

TEST(NDAccountCodec, ListsAreWrittenWhenSetEvenEmpty) {
    auto status = std::make_shared<GetAppBackupStatusInput>();
    status->getAppBackupStatusReq = std::make_shared<GetAppBackupStatusReq>();
    EXPECT_EQ(accountInner(NDUtils::createGetAppBackupStatusXmlRequest(status)).find("<apps"), std::string::npos);
    status->getAppBackupStatusReq->apps.emplace();
    EXPECT_NE(accountInner(NDUtils::createGetAppBackupStatusXmlRequest(status)).find("<needMmUrl>0</needMmUrl><apps length=\"0\"/>"),
              std::string::npos);

    auto update = std::make_shared<UpdateAppBackupListInput>();
    update->updateAppBackupListReq = std::make_shared<UpdateAppBackupListReq>();
    auto app = std::make_shared<UpdateApp>();
    app->appID = "com.a";
    update->updateAppBackupListReq->updateApps = std::vector<std::shared_ptr<UpdateApp>>{app};
    EXPECT_NE(accountInner(NDUtils::createUpdateAppBackupListXmlRequest(update))
                  .find("<updateApp><type>0</type><id>com.a</id><name></name><ver></ver><contentID></contentID><size>0</size>"),
              std::string::npos)
        << "no versionName when it is not set";

    auto sms = std::make_shared<SendNotifySMSInput>();
    sms->sendNotifySMSReq = std::make_shared<SendNotifySMSReq>();
    sms->sendNotifySMSReq->type = -1;
    EXPECT_EQ(accountInner(NDUtils::createSendNotifySMSXmlRequest(sms)),
              "<sendNotifySMS><sendNotifySMSReq><account></account><type>-1</type><linkID></linkID></sendNotifySMSReq></sendNotifySMS>");
    sms->sendNotifySMSReq->recvMSISDN = std::vector<std::string>{};
    EXPECT_NE(accountInner(NDUtils::createSendNotifySMSXmlRequest(sms)).find("<linkID></linkID><recvMSISDN length=\"0\"/>"),
              std::string::npos);
}

TEST(NDAccountCodec, LogEntriesTravelUnescapedInCdata) {
    auto log = std::make_shared<RecordOprLogExInput>();
    log->userBehaviorLog = {"a&b<c", "x]]>y"};
    auto body = accountInner(NDUtils::createRecordOprLogExXmlRequest(log));
    EXPECT_EQ(body.rfind("<recordOprLogEx><userBehaviorLog length=\"2\"><item><![CDATA[a&b<c]]></item>", 0), 0u) << body;
    // A closing sequence inside an entry is cut so the document stays well-formed.
    EXPECT_NE(body.find("<item><![CDATA[x]]]]><![CDATA[>y]]></item>"), std::string::npos) << body;
}

TEST(NDAccountCodec, PublicAccountQueriesCarryOnlyGivenFilters) {
    auto query = std::make_shared<GetPubAccInput>();
    query->getPubAccReq = std::make_shared<GetPubAccReq>();
    query->getPubAccReq->account = "138";
    EXPECT_EQ(accountInner(NDUtils::createGetPubAccXmlRequest(query)),
              "<getPubAcc><getPubAccReq><account>138</account></getPubAccReq></getPubAcc>");
    query->getPubAccReq->subflag = 0;
    query->getPubAccReq->name = "";
    query->getPubAccReq->pagetoken = std::make_shared<PageToken>();
    query->getPubAccReq->pagetoken->order = 1;
    EXPECT_EQ(accountInner(NDUtils::createGetPubAccXmlRequest(query)),
              "<getPubAcc><getPubAccReq><account>138</account><subflag>0</subflag><pagetoken><order>1</order>"
              "<orderField>0</orderField><startRange>-1</startRange><endRange>-1</endRange></pagetoken>"
              "</getPubAccReq></getPubAcc>");

    auto sub = std::make_shared<CrtSubPubAccInput>();
    sub->crtSubPubAccReq = std::make_shared<CrtSubPubAccReq>();
    sub->crtSubPubAccReq->pubaccount = {"p1", "p2"};
    EXPECT_NE(accountInner(NDUtils::createCrtSubPubAccXmlRequest(sub))
                  .find("<pubaccount length=\"2\"><string>p1</string><string>p2</string></pubaccount><subflag>0</subflag>"),
              std::string::npos);

    auto records = std::make_shared<GetPubAccModRecordInput>();
    records->getPubAccModRecordReq = std::make_shared<GetPubAccModRecordReq>();
    EXPECT_EQ(accountInner(NDUtils::createGetPubAccModRecordXmlRequest(records)),
              "<getPubAccModRecord><getPubAccModRecordReq><fileNum>4</fileNum></getPubAccModRecordReq>"
              "</getPubAccModRecord>");
}

TEST(NDAccountCodec, RootAttributeReadersStoreDataOnlyForZero) {
    std::int64_t code = 0;
    auto d = read(&NDUtils::parseGetSvcSettingXmlOutput,
                  "<r resultCode=\"2\" desc=\"no\"><desc>no</desc><getSvcSettingRes><shareNotify>1</shareNotify>"
                  "</getSvcSettingRes></r>",
                  &code);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(codeOf(d), "2");
    EXPECT_FALSE(d->objectForKey(ND_COMPONET_KEY_RESPONSE_INFO).has_value());

    d = read(&NDUtils::parseGetLoginRecXmlOutput,
             "<r resultCode=\"0\"><getLoginRecRes><count>9</count><count>5</count></getLoginRecRes></r>");
    auto recs = response<GetLoginRecOutput>(d);
    ASSERT_TRUE(recs && recs->getLoginRecRes);
    EXPECT_EQ(recs->getLoginRecRes->count, 5) << "the last element of a name counts";
    EXPECT_TRUE(recs->getLoginRecRes->loginRecs.empty());

    d = read(&NDUtils::parseGetAppBackupListXmlOutput,
             "<r resultCode=\"0\"><getAppBackupListRes><count>1</count><appLst><appInfo><id>a</id><size>12.5M</size>"
             "<state>3</state></appInfo></appLst></getAppBackupListRes></r>");
    auto apps = response<GetAppBackupListOutput>(d);
    ASSERT_TRUE(apps && apps->getAppBackupListRes && apps->getAppBackupListRes->appLst.size() == 1);
    EXPECT_EQ(apps->getAppBackupListRes->appLst[0]->size, "12.5M");
    EXPECT_EQ(apps->getAppBackupListRes->appLst[0]->state, 3);
}

TEST(NDAccountCodec, NamesAreRepairedAndPublicAccountListsKeepTheirShape) {
    // "云" as UTF-8 bytes read one by one as Latin-1.
    std::string latin1OfCloud = "\xC3\xA4\xC2\xBA\xC2\x91";
    auto d = read(&NDUtils::parseGetPubAccXmlOutput,
                  "<r resultCode=\"0\"><getPubAccRspList><totalNum>2</totalNum><getPubAccListRsp>"
                  "<getPubAccRsp><name>" + latin1OfCloud + "</name><desc>盘</desc><cntlabel>\xC3\xA9</cntlabel></getPubAccRsp>"
                  "<getPubAccRsp><latestFolder><folderInfo><folderName>f</folderName></folderInfo></latestFolder></getPubAccRsp>"
                  "</getPubAccListRsp></getPubAccRspList></r>");
    auto list = response<GetPubAccOutput>(d);
    ASSERT_TRUE(list && list->getPubAccRspList);
    ASSERT_EQ(list->getPubAccRspList->getPubAccListRsp.size(), 2u);
    auto first = list->getPubAccRspList->getPubAccListRsp[0];
    EXPECT_EQ(first->name, "云");
    EXPECT_EQ(first->desc, "盘") << "text beyond Latin-1 stays";
    EXPECT_FALSE(first->cntlabel.has_value()) << "Latin-1 bytes that are not UTF-8";
    EXPECT_FALSE(first->latestFolder.has_value());
    ASSERT_TRUE(list->getPubAccRspList->getPubAccListRsp[1]->latestFolder.has_value());
    EXPECT_EQ(list->getPubAccRspList->totalNum, 2);

    d = read(&NDUtils::parseGetPubAccModRecordXmlOutput,
             "<r resultCode=\"0\"><getPubAccModRecordRsp><records><pubAccModRecord><items><pubAccModRecordItem>"
             "<extInfo><item><key>k</key><value>1</value></item><item><key>k</key><value>2</value></item>"
             "<item><key>lonely</key></item></extInfo></pubAccModRecordItem></items></pubAccModRecord>"
             "<pubAccModRecord/></records></getPubAccModRecordRsp></r>");
    auto mods = response<GetPubAccModRecordOutput>(d);
    ASSERT_TRUE(mods && mods->getPubAccModRecordRsp && mods->getPubAccModRecordRsp->records.size() == 2);
    auto item = mods->getPubAccModRecordRsp->records[0]->items.at(0);
    EXPECT_EQ(item->extInfo, (std::map<std::string, std::string>{{"k", "2"}}));
    EXPECT_TRUE(mods->getPubAccModRecordRsp->records[1]->items.empty());
}

TEST(NDAccountCodec, RankReadersTakeTheLastElementAndRepairTaskTexts) {
    auto d = read(&NDUtils::parseGetUsrRankXmOutput,
                  "<r resultCode=\"0\"><userRankInfo><exp>1</exp><exp>5</exp><level>2</level><nextExp>9</nextExp>"
                  "</userRankInfo></r>");
    auto rank = response<GetUsrRankOutput>(d);
    ASSERT_TRUE(rank && rank->userRankInfo);
    EXPECT_EQ(rank->userRankInfo->exp, 5);
    EXPECT_EQ(rank->userRankInfo->point, 0);

    d = read(&NDUtils::parseGetUsrTaskXmlOutput,
             "<r resultCode=\"0\"><getUsrTaskRes><tasks><taskUserInfo><sn>1</sn><peroid>7d</peroid>"
             "<desc>\xC3\xA4\xC2\xBA\xC2\x91</desc></taskUserInfo></tasks></getUsrTaskRes></r>");
    auto tasks = response<GetUsrTaskOutput>(d);
    ASSERT_TRUE(tasks && tasks->getUsrTaskRes && tasks->getUsrTaskRes->tasks.size() == 1);
    EXPECT_EQ(tasks->getUsrTaskRes->tasks[0]->peroid, 7);
    EXPECT_EQ(tasks->getUsrTaskRes->tasks[0]->desc, "云");
    EXPECT_EQ(tasks->getUsrTaskRes->tasks[0]->maxCount, 0);
}

TEST(NDAccountCodec, UserInformationReadsTheFirstElementsForAnExactZero) {
    struct Case {
        const char* reply;
        const char* stored;
        bool output;
    };
    for (const auto& c : {Case{"<r resultCode=\"0\"><queryUserInfosRes><netDiskInfo><diskTotalSize>8589934592"
                               "</diskTotalSize></netDiskInfo></queryUserInfosRes><queryUserInfosRes/></r>",
                               "0", true},
                          Case{"<r resultCode=\"00\"><queryUserInfosRes/></r>", "0", false},
                          Case{"<r/>", "0", false},
                          Case{"<r resultCode=\"007\"/>", "7", false}}) {
        auto d = read(&NDUtils::parseQueryUserInfoXmlOutput, c.reply);
        EXPECT_EQ(codeOf(d), c.stored) << c.reply;
        EXPECT_EQ(d->objectForKey(kNDQueryUserInfosOut).has_value(), c.output) << c.reply;
    }
    auto d = read(&NDUtils::parseQueryUserInfoXmlOutput,
                  "<r resultCode=\"0\"><queryUserInfosRes><netDiskInfo><diskTotalSize>8589934592</diskTotalSize>"
                  "</netDiskInfo></queryUserInfosRes></r>");
    auto info = response<QueryUserInfosRes>(d, kNDQueryUserInfosOut);
    ASSERT_TRUE(info && info->profileInfo && info->netDiskInfo);
    EXPECT_EQ(info->netDiskInfo->diskTotalSize, 8589934592);
    EXPECT_FALSE(info->profileInfo->extMsisdn.has_value());

    d = read(&NDUtils::parseQueryUserInfoXmlOutput, "not xml");
    EXPECT_NE(codeOf(d), "0");
    EXPECT_NE(codeOf(d), std::nullopt) << "the parser's code";
}

TEST(NDAccountCodec, LockRequestsAreDeclaredAndTheirSecretsStayOutOfTraces) {
    NDTraceTail trace;
    auto login = std::make_shared<AppLoginInput>();
    login->account = "138";
    login->pwd = "s3cret";
    EXPECT_EQ(declared(NDUtils::createAppLoginXml(login)), "<appLogin><account>138</account><pwd>s3cret</pwd></appLogin>");
    auto change = std::make_shared<SetAppPwdInput>();
    change->novPwd = "n3w";
    EXPECT_EQ(declared(NDUtils::createSetAppPwdXml(change)), "<setAppPwd><account></account><newpwd>n3w</newpwd></setAppPwd>");
    auto forgot = std::make_shared<SetPwdForgotReq>();
    forgot->answer = "an5wer";
    EXPECT_EQ(declared(NDUtils::createSetPwdForgotXml(forgot)),
              "<setPwdForgot><setPwdForgotReq><account></account><email></email><question></question><answer>an5wer</answer></setPwdForgotReq>"
              "</setPwdForgot>");
    auto d = read(&NDUtils::parseAppLoginXmlOutput,
                  "<r resultCode=\"0\"><appLoginRspInfo><status>0</status><appSessionID>sess10n</appSessionID>"
                  "</appLoginRspInfo><appLoginRspInfo><status>9</status></appLoginRspInfo></r>");
    auto out = response<AppLoginOutput>(d, kNDAppLoginOut);
    ASSERT_TRUE(out && out->appLoginRspInfo);
    EXPECT_EQ(out->appLoginRspInfo->status, "0");
    EXPECT_EQ(out->appLoginRspInfo->appSessionID, "sess10n");
    for (const char* secret : {"s3cret", "n3w", "an5wer", "sess10n"}) EXPECT_FALSE(trace.contains(secret)) << secret;
    EXPECT_EQ(login->description().find("s3cret"), std::string::npos);
    EXPECT_EQ(out->appLoginRspInfo->description().find("sess10n"), std::string::npos);
}

TEST(NDAccountCodec, LockRepliesCountOnlyAnExactZero) {
    struct Case {
        const char* reply;
        std::optional<std::string> stored;
    };
    for (const auto& c : {Case{"<r resultCode=\"0\"/>", "0"}, Case{"<r resultCode=\"007\"/>", "7"},
                          Case{"<r resultCode=\"00\"/>", "00"}, Case{"<r resultCode=\" 0\"/>", " 0"},
                          Case{"<r/>", std::nullopt}}) {
        auto d = read(&NDUtils::parseAppLoginXmlOutput, c.reply);
        EXPECT_EQ(codeOf(d), c.stored) << c.reply;
    }
    auto d = read(&NDUtils::parseGetPwdQuestionXmlOutput,
                  "<r resultCode=\"0\"><getPwdQuestionRes><question>q?</question></getPwdQuestionRes></r>");
    auto q = response<GetPwdQuestionRes>(d, kNDGetPwdQuestionOut);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->question, "q?");
}

TEST(NDAccountCodec, MarketingBodiesAndChildElementResults) {
    auto advert = std::make_shared<GetAdvertInput>();
    advert->advertPos = "home";
    advert->provCode = "";
    EXPECT_EQ(declared(NDUtils::createGetAdvertXml(advert)),
              "<getAdvert><advertPos>home</advertPos><startNumber>-1</startNumber><endNumber>0</endNumber></getAdvert>");
    auto mission = std::make_shared<RptMissionInput>();
    mission->account = "138";
    mission->missionId = "m1";
    mission->finishCount = 2;
    EXPECT_EQ(declared(NDUtils::createRptMissionXml(mission)),
              "<rptMission><account>138</account><missionId>m1</missionId><finishCount>2</finishCount></rptMission>");

    auto d = read(&NDUtils::parseGetMissionInfoXmlOutput,
                  "<r><resultCode>1</resultCode><desc>d</desc><freeMissionInfos><freeMissionInfo><missionId>m1</missionId>"
                  "<freeSpace>10</freeSpace></freeMissionInfo></freeMissionInfos></r>");
    EXPECT_EQ(codeOf(d), "1");
    ASSERT_TRUE(d->objectForKeyAs<std::string>("desc"));
    EXPECT_EQ(*d->objectForKeyAs<std::string>("desc"), "d");
    auto info = response<GetMissionInfoOutput>(d, kNDGetMissionInfoOut);
    ASSERT_TRUE(info && info->freeMissionInfos.size() == 1) << "data is read whatever the code";
    EXPECT_EQ(info->freeMissionInfos[0]->freeSpace, 10);

    EXPECT_EQ(codeOf(read(&NDUtils::parseRptInvitationXmlOutput, "<r><desc>x</desc></r>")), "-1");
    EXPECT_EQ(codeOf(read(&NDUtils::parseRptClickMsgXmlOutput, "<r><resultCode>00</resultCode></r>")), "00");
    EXPECT_EQ(codeOf(read(&NDUtils::parseRptClickMsgXmlOutput, "<r/>")), std::nullopt);
    EXPECT_EQ(codeOf(read(&NDUtils::parseRptClickMsgXmlOutput, "oops")), std::nullopt);

    d = read(&NDUtils::parseGetPushMsgXmlOutput, "<r><resultCode>0</resultCode><pushMsgInfos/></r>");
    EXPECT_FALSE(d->objectForKey(ND_COMPONET_KEY_RESPONSE_INFO).has_value());

    d = read(&NDUtils::parseGetAdvertXmlOutput,
             "<r><resultCode>2</resultCode><totalCount>2</totalCount><advertInfos/><marketAdvertInfos>"
             "<marketAdvertInfo><id>1</id><enableShare>1</enableShare></marketAdvertInfo><marketAdvertInfo><id>2</id>"
             "</marketAdvertInfo></marketAdvertInfos></r>");
    auto ads = response<GetAdvertOutput>(d);
    ASSERT_TRUE(ads);
    EXPECT_FALSE(ads->advertInfos.has_value());
    EXPECT_FALSE(ads->webHPAdvertInfos.has_value());
    ASSERT_TRUE(ads->marketAdvertInfos && ads->marketAdvertInfos->size() == 2);
    EXPECT_EQ((*ads->marketAdvertInfos)[0]->enableShare, 1);
    EXPECT_EQ((*ads->marketAdvertInfos)[1]->id, 2);
}

TEST(NDAccountCodec, FeedbackFormsKeepTheirFieldOrderAndRepliesTheirCode) {
    auto slot = std::make_shared<FeedbackFileUploadInput>();
    slot->feedbackFileUploadURL = "https://fb.example/slot";
    slot->token = "t0k3n";
    slot->fileName = "a.png";
    slot->fileSize = 2048;
    auto request = NDUtils::createFeedbackFileUploadXmlRequest(slot);
    ASSERT_TRUE(request && request->formData);
    EXPECT_EQ(request->strUrl, "https://fb.example/slot");
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& f : request->formData->postData())
        fields.emplace_back(f.value("key", std::string()), f.value("value", std::string()));
    EXPECT_EQ(fields, (std::vector<std::pair<std::string, std::string>>{{"Product", "nimbra"},
                                                                         {"TokenType", "chatra"},
                                                                         {"Token", "t0k3n"},
                                                                         {"FileName", "a.png"},
                                                                         {"FileSize", "2048"},
                                                                         {"UploadType", ""}}));
    EXPECT_EQ(slot->description().find("t0k3n"), std::string::npos);

    auto feedback = NDUtils::createFeedbackXmlRequest(std::make_shared<FeedbackInput>());
    EXPECT_EQ(feedback->formData->postData().size(), 11u);

    std::int64_t code = 0;
    auto d = read(&NDUtils::parseFeedbackFileUploadXmlOutput,
                  "<x><code>0</code><result><url>u</url><fileId>f</fileId><taskId>t</taskId></result></x>", &code);
    auto out = response<FeedbackFileUploadOutput>(d);
    ASSERT_TRUE(out && out->result);
    EXPECT_EQ(out->result->fileId, "f");
    EXPECT_EQ(codeOf(d), "0");
    d = read(&NDUtils::parseFeedbackXmlOutput, "<x><code>-3</code></x>", &code);
    EXPECT_EQ(code, -3);
    EXPECT_EQ(response<FeedbackOutput>(d)->code, "-3");
    d = read(&NDUtils::parseFeedbackXmlOutput, "plain text", &code);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(d->count(), 0u);
    EXPECT_EQ(codeOf(read(&NDUtils::parseFeedbackFileUploadXmlOutput, "<x/>")), "0") << "no code is success";
}
