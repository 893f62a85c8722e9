#include "FXSchedule/tests/FXScheduleTestSupport.h"

#include "FXSchedule/X/Center/FXManagerCenter.h"
#include "FXSchedule/X/Manager/FXCallbackContext.h"
#include "FXSchedule/X/Manager/FXCallbackContextManager.h"
#include "FXSchedule/X/Manager/FXCallbackSynchronizer.h"
#include "platform/testing/TestSupport.h"

using namespace fxtest;

TEST(FXCallbackContextManager, KeepsWantedTargetSequencePairsByAddress) {
    TraceTail trace;
    auto registry = FXCallbackContextManager::create();
    auto a = FXBlockTarget::targetWithSelector("x:", nullptr);
    auto b = FXBlockTarget::targetWithSelector("x:", nullptr);
    registry->registerCallbackWithTargetWithSequence(a.get(), 1);
    registry->registerCallbackWithTargetWithSequence(a.get(), 2);
    registry->registerCallbackWithTargetWithSequence(b.get(), 0);  // never registered
    registry->registerCallbackWithTargetWithSequence(nullptr, 3);
    EXPECT_TRUE(registry->isValidCallbackWithTargetWithSequence(a.get(), 2));
    EXPECT_FALSE(registry->isValidCallbackWithTargetWithSequence(b.get(), 0));
    EXPECT_FALSE(registry->isValidCallbackWithTargetWithSequence(nullptr, 3));
    EXPECT_EQ(registry->operationSequencesWithTarget(a.get())->size(), 2u);
    EXPECT_EQ(registry->operationSequencesWithTarget(b.get()), std::nullopt);

    registry->clearCallbackWithTargetWithSequence(a.get(), 1);
    EXPECT_FALSE(registry->isValidCallbackWithTargetWithSequence(a.get(), 1));
    EXPECT_TRUE(registry->isValidCallbackWithTargetWithSequence(a.get(), 2));
    registry->clearCallbackWithTargetWithSequence(a.get(), 2);  // the emptied set goes with its key
    EXPECT_EQ(registry->operationSequencesWithTarget(a.get()), std::nullopt);

    registry->clearCallbackWithTarget(nullptr);
    EXPECT_EQ(registry->operationSequencesWithTarget(nullptr), std::nullopt);
    EXPECT_TRUE(trace.contains("The target to clear is NIL!"));
    EXPECT_TRUE(trace.contains("The target to fetch sequences is NIL!"));
}

TEST(FXCallbackContext, ANewTargetTakesOverTheRegistrationAndSequenceZeroNeverCallsBack) {
    auto registry = FXCallbackContextManager::create();
    Receiver first, second;
    auto context = registry->requestCallbackContextWithSequence(7);
    context->setCallbackSelector("didFinish:");
    context->setCallbackTarget(first.target);
    context->setCallbackTarget(second.target);
    EXPECT_FALSE(registry->isValidCallbackWithTargetWithSequence(first.target.get(), 7));
    EXPECT_TRUE(registry->isValidCallbackWithTargetWithSequence(second.target.get(), 7));
    context->performCallback(FXId(std::string("hello")));
    EXPECT_TRUE(first.received.events().empty());
    EXPECT_EQ(second.received.events(), std::vector<std::string>{"hello"});

    auto unbound = registry->requestCallbackContextWithSequence(0);
    unbound->setCallbackSelector("didFinish:");
    unbound->setCallbackTarget(first.target);
    EXPECT_FALSE(unbound->checkBeforePerformCallback());
    EXPECT_EQ(unbound->callbackTarget(), nullptr);

    auto wrong = registry->requestCallbackContext();
    wrong->setCallbackSelector("missing:");
    wrong->setCallbackTarget(first.target);
    EXPECT_EQ(misuseReason([&] {
                  wrong->performCallback(FXId{});
              }).rfind("callback target or selector NOT exactly set! target:", 0),
              0u);
}

TEST(FXCallbackContext, ATargetThatIsGoneOrClearedIsNeverCalledWhileTheOperationFinishes) {
    TraceTail trace;
    auto manager = TestManager::solo();
    Log finals;
    auto finalTarget =
        FXBlockTarget::targetWithMethods({{"finalLogic:", 1, [&finals](std::vector<FXId>&) { finals.add("final"); }}});
    // The target by reference: a converted temporary would keep it alive.
    auto run = [&](const std::shared_ptr<FXBlockTarget>& target, const std::function<void(std::uint32_t)>& meanwhile) {
        auto session = manager->session({StepAction<1>::item()});
        session->behaviours[StepAction<1>::defaultInstance().get()] = [](auto&, FXGeneralActionBase&) {};
        session->setCallbackTarget(target);
        session->setCallbackSelector("didFinish:");
        session->addFinalLogicWithTarget("finalLogic:", finalTarget);
        auto sequence = manager->runActionsWithSession(session);
        EXPECT_TRUE(waitFor([&] { return session->runningState() == FXRunningStateRunning; }));
        meanwhile(sequence);
        replyLater(manager, session->stepThread(), sequence, true);
        return sequence;
    };

    // Gone: the screen went away without clearing its callbacks.
    auto gone = std::make_unique<Receiver>();
    auto goneAddress = gone->target.get();
    run(gone->target, [&](std::uint32_t) { gone.reset(); });
    ASSERT_TRUE(waitFor([&] { return finals.count("final") == 1; }));
    EXPECT_TRUE(trace.contains(
        FXFormat("Callback target has gone, no callback later, target:%p", static_cast<const void*>(goneAddress))));

    // Cleared: the operation completes, the target hears nothing.
    Receiver cleared;
    auto sequence =
        run(cleared.target, [&](std::uint32_t) { manager->clearAllCallbackRelatedToTarget(cleared.target.get()); });
    ASSERT_TRUE(waitFor([&] { return finals.count("final") == 2; }));
    EXPECT_TRUE(cleared.received.events().empty());
    EXPECT_TRUE(trace.contains(FXFormat("Callback target has been cleared, no callback later, target:%p, sequence:%d",
                                        static_cast<const void*>(cleared.target.get()), sequence)));

    // One operation only.
    Receiver one;
    run(one.target, [&](std::uint32_t seq) { manager->clearCallbackWithSequence(seq); });
    ASSERT_TRUE(waitFor([&] { return finals.count("final") == 3; }));
    EXPECT_TRUE(one.received.events().empty());
    manager->clearCallbackWithSequence(0);
    EXPECT_TRUE(trace.contains("The sequence to clear is INVALID!"));
}

TEST(FXCallbackContext, CancellingByTargetReachesEveryManagerAndSilencesTheTarget) {
    // The managers must join a centre that has seen no event yet: the test runs in a process of its own.
    if (!platform::testing::inAProcessOfItsOwn()) return;
    ASSERT_FALSE(FXManagerCenter::defaultCenter()->isManagerOrderFixed());
    std::vector<std::shared_ptr<TestManager>> managers{std::make_shared<TestManager>("a"),
                                                       std::make_shared<TestManager>("b")};
    Receiver screen;
    Log finals;
    auto finalTarget = FXBlockTarget::targetWithMethods({{"finalLogic:", 1, [&finals](std::vector<FXId>& args) {
                                                              auto s = FXCast<FXSessionBase>(args[0]);
                                                              finals.add(FXDescription(s->cancelContext()));
                                                          }}});
    std::vector<std::shared_ptr<TestSession>> sessions;
    for (auto& manager : managers) {
        manager->registerToManagerCenter();
        auto session = manager->session({StepAction<1>::item()});
        session->behaviours[StepAction<1>::defaultInstance().get()] = [](auto&, FXGeneralActionBase&) {};
        session->setCallbackTarget(screen.target);
        session->setCallbackSelector("didFinish:");
        session->addFinalLogicWithTarget("finalLogic:", finalTarget);
        manager->runActionsWithSession(session);
        sessions.push_back(session);
    }
    ASSERT_TRUE(waitFor([&] {
        return sessions[0]->runningState() == FXRunningStateRunning &&
               sessions[1]->runningState() == FXRunningStateRunning;
    }));
    managers[0]->cancelAllOperationRelatedToCallbackTargetWithContext(screen.target.get(), FXId(std::string("closed")));
    ASSERT_TRUE(waitFor([&] { return finals.count("closed") == 2; }));
    EXPECT_TRUE(screen.received.events().empty());
}

TEST(FXCallbackSynchronizer, RunsOneIdentifiersWorkInOrderOnOneThread) {
    auto synchronizer = FXCallbackSynchronizer::synchronizerWithDispatchMode(0);
    Log log;
    std::shared_ptr<FXThread> first, second;
    synchronizer->executeWithIdentifier(
        [&] {
            first = FXThread::current();
            log.add("a");
        },
        "disk");
    synchronizer->executeWithIdentifier(
        [&] {
            second = FXThread::current();
            log.add("b");
        },
        "disk");
    synchronizer->executeWithIdentifier([&] { log.add("never"); }, "");
    ASSERT_TRUE(waitFor([&] { return log.count("b") == 1; }));
    EXPECT_EQ(log.events(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(first, second);
    EXPECT_EQ(synchronizer->fetchBindingThreadIsInsertWhenNotExisted("disk", false), first);

    Receiver receiver;
    synchronizer->synchronizeCallbackWithTargetWithIdentifierWithObject("didFinish:", receiver.target, "unbound",
                                                                        FXId(std::string("runs anyway")));
    auto dropping = FXCallbackSynchronizer::synchronizerWithDispatchMode(1);
    dropping->synchronizeCallbackWithTargetWithIdentifierWithObject("didFinish:", receiver.target, "unbound",
                                                                    FXId(std::string("dropped")));
    ASSERT_TRUE(waitFor([&] { return receiver.received.has("runs anyway"); }));
    for (auto& thread : FXThreadManager::shareManager()->threadsInSlots()) drain(thread);
    EXPECT_FALSE(receiver.received.has("dropped"));
}
