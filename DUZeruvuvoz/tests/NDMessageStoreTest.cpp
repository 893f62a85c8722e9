// The message records' checks, the message codec, the manager's message and
// SMS operations, and the message and SMS jobs end to end against the cloud
// stand-in's message store.
#include "DUZeruvuvoz/Action/Message/AddSmsAction.h"
#include "DUZeruvuvoz/Action/NDMessageActions.h"
#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Model/CommDefine/NDMessageParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDMessageRecords.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestOutput.h"
#include "DUZeruvuvoz/Model/DiskInfo.h"
#include "DUZeruvuvoz/tests/NDCloudServiceTestSupport.h"

namespace {

std::string repeat(std::size_t n, const char* unit = "a") {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += unit;
    return out;
}

std::shared_ptr<SmsNode> sms(int i, std::int32_t type = 1) {
    auto node = std::make_shared<SmsNode>();
    node->content = "text " + std::to_string(i);
    node->Sender = "1380000" + std::to_string(1000 + i % 7);
    node->receiver = "13800000000";
    node->time = "20261227080000";
    node->type = type;
    node->mobileID = "phone-" + std::to_string(i);
    return node;
}

std::size_t countOf(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::shared_ptr<FXDictionary> replyDictionary() { return FXDictionary::dictionary(); }

template <class T>
std::shared_ptr<T> handedOver(const std::shared_ptr<FXDictionary>& d) {
    return d->objectForKeyAs<T>(kNDRequestContentIdArray);
}

class NDMessageStoreTest : public NDCloudNoticesTest {
protected:
    void SetUp() override {
        NDCloudNoticesTest::SetUp();
        NDMessageActions::registerActionClasses();
        NDUtils::installMessageCodec();
        service->messages().reset();
        auto config = NDUtils::getConfigInfo();
        config->strVirid = "VIR";
        NDUtils::saveConfigInfo(config);
    }
    std::vector<std::string> bodiesOf(const std::string& rootElement) const {
        std::vector<std::string> out;
        for (const auto& r : service->requests())
            if (sandbox::CloudStandIn::rootOf(r.body) == rootElement) out.push_back(r.body);
        return out;
    }
};

TEST(NDMessageRecords, LimitsCountUtf16UnitsAndAbsentTextsPass) {
    struct Case {
        const char* what;
        std::function<void(UniMsg&)> set;
        bool valid;
    } cases[] = {
        {"nothing set", [](UniMsg&) {}, true},
        {"txt of 4000", [](UniMsg& m) { m.txt = repeat(4000); }, true},
        {"txt of 4001", [](UniMsg& m) { m.txt = repeat(4001); }, false},
        {"txt of 4000 Han characters", [](UniMsg& m) { m.txt = repeat(4000, "王"); }, true},
        {"empty texts", [](UniMsg& m) { m.msgID = ""; m.ctlg = ""; }, true},
        {"mdType of 8", [](UniMsg& m) { m.mdType = repeat(8); }, false},
        {"channel of 11, never sent", [](UniMsg& m) { m.channel = repeat(11); }, false},
        {"msgID of 33", [](UniMsg& m) { m.msgID = repeat(33); }, false},
    };
    for (const auto& c : cases) {
        UniMsg m;
        c.set(m);
        EXPECT_EQ(m.isInputValid(), c.valid) << c.what;
    }
    AddMsgInput input;
    EXPECT_FALSE(input.isInputValid());
    input.msg = std::make_shared<UniMsg>();
    EXPECT_TRUE(input.isInputValid());

    NDTraceTail trace;
    SmsNode node;
    EXPECT_TRUE(node.isInputValid());
    node.time = repeat(15, "1");
    EXPECT_FALSE(node.isInputValid());
    EXPECT_TRUE(trace.contains("IllegalInputParam! {content:"));
}

TEST(NDMessageRecords, ListingInputChecksWindowThreadFlagAndLengths) {
    struct Case {
        const char* what;
        std::function<void(GetUniMsgInput&)> set;
        bool valid;
    } cases[] = {
        {"bNum 0", [](GetUniMsgInput&) {}, false},
        {"-1 to -1", [](GetUniMsgInput& i) { i.bNum = -1; i.eNum = -1; }, true},
        {"5 to 4", [](GetUniMsgInput& i) { i.bNum = 5; i.eNum = 4; }, false},
        {"1 to 1", [](GetUniMsgInput& i) { i.bNum = 1; i.eNum = 1; }, true},
        {"thread with a slash", [](GetUniMsgInput& i) { i.bNum = i.eNum = 1; i.threadFlag = 1; i.snd = "a/b"; i.rcv = "c"; }, false},
        {"no thread, a slash", [](GetUniMsgInput& i) { i.bNum = i.eNum = 1; i.snd = "a/b"; }, true},
        {"thread without rcv", [](GetUniMsgInput& i) { i.bNum = i.eNum = 1; i.threadFlag = 1; i.snd = "a"; }, false},
        {"snd of 65", [](GetUniMsgInput& i) { i.bNum = i.eNum = 1; i.snd = repeat(65); }, false},
    };
    for (const auto& c : cases) {
        GetUniMsgInput input;
        c.set(input);
        EXPECT_EQ(input.isInputValid(), c.valid) << c.what;
    }
}

TEST(NDMessageCodec, AnEmptyMessageSendsEveryChildAndKeepsDurationAndChannelHome) {
    auto input = std::make_shared<AddMsgInput>();
    input->msg = std::make_shared<UniMsg>();
    auto body = NDUtils::createAddMsg(input)->strBody.value_or("");
    EXPECT_EQ(body.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << body;
    EXPECT_NE(body.find("<addMsg><uniMsg><msgID></msgID><oID></oID><usr></usr><rcv></rcv><snd></snd><ttl></ttl>"
                        "<mType>0</mType><drct>0</drct><lType>0</lType><t></t>"),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("<attachInfo></attachInfo><extInfo></extInfo><ctnLst length=\"0\"/></uniMsg>"
                        "<usrType>0</usrType></addMsg>"),
              std::string::npos)
        << body;
    input->msg->duration = 30;
    input->msg->channel = "sms";
    EXPECT_EQ(NDUtils::createAddMsg(input)->strBody.value_or(""), body);

    input->msg->cNum = 3;
    input->msg->ctnLst = {std::make_shared<MsgCtn>(), std::make_shared<MsgCtn>()};
    auto with = NDUtils::createAddMsg(input)->strBody.value_or("");
    EXPECT_NE(with.find("<cNum>3</cNum>"), std::string::npos);
    EXPECT_NE(with.find("<ctnLst length=\"2\"><msgCtn><sn>0</sn><name></name><size>0</size>"), std::string::npos);
    EXPECT_EQ(countOf(with, "<msgCtn>"), 2u);
}

TEST(NDMessageCodec, ListingAndDeleteBodies) {
    auto list = std::make_shared<GetUniMsgInput>();
    auto body = NDUtils::createGetUniMsg(list)->strBody.value_or("");
    EXPECT_NE(body.find("<getUniMsg><account></account><ctlg></ctlg><numFlg>0</numFlg>"), std::string::npos) << body;
    EXPECT_NE(body.find("<channelList></channelList><threadFlag>0</threadFlag><state>0</state></getUniMsg>"),
              std::string::npos);

    auto del = std::make_shared<DelCatalogMsgInput>();
    del->msgIDs = {"m1", "m2"};
    EXPECT_NE(NDUtils::createDelCatalogMsg(del)->strBody.value_or("").find(
                  "<delCatalogMsg><ownerMSISDN></ownerMSISDN><catalogIDs length=\"0\"/>"
                  "<msgIDs length=\"2\"><ID>m1</ID><ID>m2</ID></msgIDs></delCatalogMsg>"),
              std::string::npos);

    auto contacts = std::make_shared<GetMsgContactsInput>();
    contacts->MSISDN = "138";
    EXPECT_NE(NDUtils::createGetMsgContactsXmlRequest(contacts)->strBody.value_or("").find(
                  "<getMsgContacts><MSISDN>138</MSISDN><logType>0</logType><operation>0</operation><startNum>0</startNum>"
                  "<endNum>0</endNum><reFreshFlag>0</reFreshFlag></getMsgContacts>"),
              std::string::npos);
    auto manage = std::make_shared<MgtMessageInfoInput>();
    manage->ownerMSISDN = "138";
    EXPECT_NE(NDUtils::createMgtMessageInfoXmlRequest(manage)->strBody.value_or("").find(
                  "<mgtMessageInfo><ownerMSISDN>138</ownerMSISDN><operate>0</operate><logType>0</logType>"
                  "<msgIdType>0</msgIdType></mgtMessageInfo>"),
              std::string::npos);
}

TEST(NDMessageCodec, StoreReplies) {
    auto d = replyDictionary();
    EXPECT_EQ(NDUtils::parseAddMsgOutput(
                  "<result resultCode=\"0\"><addMsgRt><msgID>m9</msgID><diskInfo><cSize>3000000000</cSize></diskInfo>"
                  "<upld><uploadTaskID>t</uploadTaskID><newContentIDList><newContent><contentID>a</contentID></newContent>"
                  "<newContent><contentID>b</contentID><contentName>B</contentName></newContent></newContentIDList>"
                  "<newContentIDList><newContent><contentID>c</contentID></newContent></newContentIDList></upld>"
                  "</addMsgRt></result>",
                  d),
              0);
    auto out = handedOver<AddMsgOutput>(d);
    ASSERT_TRUE(out && out->rslt && out->rslt->diskInfo && out->rslt->upld);
    EXPECT_EQ(out->rslt->msgID, "m9");
    EXPECT_EQ(out->rslt->diskInfo->cSize, 2147483647);
    ASSERT_EQ(out->rslt->upld->newcontentIDList.size(), 2u);
    EXPECT_EQ(out->rslt->upld->newcontentIDList[0]->contentID, "b");
    EXPECT_EQ(out->rslt->upld->newcontentIDList[0]->contentName, "B");
    EXPECT_EQ(out->rslt->upld->newcontentIDList[1]->contentID, "c");

    auto refused = replyDictionary();
    EXPECT_EQ(NDUtils::parseAddMsgOutput("<result resultCode=\"101\"><desc>no</desc></result>", refused), 101);
    EXPECT_FALSE(handedOver<AddMsgOutput>(refused));

    auto batch = replyDictionary();
    EXPECT_EQ(NDUtils::parseAddMultiMsgOutput(
                  "<result resultCode=\"0\"><addMultiMsgRt><succMsgRtList><succAddMsgRt><seq>1</seq></succAddMsgRt>"
                  "<succAddMsgRt><seq>2</seq></succAddMsgRt></succMsgRtList><failMsgRtList><failMsgRt><seq>3</seq>"
                  "<errorCode>77</errorCode><desc>bad</desc></failMsgRt></failMsgRtList></addMultiMsgRt></result>",
                  batch),
              0);
    auto multi = handedOver<AddMultiMsgOutput>(batch);
    ASSERT_TRUE(multi && multi->addMultiMsg);
    EXPECT_EQ(multi->addMultiMsg->succMsgRtList.size(), 2u);
    ASSERT_EQ(multi->addMultiMsg->failMsgRtList.size(), 1u);
    EXPECT_EQ(multi->addMultiMsg->failMsgRtList[0]->errorCode, "77");
    EXPECT_TRUE(multi->addMultiMsg->dupMsgRtList.empty());

    // Not a `result` root: the lists are empty and no code is recorded.
    auto other = replyDictionary();
    EXPECT_EQ(NDUtils::parseAddMultiMsgOutput("<answer resultCode=\"0\"/>", other), 0);
    EXPECT_FALSE(other->containsKey(kNDReplyResultCode));
    ASSERT_TRUE(handedOver<AddMultiMsgOutput>(other));
    EXPECT_EQ(NDUtils::parseAddMultiMsgOutput("", other), -1);
}

TEST(NDMessageCodec, ListingDetailAndContactsReplies) {
    auto empty = replyDictionary();
    EXPECT_EQ(NDUtils::parseGetUniMsgOutput("<result resultCode=\"0\"/>", empty), 0);
    auto page = handedOver<GetUniMsgOutput>(empty);
    ASSERT_TRUE(page && page->result);
    EXPECT_EQ(page->result->count, 0);
    EXPECT_TRUE(page->result->msgLst.empty() && page->result->ctlgList.empty());

    auto d = replyDictionary();
    EXPECT_EQ(NDUtils::parseGetUniMsgOutput(
                  "<result resultCode=\"0\"><uniMsgSet><count>7</count><count>8</count><ctlgList><CatalogInfo>"
                  "<catalogID>c1</catalogID><catalogName>\xc3\xa7\xc2\x8e\xc2\x8b</catalogName><isShared>y</isShared>"
                  "</CatalogInfo></ctlgList><msgLst><uniMsg><msgID>m</msgID><extInfo>x</extInfo><ctnLst><msgCtn>"
                  "<size>3000000000</size></msgCtn></ctnLst></uniMsg></msgLst></uniMsgSet></result>",
                  d),
              0);
    page = handedOver<GetUniMsgOutput>(d);
    ASSERT_TRUE(page && page->result);
    EXPECT_EQ(page->result->count, 7);
    ASSERT_EQ(page->result->ctlgList.size(), 1u);
    EXPECT_EQ(page->result->ctlgList[0]->catalogName, "王");
    EXPECT_TRUE(page->result->ctlgList[0]->isShared);
    ASSERT_EQ(page->result->msgLst.size(), 1u);
    EXPECT_FALSE(page->result->msgLst[0]->extInfo);
    ASSERT_EQ(page->result->msgLst[0]->ctnLst.size(), 1u);
    EXPECT_EQ(page->result->msgLst[0]->ctnLst[0]->size, 2147483647);

    auto detail = replyDictionary();
    EXPECT_EQ(NDUtils::parseGetUniMsgByIDOutput(
                  "<result resultCode=\"0\"><uniMsgDtlWithAtt><uniMsgDtl><uniMsg><msgID>m</msgID></uniMsg><rcvRpt>"
                  "<msgRcvRpt><rcv>r</rcv><stat>2</stat></msgRcvRpt></rcvRpt></uniMsgDtl></uniMsgDtlWithAtt></result>",
                  detail),
              0);
    auto one = handedOver<GetUniMsgByIDOutput>(detail);
    ASSERT_TRUE(one && one->uniMsgDtlWithAtt && one->uniMsgDtlWithAtt->uniMsgDtlWithAtt);
    EXPECT_EQ(one->uniMsgDtlWithAtt->uniMsgDtlWithAtt->uniMsg->msgID, "m");
    ASSERT_EQ(one->uniMsgDtlWithAtt->uniMsgDtlWithAtt->rcvRpt.size(), 1u);
    EXPECT_EQ(one->uniMsgDtlWithAtt->uniMsgDtlWithAtt->rcvRpt[0]->stat, 2);

    auto contacts = replyDictionary();
    EXPECT_EQ(NDUtils::parseGetMsgContactsXmlOutput(
                  "<reply resultCode=\"0\"><array><msgContact><MSISDN>1</MSISDN><msgNum>1</msgNum><msgNum>4</msgNum>"
                  "</msgContact></array></reply>",
                  contacts),
              0);
    auto list = contacts->objectForKeyAs<GetMsgContactsOutput>(ND_COMPONET_KEY_RESPONSE_INFO);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->msgContact.size(), 1u);
    EXPECT_EQ(list->msgContact[0]->msgNum, 4);
}

TEST_F(NDMessageStoreTest, RefusalsAreCode6WithNothingSent) {
    platform::Error error;
    auto batch = make<AddMultiMsgInput>();
    for (int i = 0; i < 201; ++i) batch->msgList.push_back(std::make_shared<UniMsg>());
    EXPECT_EQ(manager->addMultiMsgInputWithReqError(batch, &error), 0u);
    EXPECT_EQ(error, (platform::Error{"NIMBRAErrorDomain", 6, ""}));

    auto del = make<DelCatalogMsgInput>();
    del->msgIDs.assign(150, "m");
    del->catalogIDs.assign(51, "c");
    EXPECT_EQ(manager->delCatalogMsgInputWithReqError(del, &error), 0u);
    auto byID = make<GetUniMsgByIDInput>();
    byID->account = kAccount;
    byID->msgID = repeat(33);
    EXPECT_EQ(manager->getUniMsgByIDInputWithReqError(byID, &error), 0u);
    auto single = make<AddMsgInput>();
    single->msg = std::make_shared<UniMsg>();
    single->msg->txt = repeat(4001);
    EXPECT_EQ(manager->addMsgInputWithReqError(single, &error), 0u);
    auto list = make<ListSmsInput>();
    list->beginIndex = 1;
    list->endIndex = 5;
    list->orderType = 6;
    EXPECT_EQ(manager->listSmsError(list, &error), 0u);
    auto del2 = make<DelSmsInput>();
    del2->smsID = {"a", ""};
    EXPECT_EQ(manager->delSmsError(del2, &error), 0u);
    // An SMS of a kind that names no folder.
    auto add = make<AddSmsInput>();
    add->msg = {sms(1, 7)};
    EXPECT_EQ(manager->addSmsError(add, &error), 0u);
    add->msg = {sms(1)};
    add->msg[0]->content = repeat(4097);
    EXPECT_EQ(manager->addSmsError(add, &error), 0u);

    NDTraceTail trace;
    EXPECT_EQ(manager->getMsgContactsError(make<GetMsgContactsInput>(), &error), 0u);
    EXPECT_TRUE(trace.contains("IllegalInputParam, MSISDN in getMsgContactsInput is Illegal."));
    EXPECT_EQ(service->requests().size(), 0u);
    EXPECT_EQ(callbacks(), 0u);
}

TEST_F(NDMessageStoreTest, OneMessageStoredReadAndDeleted) {
    auto add = make<AddMsgInput>();
    add->msg = std::make_shared<UniMsg>();
    add->msg->usr = kAccount;
    add->msg->txt = "hello";
    add->msg->rcv = "13900000000";
    auto done = finished(manager->addMsgInputWithReqError(add, nullptr));
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(operationOf(done[0])->type, 15);
    EXPECT_EQ(operationOf(done[0])->resultCode, "0");
    auto stored = responseOf<AddMsgOutput>(done[0]);
    ASSERT_TRUE(stored && stored->rslt && stored->rslt->msgID);
    auto id = *stored->rslt->msgID;
    ASSERT_EQ(service->messages().messagesOf(kAccount).size(), 1u);

    auto get = make<GetUniMsgByIDInput>();
    get->account = kAccount;
    get->msgID = id;
    done = finished(manager->getUniMsgByIDInputWithReqError(get, nullptr));
    ASSERT_EQ(done.size(), 1u);
    auto detail = responseOf<GetUniMsgByIDOutput>(done[0]);
    ASSERT_TRUE(detail && detail->uniMsgDtlWithAtt && detail->uniMsgDtlWithAtt->uniMsgDtlWithAtt);
    EXPECT_EQ(detail->uniMsgDtlWithAtt->uniMsgDtlWithAtt->uniMsg->txt, "hello");

    auto list = make<GetUniMsgInput>();
    list->account = kAccount;
    list->bNum = -1;
    done = finished(manager->getUniMsgInputWithReqError(list, nullptr));
    EXPECT_EQ(list->bNum, 1);
    EXPECT_EQ(list->eNum, 200);
    ASSERT_EQ(done.size(), 1u);
    ASSERT_TRUE(responseOf<GetUniMsgOutput>(done[0]));
    EXPECT_EQ(responseOf<GetUniMsgOutput>(done[0])->result->msgLst.size(), 1u);

    auto contacts = make<GetMsgContactsInput>();
    contacts->MSISDN = kAccount;
    done = finished(manager->getMsgContactsError(contacts, nullptr));
    ASSERT_EQ(done.size(), 1u);
    ASSERT_TRUE(responseOf<GetMsgContactsOutput>(done[0]));
    EXPECT_EQ(responseOf<GetMsgContactsOutput>(done[0])->msgContact.size(), 1u);

    auto del = make<DelCatalogMsgInput>();
    del->msgIDs = {id};
    done = finished(manager->delCatalogMsgInputWithReqError(del, nullptr));
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(operationOf(done[0])->resultCode, "0");
    EXPECT_FALSE(done[0]->containsKey(ND_COMPONET_KEY_RESPONSE_INFO));
    EXPECT_TRUE(service->messages().messagesOf(kAccount).empty());
    EXPECT_TRUE(noticesAfter(0).empty());
}

TEST_F(NDMessageStoreTest, ARefusedStoreGivesNoOutputAndFailsInItsDomain) {
    service->script("addMsg", Scripted::code("101", "refused"));
    auto add = make<AddMsgInput>();
    add->msg = std::make_shared<UniMsg>();
    auto sequence = manager->addMsgInputWithReqError(add, nullptr);
    auto done = finished(sequence);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(operationOf(done[0])->resultCode, "101");
    EXPECT_FALSE(done[0]->containsKey(ND_COMPONET_KEY_RESPONSE_INFO));
    auto notices = noticesAfter(sequence);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["errDomain"].get<std::string>(), "AddMsgAction");
    EXPECT_EQ(notices[0]["resultCode"].get<std::string>(), "101");
}

TEST_F(NDMessageStoreTest, ABatchOf200GoesAndItsEntriesComeBackByOID) {
    auto batch = make<AddMultiMsgInput>();
    for (int i = 0; i < 200; ++i) {
        batch->msgList.push_back(AddSmsAction::messageOfSms(*sms(i)));
    }
    batch->msgList[5]->usr = "someone else";
    auto done = finished(manager->addMultiMsgInputWithReqError(batch, nullptr));
    ASSERT_EQ(done.size(), 1u);
    auto out = responseOf<AddMultiMsgOutput>(done[0]);
    ASSERT_TRUE(out && out->addMultiMsg);
    EXPECT_EQ(out->addMultiMsg->succMsgRtList.size(), 199u);
    ASSERT_EQ(out->addMultiMsg->failMsgRtList.size(), 1u);
    EXPECT_EQ(out->addMultiMsg->failMsgRtList[0]->seq, "phone-5");
}

TEST_F(NDMessageStoreTest, SmsGoInBatchesOf200WithProgressAndTheirFolders) {
    auto add = make<AddSmsInput>();
    for (int i = 0; i < 450; ++i) add->msg.push_back(sms(i));
    add->msg[0]->type = 4;
    add->msg[0]->isSend = true;
    add->msg[1]->isRead = true;
    auto done = finished(manager->addSmsError(add, nullptr));
    ASSERT_EQ(done.size(), 3u);
    std::vector<std::int64_t> complete;
    for (const auto& d : done) {
        auto out = responseOf<AddSmsOutput>(d);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->totalNum, 450);
        complete.push_back(out->completeNum);
        EXPECT_EQ(operationOf(d)->type, 22);
    }
    EXPECT_EQ(complete, (std::vector<std::int64_t>{200, 400, 450}));
    auto first = responseOf<AddSmsOutput>(done[0]);
    ASSERT_EQ(first->msgNodeArray.size(), 200u);
    EXPECT_EQ(first->msgNodeArray[0]->mobileID, "phone-0");
    EXPECT_EQ(first->msgNodeArray[0]->returnType, 1);
    auto bodies = bodiesOf("addMultiMsg");
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(countOf(bodies[0], "<uniMsg>"), 200u);
    EXPECT_EQ(countOf(bodies[2], "<uniMsg>"), 50u);

    auto stored = service->messages().messagesOf(kAccount);
    ASSERT_EQ(stored.size(), 450u);
    EXPECT_EQ(stored[0].field("ctlg"), "VIR00019700101000000031");
    EXPECT_EQ(stored[0].field("drct"), "1");
    EXPECT_EQ(stored[0].field("rdFlg"), "0");
    EXPECT_EQ(stored[0].field("ttl"), "11111111");
    EXPECT_EQ(stored[0].field("mCls"), "Informational");
    EXPECT_EQ(stored[1].field("drct"), "2");
    EXPECT_EQ(stored[1].field("rdFlg"), "1");
    EXPECT_EQ(stored[1].field("ctlg"), "VIR00019700101000000009");

    // Stored again: every one is already held.
    add->msg.resize(2);
    done = finished(manager->addSmsError(add, nullptr));
    ASSERT_EQ(done.size(), 1u);
    auto again = responseOf<AddSmsOutput>(done[0]);
    ASSERT_EQ(again->msgNodeArray.size(), 2u);
    EXPECT_EQ(again->msgNodeArray[1]->returnType, 3);
    EXPECT_TRUE(noticesAfter(0).empty());
}

TEST_F(NDMessageStoreTest, AFailingBatchEndsTheSmsJob) {
    auto failing = Scripted::code("9100", "busy");
    failing.answeredFirst = 1;
    service->script("addMultiMsg", failing);
    auto add = make<AddSmsInput>();
    for (int i = 0; i < 450; ++i) add->msg.push_back(sms(i));
    auto sequence = manager->addSmsError(add, nullptr);
    auto done = finished(sequence);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(responseOf<AddSmsOutput>(done[1])->completeNum, 400);
    EXPECT_EQ(operationOf(done[1])->resultCode, "9100");
    EXPECT_TRUE(responseOf<AddSmsOutput>(done[1])->msgNodeArray.empty());
    EXPECT_EQ(requestsOf("addMultiMsg"), 2u);
    EXPECT_EQ(service->messages().messagesOf(kAccount).size(), 200u);
    auto notices = noticesAfter(sequence);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["errDomain"].get<std::string>(), "AddMultiMsgAction");
    EXPECT_EQ(notices[0]["resultCode"].get<std::string>(), "9100");
}

TEST_F(NDMessageStoreTest, SmsDeletedInBatchesAndListedUntilAShortPage) {
    auto add = make<AddSmsInput>();
    for (int i = 0; i < 150; ++i) add->msg.push_back(sms(i, 1 + i % 3));
    finished(manager->addSmsError(add, nullptr));

    auto list = make<ListSmsInput>();
    list->beginIndex = 1;
    list->endIndex = 450;
    auto done = finished(manager->listSmsError(list, nullptr));
    ASSERT_EQ(done.size(), 1u);
    auto page = responseOf<ListSmsOutput>(done[0]);
    ASSERT_TRUE(page && page->result);
    EXPECT_EQ(page->result->msgLst.size(), 150u);
    EXPECT_EQ(page->result->ctlgList.size(), 3u);
    EXPECT_EQ(page->completeNum, 200);
    EXPECT_EQ(page->totalNum, 450);
    EXPECT_EQ(operationOf(done[0])->type, 24);
    auto bodies = bodiesOf("getUniMsg");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_NE(bodies[0].find("<bNum>1</bNum><eNum>200</eNum>"), std::string::npos);

    std::vector<std::string> ids;
    for (const auto& m : service->messages().messagesOf(kAccount)) ids.push_back(m.msgID);
    ids.resize(201, "msg-gone");
    auto del = make<DelSmsInput>();
    del->smsID = ids;
    done = finished(manager->delSmsError(del, nullptr));
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(responseOf<DelSmsOutput>(done[0])->completeNum, 200);
    EXPECT_EQ(responseOf<DelSmsOutput>(done[1])->completeNum, 201);
    auto deletes = bodiesOf("delCatalogMsg");
    ASSERT_EQ(deletes.size(), 2u);
    EXPECT_NE(deletes[1].find("<catalogIDs length=\"0\"/><msgIDs length=\"1\">"), std::string::npos);
    EXPECT_TRUE(service->messages().messagesOf(kAccount).empty());
}

}  // namespace
