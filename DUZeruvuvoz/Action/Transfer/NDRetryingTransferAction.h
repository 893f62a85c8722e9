#pragma once
// The one action of a put-file, get-file or URL download operation: it runs
// the real transfer as an inner operation of the manager, relays each of its
// reports under the outer operation, and on a failure retries after the
// policy's delay or, once retries are used up, probes the network on a
// growing schedule before trying again. Every attempt after the first resumes.
// Timers and probes run on the operation's own worker thread and find the
// outer session again by sequence.
#include <cstdint>
#include <memory>
#include <string>

#include "DUZeruvuvoz/Action/NDMemberClass.h"
#include "FXSchedule/X/Action/FXActionRegistry.h"
#include "FXSchedule/X/Action/FXGeneralActionBase.h"
#include "platform/foundation/Error.h"

class NDOperationSession;

class NDRetryingTransferAction : public FXGeneralActionBase {
public:
    struct Traits {
        std::int32_t operationType;
        const char* refusedTrace;  // "%@ %@" class and code
        const char* retryTrace;    // "%@ %@ %d %d" class, code, retry count, delay
        const char* pendTrace;     // "%@ %@ %d %d" class, code, detection index, delay
        const char* probeTrace;    // "%@ %d %d" class, detection index, delay
        bool serviceErrors;
    };

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void startAttempt(const std::shared_ptr<NDOperationSession>& session, bool willRetry);
    void handleInner(const FXId& report);
    void retryAttempt(const FXId& sequence);
    void reachableDetect(const FXId& sequence);
    // The selector an inner attempt reports to.
    const FXSelector& innerSelector() const { return inner_; }

    // The delay before the next network detection for a retry count.
    static std::int64_t detectionDelay(std::int64_t retryTimes, std::int64_t* index = nullptr);

protected:
    template <auto Inner, auto Retry>
    struct Answers {};
    // The members of the action's class that its inner attempts report to
    // (handing on to handleInner) and its retry timer fires (to retryAttempt).
    template <auto Inner, auto Retry>
    static constexpr Answers<Inner, Retry> answers{};

    // The action of the members' class, whose name is its failures' domain.
    template <auto Inner, auto Retry>
    NDRetryingTransferAction(Answers<Inner, Retry>, const Traits& traits)
        : NDRetryingTransferAction(fxActionName<NDMemberClassOf<Inner>>(), fxSelector<Inner>(), fxSelector<Retry>(),
                                   traits) {
        static_assert(std::is_same_v<NDMemberClassOf<Inner>, NDMemberClassOf<Retry>>);
        expose<Inner>();
        expose<Retry>();
    }

    // Starts one inner attempt with this action as its callback and the outer sequence as context.
    virtual std::uint32_t startInner(const std::shared_ptr<NDOperationSession>& session, bool willRetry,
                                     platform::Error* error) = 0;
    // The output reported for an attempt the manager refused.
    virtual FXId refusedOutput(const std::shared_ptr<NDOperationSession>& session) = 0;
    // Keeps the sizes from going back to 0 across attempts (and any bookkeeping); answers
    // whether the report is the final one of a completed transfer.
    virtual bool mergeReport(const std::shared_ptr<NDOperationSession>& session, const FXId& output) = 0;

private:
    NDRetryingTransferAction(const char* domain, const FXSelector& inner, const FXSelector& retry, const Traits& traits);
    void schedule(const std::shared_ptr<NDOperationSession>& session, const FXSelector& selector, std::int64_t delay);
    const char* domain_;
    const FXSelector& inner_;
    const FXSelector& retry_;
    const Traits traits_;
};
