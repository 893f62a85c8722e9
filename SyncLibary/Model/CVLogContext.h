#pragma once
// The record of a user-started sync: texts a to z and af, and the list r.
#include "SyncLibary/Model/CVLogRecord.h"

class CVLogContext : public CVLogRecord {
public:
    CVLogContext();
    static const std::set<std::string>& fields();
};
