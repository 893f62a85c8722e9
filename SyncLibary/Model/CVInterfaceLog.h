#pragma once
// The record of one interface call: texts aa to ae, and its start date
// outside the stored dictionary.
#include <optional>

#include "SyncLibary/Model/CVLogRecord.h"
#include "platform/foundation/Date.h"

class CVInterfaceLog : public CVLogRecord {
public:
    CVInterfaceLog();
    static const std::set<std::string>& fields();
    std::optional<platform::Date> interfaceStartDate;
};
