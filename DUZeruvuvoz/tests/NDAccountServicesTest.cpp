// The account services end to end against the stand-in's per-account state:
// settings and records, the application lock's login, missions and reports,
// adverts and the feedback forms with an attachment.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DUZeruvuvoz/Action/NDAccountActions.h"
#include "DUZeruvuvoz/Model/CommDefine/AdvertParam.h"
#include "DUZeruvuvoz/Model/CommDefine/AppLockParam.h"
#include "DUZeruvuvoz/Model/CommDefine/MissionParam.h"
#include "DUZeruvuvoz/Model/FeedbackFileUploadParam.h"
#include "DUZeruvuvoz/Model/FeedbackParam.h"
#include "DUZeruvuvoz/Model/FeedbackUploadParam.h"
#include "DUZeruvuvoz/Model/GetSvcSettingParam.h"
#include "DUZeruvuvoz/Model/SetSvcSettingParam.h"
#include "DUZeruvuvoz/tests/NDCloudServiceTestSupport.h"
#include "platform/testing/TestSupport.h"

namespace {

class NDAccountServicesTest : public NDCloudNoticesTest {
protected:
    // The base has to go first, because the lines after it already read `service`, which this
    // class never sets itself. Registration comes before any test body, so the manager calls there
    // find the account action classes in place.
    void SetUp() override {
        NDCloudNoticesTest::SetUp();
        NDAccountActions::registerActionClasses();
        NDUtils::installAccountCodec();
        auto config = NDUtils::getConfigInfo();
        config->strMarketUrl = service->baseUrl();
        NDUtils::saveConfigInfo(config);
    }
    // Takes the callbacks finished() collected for one sequence and insists on exactly one. EXPECT
    // is used because a GoogleTest ASSERT cannot return from a function that yields a value. With
    // no callback the caller gets an empty dictionary, never a null pointer; with several, it gets
    // the first. Operations that report progress must use finished() directly.
    std::shared_ptr<FXDictionary> once(std::uint32_t sequence) {
        auto out = finished(sequence);
        EXPECT_EQ(out.size(), 1u) << "one callback per operation";
        return out.empty() ? FXDictionary::dictionary() : out[0];
    }
    // Copies the request log and walks it to the end without a break, so the newest request with
    // exactly this path wins. Returns null when there is none. The pointer aims into `recorded`,
    // and the next call reassigns that vector, so use one result up before asking for another.
    const sandbox::RecordedRequest* last(const std::string& path) const {
        recorded = service->requests();
        const sandbox::RecordedRequest* found = nullptr;
        for (const auto& r : recorded)
            if (r.path == path) found = &r;
        return found;
    }
    // Builds a new input per call, so successive logins in one test differ in the password alone.
    std::shared_ptr<AppLoginInput> login(const std::string& password) {
        auto input = make<AppLoginInput>();
        input->account = kAccount;
        input->pwd = password;
        return input;
    }
    // Owns the copy that pointers from last() refer to; a local copy would be gone on return.
    // Mutable because last() is const.
    mutable std::vector<sandbox::RecordedRequest> recorded;
};

}  // namespace

// Writes one setting, reads the settings back through a second operation, then repeats the read
// for an account that is not the signed-in one.
TEST_F(NDAccountServicesTest, SettingsTravelAsSetAndComeBack) {
    auto set = make<SetSvcSettingInput>();
    set->setSvcSettingReq = std::make_shared<SetSvcSettingReq>();
    set->setSvcSettingReq->account = kAccount;
    set->setSvcSettingReq->shareNotify = "0";
    EXPECT_EQ(operationOf(once(manager->setSvcSettingError(set, nullptr)))->resultCode, "0");

    // The test never sets loginNotify, yet expects "1" next to the "0" it stored for shareNotify.
    // So a set that names one setting must leave the others at their values.
    auto get = make<GetSvcSettingInput>();
    get->getSvcSettingReq = std::make_shared<GetSvcSettingReq>();
    get->getSvcSettingReq->account = kAccount;
    auto read = responseOf<GetSvcSettingOutput>(once(manager->getSvcSettingError(get, nullptr)));
    ASSERT_TRUE(read && read->getSvcSettingRes);
    EXPECT_EQ(read->getSvcSettingRes->shareNotify, "0");
    EXPECT_EQ(read->getSvcSettingRes->loginNotify, "1");

    // Another user's account is the service's to refuse.
    get->getSvcSettingReq->account = "13900000000";
    // Same input object with only the account swapped, so the account alone explains the 9001. The
    // refusal must arrive as an operation with no settings output attached.
    auto refused = once(manager->getSvcSettingError(get, nullptr));
    EXPECT_EQ(operationOf(refused)->resultCode, "9001");
    EXPECT_FALSE(responseOf<GetSvcSettingOutput>(refused));
}

TEST_F(NDAccountServicesTest, TheStandInRefusesElementsOutOfOrder) {
    auto& model = service->accounts();
    struct Case {
        const char* root;
        const char* body;
        bool refused;
    };
    // The getLoginRec rows differ in layout: eNum before bNum is refused, stopping after bNum is
    // refused, and the full run of account, bNum, eNum, bTime, eTime passes even with both times
    // empty. The last two rows put pwd ahead of account, and place account directly under the
    // root. Each row spells out Case because a range-for cannot deduce a type from bare nested
    // braces.
    for (const auto& c :
         {Case{"getLoginRec", "<getLoginRec><getLoginRecReq><account>13800000000</account><eNum>2</eNum><bNum>1</bNum>"
                              "<bTime/><eTime/></getLoginRecReq></getLoginRec>", true},
          Case{"getLoginRec", "<getLoginRec><getLoginRecReq><account>13800000000</account><bNum>1</bNum></getLoginRecReq>"
                              "</getLoginRec>", true},
          Case{"getLoginRec", "<getLoginRec><getLoginRecReq><account>13800000000</account><bNum>1</bNum><eNum>2</eNum>"
                              "<bTime/><eTime/></getLoginRecReq></getLoginRec>", false},
          Case{"appLogin", "<appLogin><pwd>1</pwd><account>13800000000</account></appLogin>", true},
          Case{"setSvcSetting", "<setSvcSetting><account>13800000000</account></setSvcSetting>", true}}) {
        // kAccount is the same number the bodies carry, so a refusal comes from the layout and not
        // from a foreign account. `refusal` is empty on acceptance; its text is printed only when
        // a row fails.
        auto answer = model.answer(c.root, c.body, kAccount);
        EXPECT_EQ(answer.refusal.has_value(), c.refused) << c.body << " " << answer.refusal.value_or("");
    }
}

TEST_F(NDAccountServicesTest, TheLockLoginIsTheServicesToGrant) {
    NDTraceTail trace;
    // Sentinel for the error out-parameter. The first login fails with "3", but that is a service
    // result delivered through the callback, so the domain must still read "none" at the end.
    platform::Error untouched{"none", 0, ""};
    auto first = manager->appLoginError(login("2468"), &untouched);
    EXPECT_NE(first, 2u);
    EXPECT_EQ(operationOf(once(first))->resultCode, "3") << "no lock password yet";

    auto change = make<SetAppPwdInput>();
    change->account = kAccount;
    change->novPwd = "2468";
    auto changed = once(manager->setAppPwdError(change, nullptr));
    EXPECT_EQ(operationOf(changed)->type, 105);
    EXPECT_EQ(operationOf(changed)->resultCode, "0");
    EXPECT_EQ(service->accounts().lockOf(kAccount).password, "2468");

    // The earlier login without a password failed too, so the list is emptied before the failure
    // whose notice is counted. The sequence is kept in a variable because both the callback and
    // the notice are looked up by it.
    notices.clear();
    auto wrong = manager->appLoginError(login("1357"), nullptr);
    auto refused = once(wrong);
    EXPECT_EQ(operationOf(refused)->resultCode, "2");
    EXPECT_FALSE(responseOf<AppLoginOutput>(refused));
    auto posted = noticesAfter(wrong);
    ASSERT_EQ(posted.size(), 1u);
    // This domain is the bare "AppLogin", while the feedback and click failures below use names
    // ending in "Action".
    EXPECT_EQ(posted[0]["errDomain"], "AppLogin");

    auto granted = once(manager->appLoginError(login("2468"), nullptr));
    EXPECT_EQ(operationOf(granted)->type, 103);
    auto out = responseOf<AppLoginOutput>(granted);
    ASSERT_TRUE(out && out->appLoginRspInfo);
    EXPECT_EQ(out->appLoginRspInfo->status, "0");
    EXPECT_EQ(out->appLoginRspInfo->appSessionID, service->accounts().lockOf(kAccount).sessionID);
    EXPECT_EQ(out->appLoginRspInfo->pwdValFailNum, "0");
    EXPECT_EQ(untouched.domain, "none");
    // Checked after both passwords have been sent and a session granted, so the trace had its
    // chance to contain any of the three.
    for (const char* secret : {"2468", "1357"}) EXPECT_FALSE(trace.contains(secret)) << secret;
    EXPECT_FALSE(trace.contains(*out->appLoginRspInfo->appSessionID));

    // A grant that is not an exact "0" does not open the lock.
    service->script("appLogin", Scripted::code("00"));
    // The password is the one just granted, so only the code differs. "00" equals zero as a
    // number; expecting no output here pins the comparison to the text "0".
    auto odd = once(manager->appLoginError(login("2468"), nullptr));
    EXPECT_EQ(operationOf(odd)->resultCode, "00");
    EXPECT_FALSE(responseOf<AppLoginOutput>(odd));
}

// Covers the mission, invitation, click and push operations in one run. The order matters near the
// end: the push query relies on the click reported before it.
TEST_F(NDAccountServicesTest, MissionsInvitationsAndClicks) {
    auto info = make<GetMissionInfoInput>();
    info->account = kAccount;
    auto reply = once(manager->getMissionInfoError(info, nullptr));
    auto missions = responseOf<GetMissionInfoOutput>(reply);
    ASSERT_TRUE(missions);
    EXPECT_EQ(missions->inviteCode, "INV0000");
    ASSERT_EQ(missions->freeMissionInfos.size(), 2u);
    EXPECT_EQ(missions->freeMissionInfos[1]->missionId, "m-share");
    // The body is compared character by character, including the single-quoted XML declaration, so
    // even a change in whitespace or quoting fails here.
    auto request = last("/nimmk/api/IFreeMission");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->header("Content-Type"), "text/xml;charset=UTF-8");
    EXPECT_EQ(request->body, "<?xml version='1.0' encoding='UTF-8' standalone='no' ?><getMissionInfo><account>"
                             "13800000000</account></getMissionInfo>");

    auto report = make<RptMissionInput>();
    report->account = kAccount;
    report->missionId = "m-upload";
    report->finishCount = 2;
    auto done = responseOf<RptMissionOutput>(once(manager->rptMissionError(report, nullptr)));
    ASSERT_TRUE(done);
    // Only one report is made, so the 2 does not tell whether the service adds counts up or
    // replaces them.
    EXPECT_EQ(done->finishedTimes, 2);

    // A failing reply still hands on its data.
    service->script("getMissionInfo",
                    Scripted::notXml("<r><resultCode>1</resultCode><freeMissionInfos><freeMissionInfo><missionId>m9"
                                     "</missionId></freeMissionInfo></freeMissionInfos></r>"));
    // Unlike a refused lock login, a mission reply with code "1" must deliver its output, here the
    // single mission m9, and also post one failure notice.
    notices.clear();
    auto sequence = manager->getMissionInfoError(info, nullptr);
    reply = once(sequence);
    EXPECT_EQ(operationOf(reply)->resultCode, "1");
    ASSERT_TRUE(responseOf<GetMissionInfoOutput>(reply));
    EXPECT_EQ(responseOf<GetMissionInfoOutput>(reply)->freeMissionInfos.at(0)->missionId, "m9");
    auto posted = noticesAfter(sequence);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["resultCode"], "1");

    auto invite = make<RptInvitationInput>();
    invite->inviteCode = "INV1234";
    EXPECT_EQ(operationOf(once(manager->rptInvitationError(invite, nullptr)))->resultCode, "0");
    // This scripted reply has no resultCode at all. The operation must then report "-1" instead of
    // passing for a success.
    service->script("rptInvitation", Scripted::notXml("<r><desc>x</desc></r>"));
    notices.clear();
    sequence = manager->rptInvitationError(invite, nullptr);
    EXPECT_EQ(operationOf(once(sequence))->resultCode, "-1");
    posted = noticesAfter(sequence);
    ASSERT_EQ(posted.size(), 1u);
    // The domain ends in "Action" although the class is registered as plain "RptInvitation"; keep
    // the two apart when searching for either.
    EXPECT_EQ(posted[0]["errDomain"], "RptInvitationAction");

    auto click = make<RptClickMsgInput>();
    click->account = kAccount;
    click->msgInfoId = "msg-1";
    EXPECT_EQ(operationOf(once(manager->rptClickMsgError(click, nullptr)))->resultCode, "0");
    EXPECT_EQ(service->accounts().clicksOf(kAccount), std::vector<std::string>{"msg-1"});
    // "00" is passed on unchanged, yet it counts as a failure, which the posted notice shows.
    service->script("rptClickMsg", Scripted::notXml("<r><resultCode>00</resultCode></r>"));
    notices.clear();
    sequence = manager->rptClickMsgError(click, nullptr);
    EXPECT_EQ(operationOf(once(sequence))->resultCode, "00");
    posted = noticesAfter(sequence);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["errDomain"], "RptClickMsgAction");

    // The click on msg-1 above is what leaves msg-2 as the single remaining message; without it
    // this count would not hold.
    auto push = responseOf<GetPushMsgOutput>(once(manager->getPushMsgError(make<GetPushMsgInput>(), nullptr)));
    ASSERT_TRUE(push);
    ASSERT_EQ(push->pushMsgInfos.size(), 1u) << "the clicked message is gone";
    EXPECT_EQ(push->pushMsgInfos[0]->pushMsgID, "msg-2");
}

// Besides the header check, the exact body shows that the query names no account. The test sets
// advertPos alone, so the startNumber of -1 and endNumber of 0 are what the input sends when left
// untouched.
TEST_F(NDAccountServicesTest, TheAdvertQueryCarriesNoCredentials) {
    auto input = make<GetAdvertInput>();
    input->advertPos = "home";
    auto ads = responseOf<GetAdvertOutput>(once(manager->getAdvertError(input, nullptr)));
    ASSERT_TRUE(ads && ads->advertInfos && ads->webHPAdvertInfos && ads->marketAdvertInfos);
    EXPECT_EQ(ads->totalCount, 3);
    EXPECT_EQ((*ads->marketAdvertInfos)[0]->enableShare, 1);
    auto request = last("/nimmk/api/IAdvert");
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->hasHeader("Authorization"));
    EXPECT_EQ(request->body, "<?xml version='1.0' encoding='UTF-8' standalone='no' ?><getAdvert><advertPos>home"
                             "</advertPos><startNumber>-1</startNumber><endNumber>0</endNumber></getAdvert>");
}

// Follows a feedback through three stages: asking for an upload slot, sending the file, and
// submitting a form that refers to the uploaded file by its id.
TEST_F(NDAccountServicesTest, AFeedbackWithAnAttachment) {
    auto slot = make<FeedbackFileUploadInput>();
    slot->feedbackFileUploadURL = service->url(sandbox::CloudStandIn::kFeedbackUploadPath);
    slot->token = "sandbox-cloud-token";
    slot->fileName = "a.png";
    slot->fileSize = 2048;
    auto granted = once(manager->feedbackFileUploadError(slot, nullptr));
    EXPECT_EQ(operationOf(granted)->resultCode, "0");
    auto form = last(sandbox::CloudStandIn::kFeedbackUploadPath);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->body, "Product\nTokenType\nToken\nFileName\nFileSize\nUploadType\n");
    // Meant for part names the form holds, such as the six listed just above.
    auto value = [&](const char* name) { return form->files.find(name)->second.content; };
    // The test never supplies Product or TokenType, so the action must fill them in. The numeric
    // size 2048 travels as text.
    EXPECT_EQ(value("Product"), "nimbra");
    EXPECT_EQ(value("TokenType"), "chatra");
    EXPECT_EQ(value("FileName"), "a.png");
    EXPECT_EQ(value("FileSize"), "2048");
    // rfind with position 0 is a prefix test; multipart types go on with a boundary, so equality
    // would not work.
    EXPECT_EQ(form->header("Content-Type").rfind("multipart/form-data", 0), 0u);

    auto path = platform::testing::testHome() / "a.png";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the upload opens it.
    std::ofstream(path, std::ios::binary) << std::string(2048, 'p');
    auto attach = make<FeedbackUploadInput>();
    attach->feedbackUploadURL = service->url(sandbox::CloudStandIn::kFeedbackUploadPath);
    attach->fileName = "a.png";
    attach->localPath = path.string();
    // An upload may call back several times, so this uses finished() instead of once(): the first
    // callback is checked for the file id, the last for completion.
    auto calls = finished(manager->feedbackUploadError(attach, nullptr));
    ASSERT_FALSE(calls.empty());
    auto firstOp = operationOf(calls.front());
    ASSERT_TRUE(firstOp);
    EXPECT_EQ(firstOp->type, 94);
    auto progress = responseOf<FeedbackUploadOutput>(calls.front());
    ASSERT_TRUE(progress);
    auto firstSlot = responseOf<FeedbackFileUploadOutput>(granted);
    ASSERT_TRUE(firstSlot && firstSlot->result && firstSlot->result->fileId);
    ASSERT_TRUE(progress->fileId);
    EXPECT_EQ(progress->fileId->rfind("fb-file-", 0), 0u) << "the new slot's file";
    // The upload input carries no slot, so the action has to request its own; a file id equal to
    // the first slot's would mean that one was reused.
    EXPECT_NE(progress->fileId, firstSlot->result->fileId);
    auto end = responseOf<FeedbackUploadOutput>(calls.back());
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->bIsFinish);
    EXPECT_EQ(end->llCurrentSize, 2048);
    bool stored = false;
    // && binds tighter than |=, so one task matching in both name and full size is enough,
    // whatever other tasks exist.
    for (const auto& task : service->transfer().tasks()) stored |= task.name == "a.png" && task.received == 2048;
    EXPECT_TRUE(stored);

    auto feedback = make<FeedbackInput>();
    feedback->feedbackURL = service->url(sandbox::CloudStandIn::kFeedbackPath);
    feedback->token = "sandbox-cloud-token";
    // Links the form to the attachment through the id from the upload's final callback.
    feedback->fileId = end->fileId;
    notices.clear();
    auto sequence = manager->feedbackError(feedback, nullptr);
    auto answered = once(sequence);
    // A rejected feedback still delivers its output, with code "1", along with a notice. The same
    // input succeeds below once a title is added.
    EXPECT_EQ(responseOf<FeedbackOutput>(answered)->code, "1") << "a feedback needs a title";
    auto posted = noticesAfter(sequence);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["errDomain"], "FeedbackAction");
    EXPECT_EQ(posted[0]["resultCode"], "1");
    feedback->title = "Thanks";
    EXPECT_EQ(operationOf(once(manager->feedbackError(feedback, nullptr)))->resultCode, "0");
}

// The request for a slot goes to the normal address and succeeds; it is the upload address in the
// slot's answer that is not a web one.
TEST_F(NDAccountServicesTest, AnAttachmentGoesOnlyToAWebAddress) {
    auto path = platform::testing::testHome() / "b.log";
    std::ofstream(path, std::ios::binary) << std::string(512, 'l');
    auto attach = make<FeedbackUploadInput>();
    attach->feedbackUploadURL = service->url(sandbox::CloudStandIn::kFeedbackUploadPath);
    attach->fileName = "b.log";
    attach->localPath = path.string();
    service->setFeedbackSlotUrl("file:///etc/passwd");
    auto sequence = manager->feedbackUploadError(attach, nullptr);
    auto calls = finished(sequence);
    // Restores the usual slot answer before the assertions, since a failing ASSERT leaves the test
    // at once.
    service->setFeedbackSlotUrl(std::nullopt);
    ASSERT_FALSE(calls.empty());
    auto end = responseOf<FeedbackUploadOutput>(calls.back());
    ASSERT_TRUE(end);
    // The operation must still end with an output, showing zero bytes sent and a code other than
    // "0".
    EXPECT_EQ(end->llCurrentSize, 0);
    EXPECT_NE(operationOf(calls.back())->resultCode, "0");
    // A task for the slot may or may not exist at this point; if it does, none of the file's 512
    // bytes may have reached it.
    for (const auto& task : service->transfer().tasks()) {
        if (task.name == "b.log") {
            EXPECT_EQ(task.received, 0) << "no byte went out";
        }
    }
}
