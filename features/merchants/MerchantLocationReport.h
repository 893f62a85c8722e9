#pragma once
// Tells the server where the user is ("1.14.1"): the stored position and the
// local time, for a signed-in user; the reply is not read.
#include <memory>

class PostCallBackDelegate;

class MerchantLocationReport {
public:
    static constexpr const char* kType = "1.14.1";
    // False, sending nothing, without a phone number or a user location.
    static bool send(const std::shared_ptr<PostCallBackDelegate>& receiver);
};
