/*
 * Hands out a sequence for each new operation and keeps it in a map until operationOver, so being
 * in the map is what makes an operation count as running. Additional info lives in the same entry
 * and goes away with it. One mutex guards both the map and the generator.
 */
#include "FXSchedule/X/NIFAccessor/FXCancellationProcessor.h"

#include "FXSchedule/X/Common/FXScheduleDefines.h"

std::uint32_t FXCancellationProcessor::sequenceFromNumber(const FXId& number) {
    // any_cast matches the exact type only, so each integer type is tried in turn. An empty or
    // other object gives 0, which operationEffective reports as not running.
    if (auto v = std::any_cast<std::uint32_t>(&number)) return *v;
    if (auto v = std::any_cast<int>(&number)) return static_cast<std::uint32_t>(*v);
    if (auto v = std::any_cast<std::int64_t>(&number)) return static_cast<std::uint32_t>(*v);
    if (auto v = std::any_cast<std::uint64_t>(&number)) return static_cast<std::uint32_t>(*v);
    if (auto w = std::any_cast<FXNumberIDWrapper>(&number)) return w->value();
    return 0;
}

std::uint32_t FXCancellationProcessor::operationBegin() {
    std::lock_guard lock(lock_);
    auto sequence = m_idGenerator.numberID();
    m_allOperationSequence[sequence] = FXObjectRetainWrapper();
    return sequence.value();
}

void FXCancellationProcessor::operationOver(std::uint32_t sequence) {
    if (!FXIsValidSequence(sequence)) return;
    std::lock_guard lock(lock_);
    m_allOperationSequence.erase(FXNumberIDWrapper(sequence));
}

bool FXCancellationProcessor::operationEffective(std::uint32_t sequence) {
    if (sequence == 0) return false;
    // Answered before the map is consulted, since this value needs no entry there.
    if (sequence == FXInvalidSequence) return true;
    std::lock_guard lock(lock_);
    return m_allOperationSequence.count(FXNumberIDWrapper(sequence)) != 0;
}

void FXCancellationProcessor::setOperationAdditionalInfoWithSequence(FXId info, std::uint32_t sequence) {
    std::lock_guard lock(lock_);
    auto it = m_allOperationSequence.find(FXNumberIDWrapper(sequence));
    // Info that arrives after the operation ended is dropped; inserting it would make the sequence
    // count as running again.
    if (it != m_allOperationSequence.end()) it->second.setObject(std::move(info));
}

FXId FXCancellationProcessor::getOperationAdditionalInfo(std::uint32_t sequence) {
    std::lock_guard lock(lock_);
    auto it = m_allOperationSequence.find(FXNumberIDWrapper(sequence));
    // An unknown sequence and one without info set both have to be expected here; the former gives
    // an empty FXId.
    return it == m_allOperationSequence.end() ? FXId{} : it->second.object();
}

std::vector<FXId> FXCancellationProcessor::currentEffectiveOperationSequence() {
    std::lock_guard lock(lock_);
    std::vector<FXId> sequences;
    sequences.reserve(m_allOperationSequence.size());
    for (const auto& [sequence, info] : m_allOperationSequence)
        sequences.push_back(numberFromSequence(sequence.value()));
    return sequences;
}

void FXCancellationProcessor::setNextSequenceAfter(std::uint32_t value) {
    std::lock_guard lock(lock_);
    m_idGenerator.setCurrentAllocID(value);
}
