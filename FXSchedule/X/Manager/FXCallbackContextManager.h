#pragma once
// Each manager's registry of wanted callbacks: (target, operation sequence)
// pairs, keyed by the target's address only, so that an object may clear its
// entries while it is being destroyed. Nothing here calls or keeps a target.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "FXCore/X/Foundation/FXNumberIDWrapper.h"
#include "FXCore/X/Foundation/FXObject.h"

class FXCallbackContext;

class FXCallbackContextManager : public std::enable_shared_from_this<FXCallbackContextManager> {
public:
    static std::shared_ptr<FXCallbackContextManager> create();

    // A context bound to no operation (sequence FXInvalidSequence).
    std::shared_ptr<FXCallbackContext> requestCallbackContext();
    std::shared_ptr<FXCallbackContext> requestCallbackContextWithSequence(std::uint32_t sequence);

    void registerCallbackWithTargetWithSequence(const FXObject* target, std::uint32_t sequence);
    bool isValidCallbackWithTargetWithSequence(const FXObject* target, std::uint32_t sequence);
    void clearCallbackWithTargetWithSequence(const FXObject* target, std::uint32_t sequence);
    void clearCallbackWithTargetStringWithSequenceWrapper(const std::optional<std::string>& key,
                                                          const std::optional<FXNumberIDWrapper>& wrapper);
    void clearCallbackWithTarget(const FXObject* target);
    std::optional<std::vector<FXNumberIDWrapper>> operationSequencesWithTarget(const FXObject* target);

    // The registry's key of a target: its address as "%p" text.
    static std::string keyOfTarget(const FXObject* target);

private:
    FXCallbackContextManager() = default;
    std::mutex lock_;
    std::map<std::string, std::unordered_set<FXNumberIDWrapper>> m_effectiveCallbackTargetInfo;
};
