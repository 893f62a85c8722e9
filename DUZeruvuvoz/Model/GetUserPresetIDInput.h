#pragma once
// The input of the preset-ID stage: the catalog IDs whose preset folders must
// be known before the operation runs.
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetUserPresetIDInput : public NDRequestBase {
public:
    GetUserPresetIDInput() = default;
    std::vector<std::string> ctlgIDList;
};
