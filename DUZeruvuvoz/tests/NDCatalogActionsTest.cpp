// The catalog, content, search, event and preset actions, run through the
// manager's operations against the cloud service stand-in and its disk.
#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/NDCatalogActions.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CopyContentCatalogParam.h"
#include "DUZeruvuvoz/Model/CreatCatalogParam.h"
#include "DUZeruvuvoz/Model/GetDiskInfoParam.h"
#include "DUZeruvuvoz/Model/GetDiskParam.h"
#include "DUZeruvuvoz/Model/GetEventsParam.h"
#include "DUZeruvuvoz/Model/GetUserPresetIDInput.h"
#include "DUZeruvuvoz/Model/GetWholeCatalogParam.h"
#include "DUZeruvuvoz/Model/ListDirParam.h"
#include "DUZeruvuvoz/Model/MoveContentCatalogParam.h"
#include "DUZeruvuvoz/Model/MultiGetCatalogInfosParam.h"
#include "DUZeruvuvoz/Model/NewEventParam.h"
#include "DUZeruvuvoz/Model/SearchCtlgCntntParam.h"
#include "DUZeruvuvoz/Model/SimpleSearchParam.h"
#include "DUZeruvuvoz/Model/SyncDirFileInfoParam.h"
#include "DUZeruvuvoz/Model/UndoEventParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/tests/NDActionStandIns.h"
#include "DUZeruvuvoz/tests/NDCloudServiceTestSupport.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXSchedule/X/Action/FXGeneralActionBase.h"
#include "FXSchedule/X/Common/FXBlockTarget.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/tests/ScopedOverrides.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/cloud/CloudStandIn.h"

namespace {

// The main action of a session that the preset stage runs in front of.
class MainStep : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(MainStep)
    std::atomic<int> runs{0};
    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override {
        ++runs;
        hostManager()->actionExecuteSuccess(session);
    }

protected:
    MainStep() = default;
};

using NDCatalogActionsTest = NDCloudNoticesTest;

}  // namespace

TEST_F(NDCatalogActionsTest, CatalogListingRunsAndADroppedOneCallsBackOnceWithMinusOne) {
    auto input = make<GetDiskInput>();
    input->msisdn = kAccount;
    input->catalogID = service->disk().userCatalogOf(sandbox::CloudDiskModel::kRootPreset);
    input->startNumber = 1;
    input->endNumber = 200;
    auto sequence = manager->getDiskError(input, nullptr);
    ASSERT_NE(sequence, 0u);
    auto listed = callback(1);
    EXPECT_EQ(operationOf(listed)->resultCode, "0");
    auto output = responseOf<GetDiskOutput>(listed);
    ASSERT_TRUE(output && output->getDiskResult && output->getDiskResult->catalogList);
    EXPECT_EQ((*output->getDiskResult->catalogList)[0]->catalogName, "Phone Folder");
    EXPECT_EQ(output->getDiskResult->nodeCount, 2);
    noticesAfter(sequence);

    service->script("getDisk", Scripted::drop());
    sequence = manager->getDiskError(input, nullptr);
    auto dropped = callback(2);
    auto operation = operationOf(dropped);
    ASSERT_TRUE(operation);
    EXPECT_EQ(operation->type, 26);
    EXPECT_FALSE(operation->isSuccess);
    EXPECT_EQ(operation->resultCode, "-1");
    EXPECT_FALSE(operation->resultDesc);
    EXPECT_EQ(dropped->objectForKeyAs<GetDiskInput>(ND_COMPONET_KEY_REQUEST_INFO), input);
    EXPECT_FALSE(dropped->containsKey(ND_COMPONET_KEY_RESPONSE_INFO));
    EXPECT_TRUE(noticesAfter(sequence).empty());
    EXPECT_EQ(callbacks(), 2u);
}

TEST_F(NDCatalogActionsTest, NothingSentEndsTheStepAsAFailedExchange) {
    NDServiceIFAccessor::setBuilderForRequestType(20, nullptr);
    auto input = make<GetDiskInput>();
    input->msisdn = kAccount;
    input->catalogID = "C1";
    auto sequence = manager->getDiskError(input, nullptr);
    ASSERT_NE(sequence, 0u);
    auto reply = callback(1);
    EXPECT_FALSE(operationOf(reply)->isSuccess);
    EXPECT_EQ(operationOf(reply)->resultCode, "-1");
    EXPECT_TRUE(fxtest::waitForOperationEnd(*manager, sequence))
        << "no operation stays open";
    EXPECT_EQ(service->requests().size(), 0u);
}

TEST_F(NDCatalogActionsTest, CatalogActionsHandOnTheServiceVerdict) {
    auto root = service->disk().userCatalogOf(sandbox::CloudDiskModel::kRootPreset);
    auto create = make<CreatCatalogInput>();
    create->parentcatalogID = root;
    create->newcatalogName = "Trips";
    create->ownerMSISDN = kAccount;
    ASSERT_NE(manager->creatCatalogError(create, nullptr), 0u);
    auto created = responseOf<CreatCatalogOutput>(callback(1));
    ASSERT_TRUE(created && created->catalogInfo);
    EXPECT_EQ(created->catalogInfo->catalogName, "Trips");
    EXPECT_EQ(created->catalogInfo->parentCatalogId, root);
    ASSERT_TRUE(service->disk().catalog(*created->catalogInfo->catalogID));

    // A move into a missing catalog: the service's code and description, and a step that succeeded.
    auto move = make<MoveContentCatalogInput>();
    move->msisdn = kAccount;
    move->newcatalogID = "C404";
    move->catalogInfoList = {*created->catalogInfo->catalogID};
    auto sequence = manager->moveContentCatalogError(move, nullptr);
    auto refused = operationOf(callback(2));
    EXPECT_TRUE(refused->isSuccess);
    EXPECT_EQ(refused->resultCode, "204009406");
    EXPECT_EQ(refused->resultDesc, "目录不存在");
    EXPECT_TRUE(noticesAfter(sequence).empty());

    service->script("copyContentCatalog", Scripted::drop());
    auto copy = make<CopyContentCatalogInput>();
    copy->msisdn = kAccount;
    copy->newcatalogID = root;
    ASSERT_NE(manager->copyContentCatalogError(copy, nullptr), 0u);
    auto dropped = operationOf(callback(3));
    EXPECT_FALSE(dropped->isSuccess);
    EXPECT_FALSE(dropped->resultCode) << "the received-code rule has no code after a failed exchange";

    auto whole = make<GetWholeCatalogInput>();
    whole->ownerMSISDN = kAccount;
    ASSERT_NE(manager->getWholeCatalogError(whole, nullptr), 0u);
    auto tree = responseOf<GetWholeCatalogOutput>(callback(4));
    ASSERT_TRUE(tree && tree->wholeCatalogResult && tree->wholeCatalogResult->childNodeList);
    EXPECT_EQ(tree->wholeCatalogResult->catalogID, root);
    service->script("getWholeCatalog", Scripted::drop());
    ASSERT_NE(manager->getWholeCatalogError(whole, nullptr), 0u);
    auto none = responseOf<GetWholeCatalogOutput>(callback(5));
    ASSERT_TRUE(none) << "always an output";
    EXPECT_FALSE(none->wholeCatalogResult);
}

TEST_F(NDCatalogActionsTest, DiskInfoAlwaysAnswersItsSizes) {
    auto input = make<GetDiskInfoInput>();
    input->msisdn = kAccount;
    ASSERT_NE(manager->getDiskInfoError(input, nullptr), 0u);
    auto sizes = responseOf<GetDiskInfoOutput>(callback(1));
    ASSERT_TRUE(sizes && sizes->diskInfo);
    EXPECT_EQ(sizes->diskInfo->diskSize, 20480);
    service->script("getDiskInfo", Scripted::drop());
    ASSERT_NE(manager->getDiskInfoError(input, nullptr), 0u);
    auto dropped = callback(2);
    EXPECT_EQ(operationOf(dropped)->resultCode, "-1");
    auto zero = responseOf<GetDiskInfoOutput>(dropped);
    ASSERT_TRUE(zero && zero->diskInfo);
    EXPECT_EQ(zero->diskInfo->diskSize, 0);
    EXPECT_EQ(zero->diskInfo->freeDiskSize, 0);
}

TEST_F(NDCatalogActionsTest, MultiGetFailsItsSessionOnAnyCodeButZero) {
    auto input = make<MultiGetCatalogInfosInput>();
    input->multiGetCatalogInfosReq = std::make_shared<MultiGetCatalogInfosReq>();
    input->multiGetCatalogInfosReq->account = kAccount;
    input->multiGetCatalogInfosReq->ctlgIDList = {sandbox::CloudDiskModel::kRootPreset};
    service->script("multiGetCatalogFileInfos", Scripted::code("200000500", "Server operation failure"));
    auto sequence = manager->multiGetCatalogFileInfosError(input, nullptr);
    ASSERT_NE(sequence, 0u);
    auto operation = operationOf(callback(1));
    EXPECT_TRUE(operation->isSuccess);
    EXPECT_EQ(operation->resultCode, "200000500");
    auto notices = noticesAfter(sequence);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["errDomain"], "MultiGetCatalogFileInfosAction");
    EXPECT_EQ(notices[0]["resultCode"], "200000500");
}

TEST_F(NDCatalogActionsTest, PresetStageLearnsTheRootThenLetsTheOperationRun) {
    NDActionStandIns standIns({"MainStep"}, [] { return MainStep::defaultInstance(); });
    auto step = MainStep::defaultInstance();
    step->runs = 0;
    auto run = [&](const std::vector<std::string>& ids) {
        auto input = make<ListDirInput>();
        auto session = manager->requestOperationSessionWithActionOperationTypeActionRequstShouldGetUserPresetIDCatalogList(
            "MainStep", 46, input, true, ids, "test");
        return manager->runSessionWithInput(session, NDManager::actionOfClass("MainStep"), ndkey::listDirInput, input);
    };
    ASSERT_EQ(NDUtils::getConfigInfo()->getStrNdUserRootid(), std::nullopt);
    auto sequence = run({sandbox::CloudDiskModel::kRootPreset});
    ASSERT_NE(sequence, 0u);
    EXPECT_TRUE(fxtest::waitFor([&] { return step->runs == 1; }));
    EXPECT_EQ(requestsOf("multiGetCatalogFileInfos"), 1u);
    auto userRoot = service->disk().userCatalogOf(sandbox::CloudDiskModel::kRootPreset);
    EXPECT_EQ(column(rows("SELECT catalogID FROM OrlentaSdkFolderPreset"), "catalogID"),
              std::vector<std::string>{userRoot});
    EXPECT_EQ(NDUtils::getConfigInfo()->getStrNdUserRootid(), userRoot);
    EXPECT_TRUE(noticesAfter(sequence).empty());
    EXPECT_EQ(callbacks(), 0u) << "a stage that succeeds calls nobody back";

    // A second stage for the same ID asks nothing.
    sequence = run({sandbox::CloudDiskModel::kRootPreset, "C77"});
    EXPECT_TRUE(fxtest::waitFor([&] { return step->runs == 2; }));
    EXPECT_EQ(requestsOf("multiGetCatalogFileInfos"), 1u);
}

TEST_F(NDCatalogActionsTest, PresetStageStopsAtTheFirstRefusal) {
    NimbraConfig::shareInstance()->itemsDic()->setStringForKey("00019700101000000099", "orlenta_Folder_Preset_ID");
    NDActionStandIns standIns({"MainStep"}, [] { return MainStep::defaultInstance(); });
    auto step = MainStep::defaultInstance();
    step->runs = 0;
    auto input = make<ListDirInput>();
    auto session = manager->requestOperationSessionWithActionOperationTypeActionRequstShouldGetUserPresetIDCatalogList(
        "MainStep", 46, input, true,
        {sandbox::CloudDiskModel::kRootPreset, "00019700101000000099", "00019700101000000043"}, "test");
    auto sequence = manager->runSessionWithInput(session, NDManager::actionOfClass("MainStep"), ndkey::listDirInput, input);
    auto failed = callback(1);
    auto operation = operationOf(failed);
    EXPECT_EQ(operation->type, 46);
    EXPECT_FALSE(operation->isSuccess);
    EXPECT_EQ(operation->resultCode, "204009406");
    EXPECT_EQ(failed->objectForKeyAs<ListDirInput>(ND_COMPONET_KEY_REQUEST_INFO), input);
    EXPECT_FALSE(failed->containsKey(ND_COMPONET_KEY_RESPONSE_INFO));
    auto notices = noticesAfter(sequence);
    EXPECT_EQ(step->runs, 0);
    EXPECT_EQ(requestsOf("multiGetCatalogFileInfos"), 2u) << "no third request";
    EXPECT_EQ(rows("SELECT * FROM OrlentaSdkFolderPreset").size(), 1u) << "the first answer stays";
    bool stageNotice = false;
    for (const auto& n : notices) stageNotice |= n["errDomain"] == "GetUserPresetIDAction";
    EXPECT_TRUE(stageNotice);
    EXPECT_EQ(callbacks(), 1u);
}

TEST_F(NDCatalogActionsTest, SearchActions) {
    auto simple = make<SimpleSearchInput>();
    simple->simpleSearchReq = std::make_shared<SimpleSearchReq>();
    simple->simpleSearchReq->account = kAccount;
    simple->simpleSearchReq->keyword = "beach";
    ASSERT_NE(manager->simpleSearchError(simple, nullptr), 0u);
    auto found = responseOf<SimpleSearchOutput>(callback(1));
    ASSERT_TRUE(found && found->simpleSearchRes && found->simpleSearchRes->srchCntList);
    EXPECT_EQ((*found->simpleSearchRes->srchCntList)[0]->contentInfo->contentName, "beach.jpg");

    service->script("simpleSearch", Scripted::drop());
    auto sequence = manager->simpleSearchError(simple, nullptr);
    auto dropped = callback(2);
    EXPECT_EQ(operationOf(dropped)->resultCode, "-1");
    EXPECT_FALSE(dropped->containsKey(ND_COMPONET_KEY_RESPONSE_INFO));
    auto notices = noticesAfter(sequence);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["errDomain"], "SimpleSearchAction");
    EXPECT_EQ(notices[0]["resultCode"], "-1");

    auto keyed = make<SearchCtlgCntntInput>();
    keyed->searchCtlgCntntReq = std::make_shared<SearchCtlgCntntReq>();
    keyed->searchCtlgCntntReq->account = kAccount;
    keyed->searchCtlgCntntReq->parentCtlgID = sandbox::CloudDiskModel::kRootPreset;
    service->script("searchCtlgCntnt", Scripted::code("200000501", "Service Unavailable"));
    sequence = manager->searchCtlgCntntError(keyed, nullptr);
    auto refused = callback(3);
    EXPECT_EQ(operationOf(refused)->resultCode, "200000501");
    EXPECT_TRUE(responseOf<SearchCtlgCntntOutput>(refused));
    EXPECT_EQ(noticesAfter(sequence).size(), 1u) << "success reported: no further notice";
}

TEST_F(NDCatalogActionsTest, TimelineEvents) {
    auto event = make<NewEventInput>();
    event->req = std::make_shared<NewEventReq>();
    event->req->account = kAccount;
    event->req->eventType = 2;
    event->req->subObjects = "<obj>a|b]]>c</obj>";
    ASSERT_NE(manager->newEventError(event, nullptr), 0u);
    auto made = responseOf<NewEventOutput>(callback(1));
    ASSERT_TRUE(made && made->res);
    EXPECT_EQ(made->res->eventID, "E1");
    ASSERT_EQ(service->disk().events().size(), 1u);
    EXPECT_EQ(service->disk().events()[0].subObjects, "<obj>a|b]]>c</obj>");

    auto list = make<GetEventsInput>();
    list->getEventsReq = std::make_shared<GetEventsReq>();
    list->getEventsReq->account = kAccount;
    ASSERT_NE(manager->getEventsError(list, nullptr), 0u);
    auto events = responseOf<GetEventsOutput>(callback(2));
    ASSERT_TRUE(events && events->getEventsRes);
    EXPECT_EQ(events->getEventsRes->count, 1);
    ASSERT_EQ(events->getEventsRes->eventList.size(), 1u);
    EXPECT_EQ(events->getEventsRes->eventList[0]->eventType, 2);

    auto undo = make<UndoEventInput>();
    undo->undoEventReq = std::make_shared<UndoEventReq>();
    undo->undoEventReq->account = kAccount;
    undo->undoEventReq->eventID = "E1";
    ASSERT_NE(manager->undoEventError(undo, nullptr), 0u);
    auto undone = callback(3);
    EXPECT_EQ(operationOf(undone)->resultCode, "0");
    EXPECT_FALSE(undone->containsKey(ND_COMPONET_KEY_RESPONSE_INFO));

    service->script("newEvent", Scripted::drop());
    auto sequence = manager->newEventError(event, nullptr);
    auto dropped = callback(4);
    EXPECT_EQ(operationOf(dropped)->resultCode, "-1");
    auto empty = responseOf<NewEventOutput>(dropped);
    ASSERT_TRUE(empty && empty->res);
    EXPECT_FALSE(empty->res->eventID);
    auto notices = noticesAfter(sequence);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["errDomain"], "NewEventAction");
    EXPECT_EQ(notices[0]["resultCode"], "-1");
}

TEST_F(NDCatalogActionsTest, SynchronisationPagesThroughTheChanges) {
    auto photo = service->disk().userCatalogOf("00019700101000000043");
    for (int i = 0; i < 3; ++i) service->disk().addContent(photo, "p" + std::to_string(i) + ".jpg", 10, 1);
    auto input = make<SyncDirFileInfoInput>();
    input->syncDirFileInfoReq = std::make_shared<SyncDirFileInfoReq>();
    input->syncDirFileInfoReq->account = kAccount;
    input->syncDirFileInfoReq->catalogIDList = {photo};
    input->syncDirFileInfoReq->depth = 1;
    input->syncDirFileInfoReq->syncFlag = 1;
    input->syncDirFileInfoReq->pageSize = "3";
    ASSERT_NE(manager->syncDirFileInfoInputError(input, nullptr), 0u);
    auto first = responseOf<SyncDirFileInfoOutput>(callback(1));
    ASSERT_TRUE(first && first->syncDirFileInfoRsp && first->syncDirFileInfoRsp->contentInfoList);
    EXPECT_EQ(first->syncDirFileInfoRsp->completed, 0);
    EXPECT_EQ(first->syncDirFileInfoRsp->contentInfoList->size(), 3u);
    input->syncDirFileInfoReq->syncToken = first->syncDirFileInfoRsp->syncToken;
    ASSERT_NE(manager->syncDirFileInfoInputError(input, nullptr), 0u);
    auto rest = responseOf<SyncDirFileInfoOutput>(callback(2))->syncDirFileInfoRsp;
    EXPECT_EQ(rest->completed, 1);
    ASSERT_EQ(rest->contentInfoList->size(), 1u);
    EXPECT_EQ((*rest->contentInfoList)[0]->contentName, "p2.jpg");
    EXPECT_EQ(rest->syncToken, service->disk().changeCounter());
}

TEST_F(NDCatalogActionsTest, TheDiskRefusesWhatTheServiceWould) {
    auto& disk = service->disk();
    struct Case {
        const char* root;
        const char* body;
        const char* code;
    } cases[] = {
        {"getDisk", "<getDisk><catalogID>C1</catalogID><MSISDN>13800000000</MSISDN></getDisk>", "200049104"},
        {"moveContentCatalog",
         "<moveContentCatalog><msisdn>13800000000</msisdn><contentInfoList length=\"2\"><ID>a</ID></contentInfoList>"
         "<catalogInfoList length=\"0\"/><newCatalogID>x</newCatalogID></moveContentCatalog>",
         "200049104"},
        {"getWholeCatalog", "<getWholeCatalog><ownerMSISDN>13900000000</ownerMSISDN></getWholeCatalog>", "200049103"},
        {"getContentInfo",
         "<getContentInfo><contentID>F404</contentID><entryShareCatalogID/><ownerMSISDN>13800000000</ownerMSISDN>"
         "</getContentInfo>",
         "204009438"},
        {"simpleSearch", "<simpleSearch><account>13800000000</account></simpleSearch>", "200049104"},
    };
    for (const auto& c : cases) {
        auto reply = disk.answer(c.root, c.body, kAccount);
        EXPECT_NE(reply.find(std::string("resultCode=\"") + c.code + "\""), std::string::npos) << c.root << ": " << reply;
        EXPECT_NE(reply.find("<desc>"), std::string::npos) << reply;
    }
}

TEST_F(NDCatalogActionsTest, ACancelledOperationCallsNobodyBack) {
    auto input = make<GetDiskInput>();
    input->msisdn = kAccount;
    input->catalogID = sandbox::CloudDiskModel::kRootPreset;
    service->script("getDisk", Scripted::silence());
    auto silent = manager->getDiskError(input, nullptr);
    ASSERT_TRUE(fxtest::waitFor([&] { return requestsOf("getDisk") == 1; }));
    manager->cancelOperation(silent);
    // The same action serves the next operation with its own record.
    auto next = manager->getDiskError(input, nullptr);
    auto reply = callback(1);
    EXPECT_EQ(operationOf(reply)->sequence, next);
    EXPECT_TRUE(fxtest::waitForOperationEnd(*manager, silent));
    EXPECT_EQ(callbacks(), 1u);
}
