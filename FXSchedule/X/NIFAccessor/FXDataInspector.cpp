#include "FXSchedule/X/NIFAccessor/FXDataInspector.h"

#include "FXSchedule/X/NIFAccessor/FXCancellationProcessor.h"

void FXDataInspector::dataValueForKey(const FXId& value, const std::string& key) {
    if (dataObserver_) dataObserver_->dataEvaluedWithKey(value, key);
}

void FXDataInspector::operationFinished(std::uint32_t sequence) {
    triggerOperationFinishedWithObserver(sequence, dataObserver_);
}

void FXDataInspector::triggerOperationFinishedWithObserver(std::uint32_t sequence,
                                                           const std::shared_ptr<FXDataObserver>& observer) {
    if (observer) observer->operationFinishedWithSequence(FXCancellationProcessor::numberFromSequence(sequence));
}
