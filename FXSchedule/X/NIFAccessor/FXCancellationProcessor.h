#pragma once
// The registry of running operation sequences of one accessor, with one
// additional object per sequence (the engine's request id). 0 is never running;
// FXInvalidSequence is an operation that cannot be cancelled and always runs.
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "FXCore/X/Foundation/FXNumberIDGenerator.h"
#include "FXCore/X/Foundation/FXObjectWrappers.h"

class FXCancellationProcessor {
public:
    // A sequence inside a number object, and back.
    static FXId numberFromSequence(std::uint32_t sequence) { return FXId(sequence); }
    static std::uint32_t sequenceFromNumber(const FXId& number);

    std::uint32_t operationBegin();
    void operationOver(std::uint32_t sequence);
    bool operationEffective(std::uint32_t sequence);
    void setOperationAdditionalInfoWithSequence(FXId info, std::uint32_t sequence);
    FXId getOperationAdditionalInfo(std::uint32_t sequence);
    // Number objects of the running sequences, in no particular order.
    std::vector<FXId> currentEffectiveOperationSequence();

    // Lets tests start the generator near its wrap.
    void setNextSequenceAfter(std::uint32_t value);

private:
    std::mutex lock_;
    std::unordered_map<FXNumberIDWrapper, FXObjectRetainWrapper> m_allOperationSequence;
    FXNumberIDGenerator m_idGenerator;  // guarded by lock_
};
