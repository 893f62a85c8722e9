#include "FXSchedule/X/NIFAccessor/FXDataInspector.h"

#include "FXSchedule/X/NIFAccessor/FXCancellationProcessor.h"

void FXDataInspector::dataValueForKey(const FXId& value, const std::string& key) {
    if (dataObserver_ && dataObserver_->respondsToSelector("dataEvalued:withKey:"))
        dataObserver_->performSelectorWithObjects("dataEvalued:withKey:", {value, FXId(key)});
}

void FXDataInspector::operationFinished(std::uint32_t sequence) {
    triggerOperationFinishedWithObserver(sequence, dataObserver_);
}

void FXDataInspector::triggerOperationFinishedWithObserver(std::uint32_t sequence,
                                                           const std::shared_ptr<FXObject>& observer) {
    if (observer && observer->respondsToSelector("operationFinishedWithSequence:"))
        observer->performSelectorWithObjects("operationFinishedWithSequence:",
                                             {FXCancellationProcessor::numberFromSequence(sequence)});
}
