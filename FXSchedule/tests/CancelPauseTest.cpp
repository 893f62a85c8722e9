/*
 * Checks how cancelling, pausing, resuming and signing out act on a running operation, by
 * comparing recorded events with exact expected lists. The fixture starts two steps, the first of
 * which normally reports nothing, so a test can act while the operation waits and then send the
 * reply itself on the step's thread. Evidence is split over two logs: the session's log holds step
 * starts and resumes, the fixture's log holds done and final logic. Results may arrive after the
 * triggering call has returned, so tests poll with waitFor before they compare.
 */
#include "FXSchedule/tests/FXScheduleTestSupport.h"

#include "FXSchedule/X/Center/FXManagerCenter.h"

using namespace fxtest;

namespace {

using Events = std::vector<std::string>;

// An operation of steps 1 and 2 whose first step waits for a reply the test sends.
class OperationTest : public ::testing::Test {
protected:
    std::shared_ptr<TestManager> manager = TestManager::solo();
    Log log;
    Receiver receiver;
    std::shared_ptr<FXBlockTarget> finalTarget;
    std::atomic<int> finals{0};
    std::shared_ptr<TestSession> session;
    // Set by start() when the run call returns. Until then it is 0, which getOperationRunningState
    // reports as an invalid sequence.
    std::uint32_t sequence = 0;

    void SetUp() override {
        finalTarget = FXBlockTarget::targetWithMethods(
            {{"finalLogic:", 1, [this](std::vector<FXId>& args) {
                  auto s = FXCast<FXSessionBase>(args[0]);
                  // A cancel without a context describes as "(null)", so plain cancelOperation
                  // gives "final canceled (null)" and a context of "user left" gives "final
                  // canceled user left".
                  log.add(s->isCanceled() ? "final canceled " + FXDescription(s->cancelContext()) : "final");
                  // Raised after the log entry is added, so a test that waitFinal wakes already
                  // finds the final line in the log.
                  ++finals;
              }}});
    }

    void start(StepBehaviour first = waitForReply) {
        session = manager->session({StepAction<1>::item(), StepAction<2>::item()});
        session->setCallbackTarget(receiver.target);
        session->setCallbackSelector("didFinish:");
        session->addDoneLogicForAction([this](auto&, auto&) { log.add("done 1"); }, StepAction<1>::defaultInstance());
        session->addDoneLogicForAction([this](auto&, auto&) { log.add("done 2"); }, StepAction<2>::defaultInstance());
        session->addFinalLogicWithTarget("finalLogic:", finalTarget);
        // Must be set before the run, because the step looks itself up here when it starts. Step 2
        // gets no entry and so succeeds at once.
        session->behaviours[StepAction<1>::defaultInstance().get()] = std::move(first);
        sequence = manager->runActionsWithSession(session);
        // "start1" is logged before the behaviour runs, so the log alone does not show that the
        // step has let go of the session. The state check waits for that too.
        ASSERT_TRUE(
            waitFor([this] { return session->log.has("start1") && session->runningState() != FXRunningStateUsing; }));
    }

    // Reports neither success, failure nor pause, which leaves the operation in flight on step 1.
    static void waitForReply(const std::shared_ptr<TestSession>&, FXGeneralActionBase&) {}

    // Only posts to the step's thread and returns; the result shows up later in the logs. If the
    // sequence no longer gives a session, "reply dropped" is logged instead.
    void reply(bool success = true) { replyLater(manager, session->stepThread(), sequence, success, &log); }
    bool waitFinal() {
        return waitFor([this] { return finals.load() > 0; });
    }
};

}  // namespace

TEST_F(OperationTest, ACancelWhileWaitingRemovesTheOperationAndItsFinalLogicSeesTheContext) {
    start();
    EXPECT_EQ(manager->getOperationRunningState(sequence), FXOperationRunning);
    manager->cancelOperationWithContext(sequence, FXId(std::string("user left")));
    // Read without a wait: the sequence must be gone as soon as the cancel returns, even if the
    // final logic runs later.
    EXPECT_EQ(manager->getOperationRunningState(sequence), FXOperationNotFound);
    EXPECT_FALSE(manager->isOperationStillRunning(sequence));
    ASSERT_TRUE(waitFinal());
    EXPECT_EQ(session->disabled.load(), 1);

    reply();  // the late reply finds nothing
    ASSERT_TRUE(waitFor([this] { return log.has("reply dropped"); }));
    // Cancelling a sequence that is already gone must add nothing. The drain then flushes the
    // step's thread, so a stray event would show in the exact comparison below.
    manager->cancelOperation(sequence);
    drain(session->stepThread());
    EXPECT_EQ(log.events(), (Events{"final canceled user left", "reply dropped"}));
    EXPECT_TRUE(receiver.received.events().empty());
    EXPECT_EQ(session->cleaned.load(), 1);
}

TEST_F(OperationTest, ClearingTheFinalLogicWithTheCancelRunsNone) {
    start();
    manager->clearFinalLogicAndCancelOperation(sequence);
    // No final logic will come to wait for, so the session's cleanup marks the end, and only then
    // does a count of 0 mean anything.
    ASSERT_TRUE(waitFor([this] { return session->cleaned.load() == 1; }));
    EXPECT_EQ(finals.load(), 0);
}

TEST_F(OperationTest, ACancelWhileTheReplyHoldsTheSessionStillRunsThatDoneLogicButNoFurtherStep) {
    TraceTail trace;
    start();
    auto thread = session->stepThread();
    // Does by hand what reply() does, with a cancel placed between taking the session and
    // reporting success.
    thread->post([this] {
        auto held = manager->usingOperationSession(sequence);
        manager->cancelOperation(sequence);
        EXPECT_EQ(held->runningState(), FXRunningStateCanceled);
        held->performCallback(FXId(std::string("after cancel")));  // the cancel withdrew it
        manager->actionExecuteSuccess(held);
        manager->endUsingOperationSession(held);
    });
    ASSERT_TRUE(waitFinal());
    EXPECT_EQ(log.events(), (Events{"done 1", "final canceled (null)"}));
    // Step 1's success is still accepted and gives "done 1", but the missing "start2" shows that
    // the cancel stops the chain there.
    EXPECT_EQ(session->log.events(), Events{"start1"});
    EXPECT_TRUE(receiver.received.events().empty());
    EXPECT_TRUE(trace.contains(FXFormat("operation canceled, sequence[%d], source[test:]", sequence)));
}

TEST_F(OperationTest, APauseBetweenStepsHoldsTheNextStepUntilResumed) {
    start();
    // Step 1 is still waiting, so the pause is only a request until that step reports.
    manager->pauseOperation(sequence);
    manager->pauseOperation(sequence);  // already asked
    reply();
    // Waits for the manager's answer and the session's own state together, so that neither is read
    // before the pause has been taken.
    ASSERT_TRUE(waitFor([this] {
        return manager->getOperationRunningState(sequence) == FXOperationPaused &&
               session->runningState() == FXRunningStatePaused;
    }));
    EXPECT_EQ(log.events(), Events{"done 1"});
    EXPECT_EQ(session->log.events(), Events{"start1"});

    manager->resumeOperation(sequence);
    ASSERT_TRUE(waitFinal());
    EXPECT_EQ(log.events(), (Events{"done 1", "done 2", "final"}));
    // There is no "resume1": a pause taken between steps goes straight on to step 2, while one
    // taken inside a step logs a resume and starts that step again.
    EXPECT_EQ(session->log.events(), (Events{"start1", "start2"}));
}

TEST_F(OperationTest, AResumeBeforeThePauseIsTakenIsAnEasyResume) {
    // Built before the traced calls, since it reads only what is written after its construction.
    TraceTail trace;
    start();
    manager->resumeOperation(sequence);
    EXPECT_TRUE(trace.contains(FXFormat("operation NOT be paused. sequence[%d], source[test:]", sequence)));
    manager->pauseOperation(sequence);
    // The pause is still pending because step 1 has not reported, so this resume just withdraws it
    // and the later reply runs through both steps.
    manager->resumeOperation(sequence);
    EXPECT_TRUE(trace.contains(FXFormat("operation easy resumed. sequence[%d], source[test:]", sequence)));
    reply();
    ASSERT_TRUE(waitFinal());
    EXPECT_EQ(log.events(), (Events{"done 1", "done 2", "final"}));
}

TEST_F(OperationTest, APauseInsideAStepResumesByStartingTheStepAgain) {
    // Shared by every copy of the behaviour, so the count survives from one start to the next: 1
    // pauses, 2 succeeds.
    auto starts = std::make_shared<std::atomic<int>>(0);
    start([starts](const std::shared_ptr<TestSession>& s, FXGeneralActionBase&) {
        auto m = s->hostManager();
        if (++*starts == 1) {
            m->actionExecutePause(s);
            return;
        }
        m->actionExecuteSuccess(s);
    });
    ASSERT_TRUE(waitFor([this] { return session->runningState() == FXRunningStatePaused; }));
    EXPECT_EQ(manager->getOperationRunningState(sequence), FXOperationPaused);
    manager->resumeOperation(sequence);
    ASSERT_TRUE(waitFinal());
    EXPECT_EQ(session->log.events(), (Events{"start1", "resume1", "start1", "start2"}));
    // "done 1" appears once, because the first start paused without reporting success.
    EXPECT_EQ(log.events(), (Events{"done 1", "done 2", "final"}));
}

// The pausing step's own code (or its callback on the same thread) resumes at
// once: the resume must not be lost while the step still holds the session.
TEST_F(OperationTest, AResumeWhileThePausingHolderStillHoldsTheSessionRunsWhenTheHolderLetsGo) {
    auto starts = std::make_shared<std::atomic<int>>(0);
    start([starts](const std::shared_ptr<TestSession>& s, FXGeneralActionBase&) {
        auto m = s->hostManager();
        if (++*starts == 1) {
            m->actionExecutePause(s);
            // Takes the sequence from the session, since the fixture's field is filled only after
            // the run call returns, which may be later than this.
            m->resumeOperation(s->mainOpSequence());
            return;
        }
        m->actionExecuteSuccess(s);
    });
    // A lost resume would leave the operation paused, and this wait would time out.
    ASSERT_TRUE(waitFinal());
    EXPECT_EQ(session->log.events(), (Events{"start1", "resume1", "start1", "start2"}));
    EXPECT_EQ(manager->getOperationRunningState(sequence), FXOperationNotFound);
}

TEST_F(OperationTest, APauseCallOutsideAStepIsRefused) {
    TraceTail trace;
    start();
    session->stepThread()->postAndWait([this] {
        auto held = manager->usingOperationSession(sequence);
        // Makes the held session look as if no step were executing; the pause is then refused and
        // the state stays at Using.
        held->setExecutingPosition(FXExecutingPositionNone);
        manager->actionExecutePause(held);
        EXPECT_EQ(held->runningState(), FXRunningStateUsing);
        manager->endUsingOperationSession(held);
    });
    EXPECT_TRUE(trace.contains("This method can only be used in action!"));
    // Step 1 never reported, so the operation has to be ended here, before the fixture members its
    // callbacks use are destroyed.
    manager->cancelOperation(sequence);
    ASSERT_TRUE(waitFinal());
}

TEST(FXOperationRunningState, SequencesThatNameNoRunningOperation) {
    auto manager = TestManager::solo();
    auto created = manager->session({StepAction<1>::item()});
    // If the created session had sequence 7, then 7 is "not started" because it was never run, and
    // 8 is "not found" because it names nothing.
    struct Case {
        std::uint32_t sequence;
        std::int32_t state;
    } cases[] = {{0, FXOperationInvalidSequence},
                 {FXInvalidSequence, FXOperationInvalidSequence},
                 {created->mainOpSequence(), FXOperationNotStarted},
                 {created->mainOpSequence() + 1, FXOperationNotFound}};
    for (const auto& c : cases) EXPECT_EQ(manager->getOperationRunningState(c.sequence), c.state) << c.sequence;

    // A cancel before the run keeps the session, which then runs without callbacks.
    Receiver receiver;
    created->setCallbackTarget(receiver.target);
    created->setCallbackSelector("didFinish:");
    manager->cancelOperationWithContext(created->mainOpSequence(), FXId(std::string("early")));
    EXPECT_EQ(manager->getOperationRunningState(created->mainOpSequence()), FXOperationNotStarted);
    EXPECT_EQ(created->disabled.load(), 1);
    manager->runActionsWithSession(created);
    ASSERT_TRUE(waitFor([&] { return created->cleaned.load() == 1; }));
    // Step 1 has no behaviour entry and would call back with "result1" when started, so an empty
    // list shows that the cancel withheld the callback.
    EXPECT_TRUE(receiver.received.events().empty());
}

TEST(FXSignOut, CancelsTheOperationsAliveWhenItBeganAndClearsTheStatistics) {
    auto center = FXManagerCenter::create();
    auto manager = TestManager::solo("signing out");
    center->registerManagerWithPriority(manager, 5);
    Log log;
    auto finalTarget = FXBlockTarget::targetWithMethods(
        {{"finalLogic:", 1, [&log](std::vector<FXId>& args) {
              auto s = FXCast<FXSessionBase>(args[0]);
              // Writes the sequence and a canceled flag, so "final 12 1" means that operation 12
              // ended by a cancel.
              log.add(FXFormat("final %d %d", s->mainOpSequence(), s->isCanceled() ? 1 : 0));
          }}});
    // Starts an operation that stays on its only step until cancelled. The wait uses EXPECT
    // because ASSERT cannot be used in a lambda that returns a value.
    auto waiting = [&] {
        auto session = manager->session({StepAction<1>::item()});
        session->behaviours[StepAction<1>::defaultInstance().get()] = [](auto&, FXGeneralActionBase&) {};
        session->addFinalLogicWithTarget("finalLogic:", finalTarget);
        session->setOperationIdentifier(std::string("op"));
        auto sequence = manager->runActionsWithSession(session);
        EXPECT_TRUE(waitFor([&] { return session->runningState() == FXRunningStateRunning; }));
        return std::make_pair(session, sequence);
    };
    const auto firstRun = waiting();
    const auto first = firstRun.second;
    center->triggerApplicationWillLogoutTask();
    // Started between the two logout calls, so it is not among the operations the logout cancels.
    const auto secondRun = waiting();
    const auto second = secondRun.second;
    center->triggerApplicationDidLogoutTask();
    ASSERT_TRUE(waitFor([&] { return log.count(FXFormat("final %d 1", first)) == 1; }));
    EXPECT_TRUE(manager->isOperationStillRunning(second));
    EXPECT_EQ(manager->runningOperations(), (std::vector<std::uint32_t>{second}));
    // The set of operations to cancel is dropped once the logout has used it.
    EXPECT_EQ(manager->needCanceledOperationsWhenLogout(), std::nullopt);
    EXPECT_EQ(manager->fetchOperationStatWithIdentifier(std::string("op")), nullptr);
    EXPECT_EQ(manager->hooks.events(), (Events{"willLogout", "clearResource", "didLogout"}));
    // The final logic holds a reference to the local log, so the second operation must finish
    // before the test returns.
    manager->cancelOperation(second);
    ASSERT_TRUE(waitFor([&] { return log.count(FXFormat("final %d 1", second)) == 1; }));
}
