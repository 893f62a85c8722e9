#pragma once
// The flow-coin balance query the coin screens share: "2.10.1" for the
// signed-in user, and its reply, which every coin screen that shows the
// balance hears of through "CoinCountStrUpdate" and which stays in
// UserContext as the cached balance.
#include <memory>
#include <optional>
#include <string>

#include "app/transport/PostCallBackDelegate.h"

namespace coinbalance {

inline constexpr const char* kName = "2.10.1";
inline constexpr const char* kNotification = "CoinCountStrUpdate";

// Sends the query; the reply comes to the delegate's named callback with the name kName.
void query(const std::shared_ptr<PostCallBackDelegate>& delegate);
// The balance of a successful reply as "%.2f", posted from `sender` and
// stored; nothing, and nothing changed, for any other outcome.
std::optional<std::string> take(const platform::Value* reply, long code, const void* sender);

}  // namespace coinbalance
