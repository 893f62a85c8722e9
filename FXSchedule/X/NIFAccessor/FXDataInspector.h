#pragma once
// A session's optional relay of intermediate values, and of the end of its
// operation, to an observer. The inspector calls the observer on the caller's
// thread and holds no lock.
#include <cstdint>
#include <memory>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

// What an inspector's observer hears. Both are optional: an observer
// overrides the ones it wants, the others do nothing.
class FXDataObserver {
public:
    virtual ~FXDataObserver() = default;
    // An intermediate value the operation reported under a key.
    virtual void dataEvaluedWithKey(const FXId& value, const std::string& key) {
        (void)value;
        (void)key;
    }
    // The operation ended; the sequence comes as the number object that
    // FXCancellationProcessor::numberFromSequence makes of it.
    virtual void operationFinishedWithSequence(const FXId& sequence) { (void)sequence; }
};

class FXDataInspector : public FXObject {
public:
    static std::shared_ptr<FXDataInspector> inspector() {
        return std::shared_ptr<FXDataInspector>(new FXDataInspector());
    }

    void setObserver(std::shared_ptr<FXDataObserver> observer) { setDataObserver(std::move(observer)); }
    const std::shared_ptr<FXDataObserver>& dataObserver() const { return dataObserver_; }
    void setDataObserver(std::shared_ptr<FXDataObserver> observer) { dataObserver_ = std::move(observer); }

    void dataValueForKey(const FXId& value, const std::string& key);
    void operationFinished(std::uint32_t sequence);
    static void triggerOperationFinishedWithObserver(std::uint32_t sequence,
                                                     const std::shared_ptr<FXDataObserver>& observer);

private:
    FXDataInspector() = default;
    std::shared_ptr<FXDataObserver> dataObserver_;
};
