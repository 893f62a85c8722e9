/*
 * Runs operations made of small scripted steps and checks their order of starts, callbacks, done
 * logic and final logic, along with steering, misuse errors and statistics. A test builds a
 * session from action items, attaches a callback target and logic blocks, and passes it to
 * runActionsWithSession, which returns the sequence number that names the operation. Steps run on
 * a framework thread, so a test either waits for the flag set by the final logic or starts the
 * session on its own worker thread, where a synchronous chain is over when the call returns. A
 * scripted behaviour replaces what a step does by default and has to report success or failure
 * itself, since the chain stands still until it does.
 */
#include "FXSchedule/tests/FXScheduleTestSupport.h"

#include "FXSchedule/X/Center/FXManagerCenter.h"
#include "FXSchedule/X/Manager/FXOperationStator.h"

using namespace fxtest;

namespace {

// One operation of a solo manager with everything it does written to one log:
// callbacks ("cb ..."), done logic ("done N" or "done N err D/C") and the final
// logic ("final" or "final canceled").
class ChainTest : public ::testing::Test {
protected:
    // A solo manager may run operations without being registered with a centre; an ordinary one is
    // refused.
    std::shared_ptr<TestManager> manager = TestManager::solo();
    Log log;
    std::shared_ptr<FXBlockTarget> target;
    std::shared_ptr<FXBlockTarget> finalTarget;
    // Set on the thread that runs the final logic and polled from the test thread, hence atomic.
    std::atomic<bool> finished{false};
    std::shared_ptr<FXThread> callbackThread;
    std::mutex threadLock;

    void SetUp() override {
        target = FXBlockTarget::targetWithSelector("didFinish:", [this](const FXId& object) {
            {
                // The lock covers only the thread pointer and is released before the log entry is
                // written.
                std::lock_guard lock(threadLock);
                callbackThread = FXThread::current();
            }
            log.add("cb " + FXDescription(object));
        });
        // The table entry gives the selector, its argument count and the function. The single
        // argument is the session, which has to be cast back from a general object.
        finalTarget =
            FXBlockTarget::targetWithMethods({{"finalLogic:", 1, [this](std::vector<FXId>& args) {
                                                   auto session = FXCast<FXSessionBase>(args[0]);
                                                   log.add(session->isCanceled() ? "final canceled" : "final");
                                                   // This comes after the log entry, so a test that
                                                   // sees the flag also finds the final entry in the
                                                   // log.
                                                   finished = true;
                                               }}});
    }

    // prepare<1, 2>() expands to a session with the items of actions 1 and 2, then adds done logic
    // for each in that order. The items must come first, because done logic for an action that is
    // not in the session raises an error.
    template <int... N>
    std::shared_ptr<TestSession> prepare() {
        auto session = manager->session({StepAction<N>::item()...});
        session->setCallbackTarget(target);
        session->setCallbackSelector("didFinish:");
        (addDone<N>(session), ...);
        session->addFinalLogicWithTarget("finalLogic:", finalTarget);
        return session;
    }

    template <int N>
    void addDone(const std::shared_ptr<TestSession>& session) {
        // The number is part of the type, so each block writes its own: "done 2" on success, "done
        // 2 err D/C" with the error's domain and code on failure.
        session->addDoneLogicForAction(
            [this](const std::shared_ptr<FXSessionBase>&, const FXOptionalError& error) {
                log.add(error ? FXFormat("done %d err %@/%d", N, error->domain, error->code) : FXFormat("done %d", N));
            },
            StepAction<N>::defaultInstance());
    }

    // The flag is not reset here. A test that runs a second operation clears it first, or this
    // would return at once on the old value.
    bool waitFinished() {
        return waitFor([this] { return finished.load(); });
    }
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(ChainTest, StepsRunInOrderEachWithCallbackThenDoneLogicAndTheFinalLogicComesLast) {
    auto session = prepare<1, 2>();
    // Behaviours are looked up by the address of the action, which works because defaultInstance()
    // hands out the same object each time.
    session->behaviours[StepAction<1>::defaultInstance().get()] = [](const std::shared_ptr<TestSession>& s,
                                                                     FXGeneralActionBase&) {
        // Waits for its "reply", which comes on the step's own thread.
        replyLater(s->hostManager(), FXThread::current(), s->mainOpSequence(), true);
    };
    auto sequence = manager->runActionsWithSession(session);
    EXPECT_TRUE(FXIsValidSequence(sequence));
    ASSERT_TRUE(waitFinished());

    // Step 1 calls back with the text of its reply, step 2 with its default result. Each callback
    // comes before the done logic of its own step, and step 2 begins only after "done 1".
    EXPECT_EQ(log.events(), (Events{"cb reply ok", "done 1", "cb result2", "done 2", "final"}));
    EXPECT_EQ(session->log.events(), (Events{"start1", "start2"}));
    // Callers that are not framework threads are called back on the framework thread.
    std::lock_guard lock(threadLock);
    EXPECT_TRUE(FXThreadManager::shareManager()->isPermanentThread(callbackThread));
    EXPECT_FALSE(manager->isOperationStillRunning(sequence));
    // A finished operation is forgotten, not kept in a finished state, so its number is simply not
    // found.
    EXPECT_EQ(manager->getOperationRunningState(sequence), FXOperationNotFound);
    EXPECT_EQ(session->cleaned.load(), 1);
    // Releasing the session sets its number back to 0, the same value a run without a session
    // returns.
    EXPECT_EQ(session->mainOpSequence(), 0u);
}

TEST_F(ChainTest, EmptyListsAndNilSessionsStartNothing) {
    // No session is made for an empty list, so the caller has to be ready for a null result.
    EXPECT_EQ(manager->requestOperationSessionWithActions({}, "empty:"), nullptr);
    // The generator did not move: the first real session still gets 1.
    EXPECT_EQ(manager->session({StepAction<1>::item()})->mainOpSequence(), 1u);

    auto registered = std::make_shared<TestManager>("counted");
    registered->registerToManagerCenter();
    // The default centre is shared by the process and may already hold a count, so the test
    // compares with the value before and does not expect 0.
    auto before = FXManagerCenter::defaultCenter()->currentTaskCount();
    EXPECT_EQ(registered->runActionsWithSession(nullptr), 0u);
    EXPECT_EQ(FXManagerCenter::defaultCenter()->currentTaskCount(), before);

    // A session with no step at all is released at its start, without final logic.
    auto bare = std::static_pointer_cast<TestSession>(manager->requestOperationSession());
    // The final logic is attached to show that it stays silent: the session is cleaned once, but
    // the log remains empty.
    bare->addFinalLogicWithTarget("finalLogic:", finalTarget);
    auto sequence = manager->runActionsWithSession(bare);
    ASSERT_TRUE(waitFor([&] { return bare->cleaned.load() == 1; }));
    EXPECT_FALSE(manager->isOperationStillRunning(sequence));
    EXPECT_TRUE(log.events().empty());
}

TEST_F(ChainTest, RunningOnTheSessionsOwnThreadRunsAWholeSynchronousChainBeforeReturning) {
    auto session = prepare<1, 2, 3>();
    // The name chosen here has to be that of the thread onWorker uses. Only then is the caller
    // already on the session's thread, so that all three steps run inside the call and can be
    // checked on the next line.
    session->setThreadSelectIdentifier(std::string("fxtest-worker"));
    std::uint32_t sequence = 0;
    onWorker([&] {
        sequence = manager->runActionsWithSession(session);
        EXPECT_EQ(session->log.events(), (Events{"start1", "start2", "start3"}));
        EXPECT_TRUE(finished.load());
    });
    EXPECT_FALSE(manager->isOperationStillRunning(sequence));
}

// A failure stops the chain: step 2 does not start, but the done logic of the failed step and the
// final logic still run.
TEST_F(ChainTest, AFailedStepEndsTheOperationWithItsErrorAndRefusesFlowSteering) {
    TraceTail trace;
    auto session = prepare<1, 2>();
    session->behaviours[StepAction<1>::defaultInstance().get()] = [](const std::shared_ptr<TestSession>& s,
                                                                     FXGeneralActionBase&) {
        // No error is given here, so the framework supplies its own, and the done logic can count
        // on finding one.
        s->hostManager()->actionExecuteFailWithError(s, std::nullopt);
    };
    // This replaces the block that prepare() set for the same action; the log below holds one
    // "done 1" entry, not two.
    session->addDoneLogicForAction(
        [this](const std::shared_ptr<FXSessionBase>& s, const FXOptionalError& error) {
            log.add(FXFormat("done 1 err %@/%d", error->domain, error->code));
            s->skipNextAction();  // refused: the step failed
        },
        StepAction<1>::defaultInstance());
    manager->runActionsWithSession(session);
    ASSERT_TRUE(waitFinished());
    // There is no "cb" entry, because reporting a failure does not call the callback target by
    // itself.
    EXPECT_EQ(log.events(), (Events{"done 1 err FXFramework/2081911", "final"}));
    EXPECT_EQ(session->log.events(), Events{"start1"});
    EXPECT_TRUE(trace.contains("can NOT change action flow when action failed!"));

    // A reported error reaches the done logic as it is.
    finished = false;
    log.clear();
    auto second = prepare<1>();
    second->behaviours[StepAction<1>::defaultInstance().get()] = [](const std::shared_ptr<TestSession>& s,
                                                                    FXGeneralActionBase&) {
        // This reply does call back before it fails, so "cb reply failed" stands ahead of the done
        // logic.
        replyLater(s->hostManager(), FXThread::current(), s->mainOpSequence(), false);
    };
    manager->runActionsWithSession(second);
    ASSERT_TRUE(waitFinished());
    EXPECT_EQ(log.events(), (Events{"cb reply failed", "done 1 err TestAction/7", "final"}));
}

// Each case lets the done logic of one step make one steering call and compares the list of
// started steps. A refused call leaves the normal order in place and writes a trace.
TEST_F(ChainTest, DoneLogicSteersWhichStepRunsNext) {
    using Steer = std::function<void(const std::shared_ptr<FXSessionBase>&)>;
    struct Case {
        const char* name;
        bool repeatsAction2;  // the list is 1, 2, 3, 2 instead of 1, 2, 3
        int steeringStep;     // the action whose done logic steers (once)
        Steer steer;
        // The expected starts include repeated ones; a null refusal means the trace is not looked
        // at.
        Events starts;
        const char* refusal;
    };
    auto a2 = StepAction<2>::defaultInstance();
    // In the jump case the list is 1, 2, 3, 2. After step 3 the jump goes to the 2 at the second
    // place, not the one at the end, so 2, 3, 2 run again and the starts read 1, 2, 3, 2, 3, 2.
    // Skipping from step 2 of three passes over step 3 and finds nothing left, which ends the
    // operation normally; the same call from step 3 is refused.
    const Case cases[] = {
        {"back to previous repeats the step",
         false,
         1,
         [](auto& s) { s->backToPreviousAction(); },
         {"start1", "start1", "start2", "start3"},
         nullptr},
        {"back to the first",
         false,
         2,
         [](auto& s) { s->backToTheFirstAction(); },
         {"start1", "start2", "start1", "start2", "start3"},
         nullptr},
        {"forward to the last", false, 1, [](auto& s) { s->forwardToTheLastAction(); }, {"start1", "start3"}, nullptr},
        {"skip next", false, 1, [](auto& s) { s->skipNextAction(); }, {"start1", "start3"}, nullptr},
        {"skip next from the second-to-last ends the operation",
         false,
         2,
         [](auto& s) { s->skipNextAction(); },
         {"start1", "start2"},
         nullptr},
        {"skip all the rest", false, 1, [](auto& s) { s->skipAllTheRestAction(); }, {"start1"}, nullptr},
        {"jump goes to the first occurrence",
         true,
         3,
         [a2](auto& s) { s->jumpToAction(a2); },
         {"start1", "start2", "start3", "start2", "start3", "start2"},
         nullptr},
        {"jump to an action not listed",
         false,
         1,
         [](auto& s) { s->jumpToAction(StepAction<9>::defaultInstance()); },
         {"start1", "start2", "start3"},
         "can NOT find identified action!"},
        {"skip next from the last step",
         false,
         3,
         [](auto& s) { s->skipNextAction(); },
         {"start1", "start2", "start3"},
         "NO next action, as current action was the last action!"},
        {"skip all from the last step",
         false,
         3,
         [](auto& s) { s->skipAllTheRestAction(); },
         {"start1", "start2", "start3"},
         "NO next action, as current action was the last action!"},
        {"forward from the last step",
         false,
         3,
         [](auto& s) { s->forwardToTheLastAction(); },
         {"start1", "start2", "start3"},
         "current action was already the last action!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TraceTail trace;
        finished = false;
        FXSessionBase::ActionList items{StepAction<1>::item(), StepAction<2>::item(), StepAction<3>::item()};
        if (c.repeatsAction2) items.push_back(StepAction<2>::item());
        auto session = manager->session(items);
        session->addFinalLogicWithTarget("finalLogic:", finalTarget);
        // Done logic belongs to the first item of its action.
        auto fired = std::make_shared<bool>(false);
        // The flag is shared by the three blocks and set before steering. Without it, going back
        // to the first step would repeat for ever, because the done logic of step 2 runs again on
        // the second pass.
        auto steerOnce = [&c, fired](const std::shared_ptr<FXSessionBase>& s, int step) {
            if (step != c.steeringStep || *fired) return;
            *fired = true;
            c.steer(s);
        };
        session->addDoneLogicForAction([steerOnce](auto& s, auto&) { steerOnce(s, 1); },
                                       StepAction<1>::defaultInstance());
        session->addDoneLogicForAction([steerOnce](auto& s, auto&) { steerOnce(s, 2); },
                                       StepAction<2>::defaultInstance());
        session->addDoneLogicForAction([steerOnce](auto& s, auto&) { steerOnce(s, 3); },
                                       StepAction<3>::defaultInstance());
        manager->runActionsWithSession(session);
        ASSERT_TRUE(waitFinished());
        EXPECT_EQ(session->log.events(), c.starts);
        // The trace text is printed on a mismatch, since a refusal shows nowhere else but in the
        // trace.
        if (c.refusal) {
            EXPECT_TRUE(trace.contains(c.refusal)) << trace.text();
        }
    }
}

TEST_F(ChainTest, FlowSteeringOutsideDoneLogicIsRefused) {
    TraceTail trace;
    auto session = prepare<1, 2>();
    // The steering call is made in the step itself, before it reports success. It is traced and
    // ignored, so step 2 still starts.
    session->behaviours[StepAction<1>::defaultInstance().get()] = [](const std::shared_ptr<TestSession>& s,
                                                                     FXGeneralActionBase&) {
        s->skipAllTheRestAction();
        s->hostManager()->actionExecuteSuccess(s);
    };
    manager->runActionsWithSession(session);
    ASSERT_TRUE(waitFinished());
    EXPECT_EQ(session->log.events(), (Events{"start1", "start2"}));
    EXPECT_TRUE(trace.contains("can NOT change action flow when not in DoneLogic!"));
}

// Step 1 calls back twice. Its adapter turns "progress" into the marker, which drops that one
// call, and "result" into "result adapted". Step 2 is suppressed, yet its done logic still runs.
TEST_F(ChainTest, AdaptersRewriteOrDropOneCallbackAndSuppressedActionsCallNobody) {
    auto session = prepare<1, 2>();
    auto a1 = StepAction<1>::defaultInstance();
    session->behaviours[a1.get()] = [](const std::shared_ptr<TestSession>& s, FXGeneralActionBase&) {
        s->performCallback(FXId(std::string("progress")));
        s->performCallback(FXId(std::string("result")));
        s->hostManager()->actionExecuteSuccess(s);
    };
    // The adapter belongs to action 1 alone, and whatever it returns takes the place of the object
    // the target would have received.
    session->addCallbackAdapterForAction(
        [](const FXId& object, const std::shared_ptr<FXSessionBase>&) -> FXId {
            auto text = FXDescription(object);
            if (text == "progress") return FXNoCallbackThisTime::marker();
            return FXId(text + " adapted");
        },
        a1);
    session->surpressCallbackInActions({StepAction<2>::defaultInstance()});
    manager->runActionsWithSession(session);
    ASSERT_TRUE(waitFinished());
    EXPECT_EQ(log.events(), (Events{"cb result adapted", "done 1", "done 2", "final"}));

    // Without a callback target nothing is called and nothing is raised.
    finished = false;
    log.clear();
    // Built without prepare(), so it has neither target nor selector; the default result of step 1
    // goes nowhere and the chain goes on.
    auto silent = manager->session({StepAction<1>::item()});
    silent->addFinalLogicWithTarget("finalLogic:", finalTarget);
    manager->runActionsWithSession(silent);
    ASSERT_TRUE(waitFinished());
    EXPECT_EQ(log.events(), Events{"final"});
}

TEST_F(ChainTest, SetUpMisuseRaisesTheFrameworkError) {
    auto session = manager->session({StepAction<1>::item()});
    auto other = StepAction<2>::defaultInstance();
    // Finding the text at position 0 means the message starts with it. The rest holds addresses or
    // class names that differ from run to run and is not compared.
    EXPECT_EQ(misuseReason([&] {
                  session->addDoneLogicForAction([](auto&, auto&) {}, other);
              }).rfind("add done logic to a non-exist action in session! logicBlock:", 0),
              0u);
    auto reason = misuseReason([&] { session->addDoneLogicWithTargetForAction("done:", target, other); });
    EXPECT_EQ(reason.rfind("add done logic to a non-exist action in session! logic:done:, action:", 0), 0u);
    // The description of an action is its class name and address, so the message tells which
    // action was wrong.
    EXPECT_NE(reason.find("StepAction<2><0x"), std::string::npos) << reason;
    EXPECT_EQ(misuseReason([&] {
                  session->addCallbackAdapterForAction(
                      [](const FXId& o, const std::shared_ptr<FXSessionBase>&) { return o; }, other);
              }).rfind("add callback adapter to a non-exist action in session! adapter:", 0),
              0u);
    // This target knows only "didFinish:", and the mismatch is reported when the logic is added,
    // not when the operation ends.
    EXPECT_EQ(misuseReason([&] {
                  session->addFinalLogicWithTarget("missing:", target);
              }).rfind("final logic NOT exactly set! logic:missing:, target:", 0),
              0u);
    EXPECT_EQ(misuseReason([] { FXGeneralActionBase::defaultInstance(); }),
              "You MUST implement defaultInstance: method in your subclass by using macro "
              "FX_IMPLEMENT_ACTION_SINGLETON_METHOD!");

    // It registers no session class. Marking it solo keeps the missing registration with a centre
    // from being a second cause of error.
    class NoSessionClass : public FXManagerBase {};
    auto bare = std::make_shared<NoSessionClass>();
    bare->markSolo();
    EXPECT_EQ(misuseReason([&] {
                  bare->requestOperationSession();
              }).rfind("You MUST register SubSession class in SubManager's init method! manager class:", 0),
              0u);
    // Neither solo nor registered, the reverse of the case above: it has a session class but may
    // not run anything.
    auto unregistered = std::make_shared<TestManager>();
    EXPECT_EQ(misuseReason([&] {
                  unregistered->runActionsWithSession(unregistered->session({StepAction<1>::item()}));
              }).rfind("You MUST register manager to managerCenter first! manager class:", 0),
              0u);
}

// A session is either held by the framework, while it calls into a step, or by a user between
// usingOperationSession and endUsingOperationSession. The two must not be mixed or nested, and
// both belong on a framework thread.
TEST_F(ChainTest, TheUseTransactionRefusesWrongThreadsAndDoubleHolders) {
    auto created = manager->session({StepAction<1>::item()});
    auto sequence = created->mainOpSequence();
    EXPECT_EQ(
        misuseReason([&] { manager->usingOperationSession(sequence); }).rfind("You MUST use session in FXThread!", 0),
        0u);
    // On a framework thread the thread check passes, so the next rule shows: without a holder,
    // neither ending the use nor reporting success is allowed.
    onWorker([&] {
        EXPECT_EQ(misuseReason([&] {
                      manager->endUsingOperationSession(created);
                  }).rfind("You MUST call usingOperationSession before call endUsingOperationSession!", 0),
                  0u);
        EXPECT_EQ(misuseReason([&] {
                      manager->actionExecuteSuccess(created);
                  }).rfind("You MUST call usingOperationSession first!", 0),
                  0u);
    });
    // An empty reason means that nothing was raised; a nil session is simply ignored.
    EXPECT_EQ(misuseReason([&] { manager->syncRunActionsWithSession(nullptr); }), "");
    onWorker([&] {
        EXPECT_EQ(misuseReason([&] {
                      manager->syncRunActionsWithSession(created);
                  }).rfind("Sync operation MUST NOT execute on framework thread!", 0),
                  0u);
    });

    // Inside a step the framework holds the session; a waiting step's reply holds it as a user.
    auto session = prepare<1>();
    Log reasons;
    session->behaviours[StepAction<1>::defaultInstance().get()] = [&reasons](const std::shared_ptr<TestSession>& s,
                                                                             FXGeneralActionBase&) {
        auto m = s->hostManager();
        reasons.add(misuseReason([&] { m->usingOperationSession(s->mainOpSequence()); }));
        reasons.add(misuseReason([&] { m->endUsingOperationSession(s); }));
        // Posting to the current thread runs this after the step has returned and the framework
        // has let go of the session. The number is copied along, because a user gets the session
        // by looking it up, not by keeping the pointer.
        FXThread::current()->post([m, seq = s->mainOpSequence(), &reasons] {
            auto held = m->usingOperationSession(seq);
            reasons.add(misuseReason([&] { m->usingOperationSession(seq); }));
            // Success has to be reported while the session is still held, so ending the use comes
            // last.
            m->actionExecuteSuccess(held);
            m->endUsingOperationSession(held);
        });
    };
    manager->runActionsWithSession(session);
    ASSERT_TRUE(waitFinished());
    auto texts = reasons.events();
    // The texts are read by index below, so a wrong count has to stop the test here.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(
        texts[0].rfind("You MUST NOT call usingOperationSession when the session was passed to you by framework!", 0),
        0u);
    EXPECT_EQ(texts[1].rfind(
                  "You MUST NOT call endUsingOperationSession when the session was passed to you by framework!", 0),
              0u);
    EXPECT_EQ(texts[2].rfind("You MUST NOT call usingOperationSession more than once!", 0), 0u);
}

namespace {

// A step that waits for an event on a foreign thread and is continued on its own.
class ContinuedAction : public FXGeneralActionBase {
public:
    // Together with the private constructor this leaves one instance for the process, so its log
    // outlives a single test.
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(ContinuedAction)
    Log seen;
    // It reports neither success nor failure, which keeps the operation at this step until it is
    // continued from outside.
    void startActionWithSession(const std::shared_ptr<FXSessionBase>&) override {}
    // The framework holds the session during this call, so it may report success without
    // usingOperationSession. The callback goes first, because reporting success moves the
    // operation on.
    void didReceiveWithSession(FXId session, FXId object) {
        auto s = FXCast<FXSessionBase>(session);
        seen.add(FXDescription(object) + (FXThreadManager::shareManager()->isPermanentThread(FXThread::current())
                                              ? " on framework thread"
                                              : " elsewhere"));
        s->performCallback(object);
        hostManager()->actionExecuteSuccess(s);
    }

private:
    // The method is found by this string at run time, so a caller has to pass exactly the same
    // text.
    ContinuedAction() { exposeSelector("didReceiveWithSession:withObject:", &ContinuedAction::didReceiveWithSession); }
};

}  // namespace

TEST_F(ChainTest, AContinuedStepRunsOnTheSessionsThreadWithTheSessionHeld) {
    auto action = ContinuedAction::defaultInstance();
    action->seen.clear();  // the action is one for the process
    auto session = manager->session({FXActionExecutingItem::itemWithAction(action)});
    session->setCallbackTarget(target);
    session->setCallbackSelector("didFinish:");
    session->addFinalLogicWithTarget("finalLogic:", finalTarget);
    auto sequence = manager->runActionsWithSession(session);
    // Both conditions are awaited so that the event is sent to a step that has really begun and is
    // now waiting.
    ASSERT_TRUE(waitFor([&] {
        return manager->getOperationRunningState(sequence) == FXOperationRunning &&
               session->runningState() == FXRunningStateRunning;
    }));

    // The method takes a session and an object, while this call supplies only the session, so it
    // is refused and the operation stays where it is.
    EXPECT_EQ(misuseReason([&] {
                  manager->continueActionExecutingWithSelectorWithSessionSequence(
                      action, "didReceiveWithSession:withObject:", sequence);
              }).rfind("continue callback arguments INVALID!", 0),
              0u);
    // Sent from the test's own thread, yet the method runs on the framework thread, as its log
    // entry shows.
    manager->continueActionExecutingWithSelectorWithSessionSequenceWithObject(
        action, "didReceiveWithSession:withObject:", sequence, FXId(std::string("event")));
    ASSERT_TRUE(waitFinished());
    EXPECT_EQ(action->seen.events(), Events{"event on framework thread"});
    EXPECT_EQ(log.events(), (Events{"cb event", "final"}));
    // A gone operation is not continued.
    manager->continueActionExecutingWithSelectorWithSessionSequenceWithObject(
        action, "didReceiveWithSession:withObject:", sequence, FXId(std::string("late")));
    EXPECT_EQ(action->seen.events(), Events{"event on framework thread"});
}

TEST_F(ChainTest, ASynchronousRunReturnsOnlyOnceTheSessionIsReleased) {
    auto session = prepare<1, 2>();
    session->behaviours[StepAction<1>::defaultInstance().get()] = [](const std::shared_ptr<TestSession>& s,
                                                                     FXGeneralActionBase&) {
        replyLater(s->hostManager(), FXThread::current(), s->mainOpSequence(), true);
    };
    // Called from the test thread, since a synchronous run is refused on a framework thread. No
    // wait follows: on return the log is complete and the session has been cleaned, even though
    // step 1 was answered later.
    manager->syncRunActionsWithSession(session);
    EXPECT_EQ(log.events(), (Events{"cb reply ok", "done 1", "cb result2", "done 2", "final"}));
    EXPECT_EQ(session->cleaned.load(), 1);
}

TEST_F(ChainTest, AnAnonymousActionRunsOnceWithTheSession) {
    std::atomic<int> runs{0};
    // The block is the only step. It does not report success; returning from it is enough for the
    // final logic to follow.
    auto session = manager->requestOperationSessionWithAnonymousAction([&](const std::shared_ptr<FXSessionBase>& s) {
        EXPECT_EQ(s->usingType(), FXUsingTypeFramework);
        ++runs;
    });
    session->addFinalLogicWithTarget("finalLogic:", finalTarget);
    session->setOperationIdentifier(std::string("anonymous"));
    manager->runActionsWithSession(session);
    ASSERT_TRUE(waitFinished());
    EXPECT_EQ(runs.load(), 1);
    // The operation had an identifier, but a run of an anonymous action leaves no statistics
    // behind.
    EXPECT_EQ(manager->fetchOperationStatWithIdentifier(std::string("anonymous")), nullptr);
}

TEST(FXOperationStatistics, CountRunsKeepTheLatestResultAndFeedOperationGroups) {
    auto manager = std::make_shared<TestManager>("stats");
    manager->registerToManagerCenter();
    auto center = FXManagerCenter::defaultCenter();
    // The group is registered first, then given its operation, then its follower, so that a
    // success of "op" is passed on to the manager under the name of the group.
    center->registerOperationGroup("group");
    center->addOperationToGroup("op", "group");
    center->registerExecutingSuccessFollowerWithGroupIdentifier(manager, "group");

    // Running on the session's own thread finishes the operation inside the call, so the
    // statistics can be read right after run() without waiting.
    auto run = [&](bool fail) {
        auto session = manager->session({StepAction<1>::item()});
        session->setOperationIdentifier(std::string("op"));
        if (fail)
            session->behaviours[StepAction<1>::defaultInstance().get()] = [](auto& s, FXGeneralActionBase&) {
                s->hostManager()->actionExecuteFailWithError(s, std::nullopt);
            };
        session->setThreadSelectIdentifier(std::string("fxtest-worker"));
        onWorker([&] { manager->runActionsWithSession(session); });
    };
    run(false);
    auto info = manager->fetchOperationStatWithIdentifier(std::string("op"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->operationExecuteCount(), 1);
    EXPECT_EQ(info->operationLastExecuteResult(), FXOperationResultSucceeded);
    // The manager logs its registration and then one group event, caused by the successful run.
    EXPECT_EQ(manager->hooks.events(), (std::vector<std::string>{"registered", "group group"}));

    // The failure raises the count to 2 and overwrites the earlier result; only the latest one is
    // kept.
    run(true);
    info = manager->fetchOperationStatWithIdentifier(std::string("op"));
    EXPECT_EQ(info->operationExecuteCount(), 2);
    EXPECT_EQ(info->operationLastExecuteResult(), FXOperationResultFailed);

    // Clearing resets the record instead of removing it: the lookup still finds one, with count 0
    // and no result.
    manager->clearOperationStatWithIdentifier("op");
    info = manager->fetchOperationStatWithIdentifier(std::string("op"));
    EXPECT_EQ(info->operationExecuteCount(), 0);
    EXPECT_EQ(info->operationLastExecuteResult(), FXOperationResultNone);
    EXPECT_EQ(manager->fetchOperationStatWithIdentifier(std::string("")), nullptr);
    EXPECT_EQ(manager->fetchOperationStatWithIdentifier(std::nullopt), nullptr);

    // A solo manager counts but reports no success.
    auto solo = TestManager::solo();
    auto session = solo->session({StepAction<1>::item()});
    session->setOperationIdentifier(std::string("solo op"));
    session->setThreadSelectIdentifier(std::string("fxtest-worker"));
    onWorker([&] { solo->runActionsWithSession(session); });
    // The run is over by now, but for a solo manager the record still reads Executing, so this
    // value does not prove that something is running.
    EXPECT_EQ(solo->fetchOperationStatWithIdentifier(std::string("solo op"))->operationLastExecuteResult(),
              FXOperationResultExecuting);
}
