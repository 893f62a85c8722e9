/*
 * Creates, duplicates and prints the result record of one operation step. The factory sets only
 * type and sequence, so the outcome fields keep their defaults until the step's result is filled
 * in.
 */
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"

#include "FXCore/X/Foundation/FXFormat.h"

std::shared_ptr<NDManagerOperation> NDManagerOperation::operationWithTypeAndSequence(std::int32_t type,
                                                                                     std::uint32_t sequence) {
    auto operation = std::make_shared<NDManagerOperation>();
    operation->type = type;
    operation->sequence = sequence;
    return operation;
}

// Starts from the factory and then assigns the outcome fields one by one; a field added to the
// class has to be added here too, or copies silently carry its default.
std::shared_ptr<NDManagerOperation> NDManagerOperation::copy() const {
    auto other = operationWithTypeAndSequence(type, sequence);
    other->isSuccess = isSuccess;
    other->resultCode = resultCode;
    other->resultDesc = resultDesc;
    other->willRetry = willRetry;
    other->retryDelay = retryDelay;
    other->isPending = isPending;
    return other;
}

std::string NDManagerOperation::description() const {
    return FXFormat("{type:%d sequence:%d resultCode:%@ resultDesc:%@ isSuccess:%@ willRetry:%@             "
                    "retryDelay:%@ isPending:%@}",
                    type, sequence, resultCode, resultDesc, isSuccess ? "YES" : "NO", willRetry ? 1 : 0, retryDelay,
                    isPending ? 1 : 0);
}
