#include "platform/device/payment/CardPaymentClient.h"

#include <mutex>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Settings.h"

namespace platform {

namespace {
std::mutex mutex;
std::vector<CardPaymentStart> recorded;
std::optional<Value> next;
}  // namespace

std::shared_ptr<CardPaymentClient> CardPaymentClient::create() {
    return std::shared_ptr<CardPaymentClient>(new CardPaymentClient());
}

void CardPaymentClient::startPayWithRequestReceiverEnvironment(const std::string& requestJson,
                                                              std::weak_ptr<CardPaymentReceiver> receiver,
                                                              const std::string& environment) {
    Value result;
    {
        std::lock_guard lock(mutex);
        recorded.push_back({requestJson, environment});
        const Value request = Value::parse(requestJson, nullptr, false);
        if (started_) {
            result = {{"respCode", "-1"}, {"Status", "02"}, {"respDesc", "a payment is already under way"}};
        } else if (!request.is_object() || (environment != "00" && environment != "01")) {
            result = {{"respCode", "-1"}, {"Status", "02"}, {"respDesc", "bad payment request"}};
        } else if (next) {
            result = *next;
            next.reset();
        } else {
            result = Value::parse(Settings::shared().string("device.card_payment_result"), nullptr, false);
            if (!result.is_object()) result = {{"respCode", "-1"}, {"Status", "02"}, {"respDesc", "no result"}};
        }
        started_ = true;
    }
    Dispatch::main().async([receiver, text = result.dump()] {
        if (auto r = receiver.lock()) r->cardPaymentDidFinishWithResult(text);
    });
}

std::vector<CardPaymentStart> CardPaymentClient::starts() {
    std::lock_guard lock(mutex);
    return recorded;
}

void CardPaymentClient::setNextResult(std::optional<Value> result) {
    std::lock_guard lock(mutex);
    next = std::move(result);
}

void CardPaymentClient::reset() {
    std::lock_guard lock(mutex);
    recorded.clear();
    next.reset();
}

}  // namespace platform
