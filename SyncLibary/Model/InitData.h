#pragma once
// What a sync reply says about the signed-in owner.
#include <string>

struct InitData {
    std::string session;
    std::string uuid;
    bool enableSync = false;
};
