#pragma once
// The card-payment client the plug-in hands a card-network payment to: it is
// started with the request JSON text, a receiver and an environment code
// ("00" test, "01" production), shows its own window and delivers exactly one
// result to the receiver as a JSON text with "respCode", "Status" and
// "respDesc", on the main queue. The window and its server are outside this
// system: every start is recorded, and the result is the setting
// "device.card_payment_result" or what tests set.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"

namespace platform {

class CardPaymentReceiver {
public:
    virtual ~CardPaymentReceiver() = default;
    virtual void cardPaymentDidFinishWithResult(const std::string& resultJson) = 0;
};

struct CardPaymentStart {
    std::string requestJson;
    std::string environment;
};

class CardPaymentClient {
public:
    static std::shared_ptr<CardPaymentClient> create();

    // A request that is not a JSON object, or an unknown environment, ends at
    // once with respCode "-1".
    void startPayWithRequestReceiverEnvironment(const std::string& requestJson,
                                                std::weak_ptr<CardPaymentReceiver> receiver,
                                                const std::string& environment);

    static std::vector<CardPaymentStart> starts();
    static void setNextResult(std::optional<Value> result);
    static void reset();

private:
    CardPaymentClient() = default;
    bool started_ = false;
};

}  // namespace platform
