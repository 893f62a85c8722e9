#pragma once
// One push message of the contacts cloud: an automatic-sync request ("m"
// "as") for a user, with its serial number, and whether the user's consent
// is asked (then "t" is the text for the host).
#include <string>

#include "SyncLibary/Model/CVNetworkDataModel.h"

class CVApnObject : public CVNetworkDataModel {
public:
    void parse(const platform::Value& message) override;
    std::string description() const;

    int actionType = 0;
    std::string autoSyncSN;
    std::string uid;
    std::string title;
    bool shouldAskForUserPermission = false;
};
