#pragma once
// The records of one cloud operation: GetEventsReq, GetEventsInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetEventsReq : public FXObject {
public:
    GetEventsReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> eventSort;
    std::optional<std::string> spaceOwner;
    std::optional<std::string> bTime;
    std::optional<std::string> eTime;
    std::vector<std::string> eventIDs;
    std::int64_t spaceSort = 0;
    std::int64_t bNum = 0;
    std::int64_t eNum = 0;
};

class GetEventsInput : public NDRequestBase {
public:
    GetEventsInput() = default;

    std::shared_ptr<GetEventsReq> getEventsReq;
};
