#pragma once
// Fetches the server's red-dot list ("1.45.1") into the RedBadge records,
// then lights the tab dots and posts "redBadgeListUpdated". One fetch at a time.
#include <memory>

#include "app/DataManager.h"
#include "platform/foundation/ValueForward.h"

inline constexpr const char* kRedBadgeListUpdatedNotification = "redBadgeListUpdated";
inline constexpr const char* kRedBadgeListMsgType = "1.45.1";

class RedBadgeManager : public DataManager, public std::enable_shared_from_this<RedBadgeManager> {
public:
    static std::shared_ptr<RedBadgeManager> defaultManager();

    void requestRedBadgeList();
    // Forgets a running fetch and deletes every record (sign-out).
    void reset();
    bool isUpadingRedBadgeList() const { return updating_; }

private:
    RedBadgeManager();
    void store(const platform::Value& reply);
    bool updating_ = false;
};
