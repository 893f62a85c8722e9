#include "FXSchedule/tests/FXScheduleTestSupport.h"

#include "FXSchedule/X/Center/FXNotificationCenter.h"
#include "FXSchedule/X/Center/FXOperationGroupTrigger.h"
#include "FXSchedule/X/Center/FXShareDataCenter.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Extension/FXExtensionSelectorRegistry.h"
#include "FXSchedule/X/Extension/FXFastPlatAccessor.h"
#include "FXSchedule/X/Manager/FXManagerSelectorRegistry.h"
#include "FXSchedule/X/Manager/FXOperationStator.h"
#include "FXSchedule/X/NIFAccessor/FXCancellationProcessor.h"
#include "FXSchedule/X/NIFAccessor/FXDataInspector.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"

using namespace fxtest;

namespace {

using Events = std::vector<std::string>;

// An observer that logs "name:<notification name>:<user info>" under "note:".
std::shared_ptr<FXBlockTarget> observer(Log& log, const std::string& name) {
    return FXBlockTarget::targetWithSelector("note:", [&log, name](const FXId& record) {
        auto note = std::any_cast<platform::Notification>(&record);
        log.add(name + ":" + note->name + ":" + note->userInfo().dump());
    });
}

}  // namespace

TEST(FXOperationGroupTrigger, AGroupFiresOncePerCycleWhenEveryMemberHasSucceeded) {
    FXOperationGroupTrigger trigger;
    Log log;
    auto follower =
        FXBlockTarget::targetWithSelector("groupDone:", [&](const FXId& group) { log.add(FXDescription(group)); });
    auto deaf = FXBlockTarget::targetWithSelector("other:", nullptr);
    trigger.registerOperationGroup("sync");
    trigger.addOperationToGroup("A", "sync");
    trigger.addOperationToGroup("B", "sync");
    trigger.addGroupSuccessTriggerWithIdentifierWithTargetWithSelector("sync", deaf, "groupDone:");  // skipped
    trigger.addGroupSuccessTriggerWithIdentifierWithTargetWithSelector("sync", follower, "groupDone:");
    trigger.registerOperationGroup("sync");  // keeps members and followers

    for (const char* op : {"A", "A", "B", "never added"}) trigger.operationSuccess(op);
    EXPECT_EQ(log.events(), Events{"sync"});
    trigger.operationSuccess("A");
    trigger.operationSuccess("B");
    EXPECT_EQ(log.count("sync"), 2u);

    // A cleared cycle needs every member again.
    trigger.operationSuccess("A");
    trigger.clearGroupState("sync");
    trigger.operationSuccess("B");
    EXPECT_EQ(log.count("sync"), 2u);
    trigger.clearAllState();

    // An operation moved to another group leaves the first one waiting for ever.
    trigger.registerOperationGroup("other");
    trigger.addGroupSuccessTriggerWithIdentifierWithTargetWithSelector("other", follower, "groupDone:");
    trigger.addOperationToGroup("A", "other");
    trigger.operationSuccess("B");
    trigger.operationSuccess("A");
    EXPECT_EQ(log.events(), (Events{"sync", "sync", "other"}));

    // Unregistered and empty groups do nothing.
    trigger.addOperationToGroup("C", "unregistered");
    trigger.operationSuccess("C");
    trigger.registerOperationGroup("empty");
    trigger.addGroupSuccessTriggerWithIdentifierWithTargetWithSelector("empty", follower, "groupDone:");
    EXPECT_EQ(log.count("empty"), 0u);
}

// A long test run makes the trace file grow past its size and be switched:
// what a test traced before the switch is still what it traced.
TEST(TraceTail, ReadsWhatWasTracedAcrossASwitchOfTheFile) {
    TraceTail trace;
    FXTRACE(4, kFXTraceCategoryFramework, "before the switch");
    drain(FXThreadManager::shareManager()->backgroundThread());
    FXTraceConfig::config()->switchTraceFile();
    FXTRACE(4, kFXTraceCategoryFramework, "after the switch");
    EXPECT_TRUE(trace.contains("before the switch"));
    EXPECT_TRUE(trace.contains("after the switch"));
}

TEST(FXShareDataCenter, PrivateDataIsKeptAndHandedOutAsCopies) {
    TraceTail trace;
    FXShareDataCenter center;
    auto record = FXDictionary::dictionary();
    record->setObjectForKey(FXId(std::string("13800000000")), "account");
    auto identifier = center.savePrivateData(FXWrap(record));
    EXPECT_TRUE(FXShareDataCenter::isValidPrivateDataIdentifier(identifier));
    EXPECT_EQ(identifier.size(), 7u + 36u);
    EXPECT_EQ(identifier.rfind("FXSDCP:", 0), 0u);

    auto copy = FXDictionaryOf(center.fetchPrivateDataWithIdentify(identifier));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, record);
    EXPECT_TRUE(copy->isEqual(*record));
    copy->setObjectForKey(FXId(std::string("changed")), "account");
    EXPECT_EQ(FXDescription(FXDictionaryOf(center.fetchPrivateDataWithIdentify(identifier))->objectForKey("account")),
              "13800000000");

    for (const char* bad : {"FXSDCP:", "no prefix"}) {
        EXPECT_FALSE(FXShareDataCenter::isValidPrivateDataIdentifier(bad));
        EXPECT_TRUE(FXIsNil(center.fetchPrivateDataWithIdentify(bad)));
        EXPECT_TRUE(trace.contains(FXFormat("private data id invalid, id:%@", bad)));
    }
    auto neverIssued = FXShareDataCenter::generatePrivateDataIdentifier();
    EXPECT_TRUE(FXIsNil(center.fetchPrivateDataWithIdentify(neverIssued)));
    center.deletePrivateData(neverIssued);
    EXPECT_TRUE(trace.contains("delete private data successfully, id:" + neverIssued));
    center.deletePrivateData(identifier);
    EXPECT_TRUE(FXIsNil(center.fetchPrivateDataWithIdentify(identifier)));
}

TEST(FXShareDataCenter, PublicDataChangesAreAnnouncedToObservers) {
    FXShareDataCenter center;
    Log log;
    auto saved = observer(log, "saved"), modified = observer(log, "modified"), deleted = observer(log, "deleted");
    center.addObserverSelectorName(saved, "note:", kFXSDCPublicDataSaved);
    center.addObserverSelectorName(modified, "note:", kFXSDCPublicDataModified);
    center.addObserverSelectorName(deleted, "note:", kFXSDCPublicDataDeleted);

    EXPECT_FALSE(center.modifyPublicDataWithNewData("config", FXId(std::string("x"))));
    center.deletePublicData("config");
    EXPECT_TRUE(log.events().empty());

    EXPECT_TRUE(center.savePublicDataWithIdentify(FXId(std::string("first")), "config"));
    EXPECT_FALSE(center.savePublicDataWithIdentify(FXId(std::string("second")), "config"));
    EXPECT_EQ(FXDescription(center.fetchPublicDataWithIdentify("config")), "first");
    EXPECT_TRUE(center.modifyPublicDataWithNewData("config", FXId(std::string("third"))));
    EXPECT_EQ(FXDescription(center.fetchPublicDataWithIdentify("config")), "third");
    center.deletePublicData("config");
    EXPECT_TRUE(FXIsNil(center.fetchPublicDataWithIdentify("config")));
    EXPECT_EQ(log.events(),
              (Events{R"(saved:FXSDCPDSvd:{"FXSDCNKey":"config"})", R"(modified:FXSDCPDMod:{"FXSDCNKey":"config"})",
                      R"(deleted:FXSDCPDDel:{"FXSDCNKey":"config"})"}));
}

TEST(FXNotificationCenter, ObserversAreCalledInRegistrationOrderUntilRemoved) {
    FXNotificationCenter center;
    Log log;
    auto a = observer(log, "A"), b = observer(log, "B"), c = observer(log, "C"), d = observer(log, "D");
    auto deaf = FXBlockTarget::targetWithSelector("other:", nullptr);
    center.postNotificationWithNameUserInfo("nobody listens");
    for (auto& o : {a, deaf, b, c}) center.addObserverSelectorName(o, "note:", "n");
    center.addObserverSelectorName(b, "note:", "second name");

    auto post = [&](const platform::Value& info = nullptr) {
        log.clear();
        center.postNotificationWithNameUserInfo("n", info);
        Events names;
        for (auto& e : log.events()) names.push_back(e.substr(0, 1));
        return names;
    };
    EXPECT_EQ(post(), (Events{"A", "B", "C"}));
    EXPECT_EQ(log.events().back(), "C:n:null");  // nil user information stays nil
    post({{"k", 1}});
    EXPECT_EQ(log.events().front(), R"(A:n:{"k":1})");

    center.removeObserverName(b.get(), "n");
    EXPECT_EQ(post(), (Events{"A", "C"}));
    center.removeObserverName(c.get(), "not registered");
    center.removeObserver(a.get());  // the first node goes: the ring starts at the next one
    center.addObserverSelectorName(d, "note:", "n");
    EXPECT_EQ(post(), (Events{"C", "D"}));
    center.removeObserver(b.get());  // both of its names
    log.clear();
    center.postNotificationWithNameUserInfo("second name");
    EXPECT_TRUE(log.events().empty());

    // An observer registered during a post is reached in the same walk.
    auto late = observer(log, "L");
    auto adder = FXBlockTarget::targetWithSelector(
        "note:", [&](const FXId&) { center.addObserverSelectorName(late, "note:", "grow"); });
    center.addObserverSelectorName(adder, "note:", "grow");
    center.postNotificationWithNameUserInfo("grow");
    EXPECT_EQ(log.count("L:grow:null"), 1u);

    // An observer that went away without removing itself is skipped.
    {
        auto gone = observer(log, "G");
        center.addObserverSelectorName(gone, "note:", "n");
    }
    EXPECT_EQ(post(), (Events{"C", "D"}));
}

TEST(FXCancellationProcessor, NumbersRunningOperations) {
    FXCancellationProcessor registry;
    EXPECT_TRUE(registry.currentEffectiveOperationSequence().empty());
    auto first = registry.operationBegin();
    auto second = registry.operationBegin();
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    registry.operationOver(first);
    EXPECT_FALSE(registry.operationEffective(first));
    EXPECT_TRUE(registry.operationEffective(second));
    EXPECT_FALSE(registry.operationEffective(0));
    EXPECT_TRUE(registry.operationEffective(FXInvalidSequence));
    registry.operationOver(0);
    registry.operationOver(FXInvalidSequence);
    EXPECT_TRUE(registry.operationEffective(FXInvalidSequence));

    registry.setOperationAdditionalInfoWithSequence(FXId(10001L), 99);  // never issued
    EXPECT_TRUE(FXIsNil(registry.getOperationAdditionalInfo(99)));
    registry.setOperationAdditionalInfoWithSequence(FXId(10001L), second);
    EXPECT_EQ(FXDescription(registry.getOperationAdditionalInfo(second)), "10001");
    auto running = registry.currentEffectiveOperationSequence();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(FXCancellationProcessor::sequenceFromNumber(running[0]), second);
    EXPECT_EQ(FXCancellationProcessor::sequenceFromNumber(FXCancellationProcessor::numberFromSequence(4294967294u)),
              4294967294u);

    registry.setNextSequenceAfter(4294967293u);
    EXPECT_EQ(registry.operationBegin(), 4294967294u);
    EXPECT_EQ(registry.operationBegin(), 1u);
}

// Logs what it hears as "key=value" and "finished <sequence>".
class Watcher : public FXDataObserver {
public:
    explicit Watcher(Log& log) : log_(log) {}
    void dataEvaluedWithKey(const FXId& value, const std::string& key) override {
        log_.add(key + "=" + FXDescription(value));
    }
    void operationFinishedWithSequence(const FXId& sequence) override {
        log_.add("finished " + std::to_string(FXCancellationProcessor::sequenceFromNumber(sequence)));
    }

private:
    Log& log_;
};

TEST(FXDataInspector, RelaysValuesAndTheEndToAnObserverThatWantsThem) {
    Log log;
    auto watcher = std::make_shared<Watcher>(log);
    auto inspector = FXDataInspector::inspector();
    inspector->dataValueForKey(FXId(1), "nobody");  // no observer yet
    inspector->setObserver(watcher);
    inspector->dataValueForKey(FXId(std::string("42%")), "progress");
    inspector->operationFinished(5);
    FXDataInspector::triggerOperationFinishedWithObserver(6, nullptr);
    // An observer that wants neither hears nothing, and nothing fails.
    auto deaf = FXDataInspector::inspector();
    deaf->setObserver(std::make_shared<FXDataObserver>());
    deaf->dataValueForKey(FXId(2), "unheard");
    deaf->operationFinished(7);
    EXPECT_EQ(log.events(), (Events{"progress=42%", "finished 5"}));

    // Through a manager: a running operation reports its end, a gone one at once.
    auto manager = TestManager::solo();
    auto session = manager->session({StepAction<1>::item()});
    manager->enableInspectorWithSequenceWithObserver(session->mainOpSequence(), watcher);
    session->inspectDataWithKey(FXId(std::string("half")), "step");
    manager->runActionsWithSession(session);
    ASSERT_TRUE(waitFor([&] { return log.has("finished 1"); }));
    manager->enableInspectorWithSequenceWithObserver(77, watcher);
    EXPECT_EQ(log.events(), (Events{"progress=42%", "finished 5", "step=half", "finished 1", "finished 77"}));
}

TEST(FXOperationStator, CopiesAreSnapshotsAndClearingKeepsOrDropsEntries) {
    FXOperationStator stator;
    EXPECT_EQ(stator.statInfoCopyWithIdentifier(std::nullopt), nullptr);
    EXPECT_EQ(stator.statInfoCopyWithIdentifier(std::string("")), nullptr);
    EXPECT_EQ(stator.statInfoCopyWithIdentifier(std::string("never")), nullptr);
    stator.addOperationCount(std::string(""));
    stator.addOperationCount(std::string("op"));
    auto snapshot = stator.statInfoCopyWithIdentifier(std::string("op"));
    stator.addOperationCount(std::string("op"));
    EXPECT_EQ(snapshot->operationExecuteCount(), 1);
    EXPECT_EQ(stator.statInfoCopyWithIdentifier(std::string("op"))->operationExecuteCount(), 2);
    stator.clearStatInfoWithIdentifier("op");
    EXPECT_EQ(stator.statInfoCopyWithIdentifier(std::string("op"))->operationLastExecuteResult(),
              FXOperationResultNone);
    stator.clearAllStatInfo();
    EXPECT_EQ(stator.statInfoCopyWithIdentifier(std::string("op")), nullptr);
}

namespace {

class FakeComponent : public FXFastExecuteCommandPattern {
public:
    Log subscriptions;
    std::shared_ptr<FXObject> dispatcher;
    FXSelector dispatcherSelector;

    std::int64_t executeCommandCmdidXmlStringInXmlStringOut(const std::string&, std::int64_t cmdId, const FXId&,
                                                            const FXId& out) override {
        if (auto text = FXCast<std::shared_ptr<std::string>>(out)) **text = "<ok/>";
        return cmdId == 1 ? 0 : 5;
    }
    void subNotifyNtfidNotificationObserverSelector(const std::string& comId, std::int64_t ntfId,
                                                    const std::shared_ptr<FXObject>& observer,
                                                    const FXSelector& selector) override {
        subscriptions.add(comId + "/" + std::to_string(ntfId));
        dispatcher = observer;
        dispatcherSelector = selector;
    }
    void publish(const std::string& comId, std::int64_t ntfId) {
        dispatcher->performSelectorWithObjects(
            dispatcherSelector,
            {FXId(platform::Notification{"fast", nullptr, {{"comId", comId}, {"ntfId", ntfId}}, {}})});
    }
};

}  // namespace

TEST(FXFastPlatAccessor, NeedsAComponentAndDispatchesItsNotificationsOnItsOwnThread) {
    auto accessor = FXFastPlatAccessor::create();
    EXPECT_EQ(misuseReason([&] { accessor->executeCommandCmdidInXmlStringOutXmlString("c", 1, FXId{}, FXId{}); }),
              "fastDelegate NOT set correctly!");
    auto component = std::make_shared<FakeComponent>();
    accessor->setFastDelegate(component);
    EXPECT_TRUE(accessor->isDelegateReady());

    auto out = std::make_shared<std::string>();
    EXPECT_TRUE(
        accessor->executeCommandWithComIdCmdidInXmlStringOutXmlString("c", 1, FXId(std::string("<in/>")), FXId(out)));
    EXPECT_EQ(*out, "<ok/>");
    EXPECT_FALSE(accessor->executeCommandCmdidInXmlStringOutXmlString("c", 2, FXId{}, FXId{}));

    Log log;
    std::vector<std::shared_ptr<FXThread>> threads;
    std::mutex threadsLock;
    auto follower = [&](const std::string& name) {
        return FXBlockTarget::targetWithSelector("fast:", [&, name](const FXId&) {
            std::lock_guard lock(threadsLock);
            threads.push_back(FXThread::current());
            log.add(name);
        });
    };
    auto first = follower("first"), second = follower("second");
    accessor->subNotifyNtfidObserverSelector("c", 7, first, "fast:");
    accessor->subNotifyWithComIdNtfidObserverSelector("c", 7, second, "fast:");
    EXPECT_EQ(component->subscriptions.events(), Events{"c/7"});

    component->publish("c", 8);  // nobody follows it
    component->publish("c", 7);
    ASSERT_TRUE(waitFor([&] { return log.count("second") == 1; }));
    drain(accessor->fastSpecialedThread());
    EXPECT_EQ(log.events(), (Events{"first", "second"}));
    std::lock_guard lock(threadsLock);
    for (auto& thread : threads) EXPECT_EQ(thread, accessor->fastSpecialedThread());
}

TEST(FXDictionary, KeysInAnyOrderReadBackInKeyOrderAndCompareByContent) {
    auto a = FXDictionary::dictionary();
    for (const char* key : {"m", "b", "z", "a", "q"}) a->setObjectForKey(std::string(key) + "1", key);
    a->setObjectForKey(std::string("b2"), "b");  // replaced, not added
    a->setObjectForKey(FXId{}, "q");             // nil removes
    a->removeObjectForKey("absent");
    EXPECT_EQ(a->allKeys(), (std::vector<std::string>{"a", "b", "m", "z"}));
    EXPECT_EQ(*a->objectForKeyAs<std::string>("b"), "b2");
    EXPECT_TRUE(FXIsNil(a->objectRefForKey("q")));
    EXPECT_FALSE(a->containsKey("q"));

    auto b = FXDictionary::dictionary();
    for (const char* key : {"z", "m", "a"}) b->setObjectForKey(std::string(key) + "1", key);
    b->setObjectForKey(std::string("b2"), "b");
    EXPECT_TRUE(a->isEqual(*b));
    b->setObjectForKey(std::string("other"), "m");
    EXPECT_FALSE(a->isEqual(*b));
    EXPECT_TRUE(a->mutableCopy()->isEqual(*a));
}

// The names the framework hands out for its own members, and what answers them.
TEST(FXScheduleSelectors, EveryNameTheFrameworkHandsOutAnswersItsMember) {
    auto manager = TestManager::solo();
    EXPECT_EQ(fxSelector<&FXManagerBase::operationGroupExecuteSuccess>(), "operationGroupExecuteSuccess:");
    EXPECT_EQ(manager->argumentsCountForSelector("operationGroupExecuteSuccess:"), 1);
    manager->performSelectorWithObjects("operationGroupExecuteSuccess:", {FXId(std::string("g"))});
    EXPECT_TRUE(manager->hooks.has("group g"));
    auto accessor = FXFastPlatAccessor::create();
    EXPECT_EQ(fxSelector<&FXFastPlatAccessor::ntfDispatcher>(), "ntfDispatcher:");
    EXPECT_EQ(accessor->argumentsCountForSelector("ntfDispatcher:"), 1);
}
