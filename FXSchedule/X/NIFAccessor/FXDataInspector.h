#pragma once
// A session's optional relay of intermediate values, and of the end of its
// operation, to an observer. The observer's operations are optional selectors:
// "dataEvalued:withKey:" (value, key) and "operationFinishedWithSequence:"
// (the sequence as a number object).
#include <cstdint>
#include <memory>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class FXDataInspector : public FXObject {
public:
    static std::shared_ptr<FXDataInspector> inspector() {
        return std::shared_ptr<FXDataInspector>(new FXDataInspector());
    }

    void setObserver(std::shared_ptr<FXObject> observer) { setDataObserver(std::move(observer)); }
    const std::shared_ptr<FXObject>& dataObserver() const { return dataObserver_; }
    void setDataObserver(std::shared_ptr<FXObject> observer) { dataObserver_ = std::move(observer); }

    void dataValueForKey(const FXId& value, const std::string& key);
    void operationFinished(std::uint32_t sequence);
    static void triggerOperationFinishedWithObserver(std::uint32_t sequence, const std::shared_ptr<FXObject>& observer);

private:
    FXDataInspector() = default;
    std::shared_ptr<FXObject> dataObserver_;
};
