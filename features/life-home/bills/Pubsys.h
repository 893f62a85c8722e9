#pragma once
// One utility company of the company list: its id and name, whether its
// system is out of service for queries, and the city it serves.
#include <optional>
#include <string>

#include "platform/foundation/ValueForward.h"

struct Pubsys {
    std::optional<std::string> pubsysId, pubsysName, status, statusdesc, city;

    // Each key read leniently: a number gives its text, null or another kind nothing.
    static Pubsys fromItem(const platform::Value& item);
    bool outOfService() const { return status == std::optional<std::string>("1"); }
};
