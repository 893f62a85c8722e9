#include "platform/device/payment/CardPaymentClient.h"

#include <mutex>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

namespace platform {

namespace {
std::mutex paymentMutex;
std::vector<CardPaymentStart> recordedPayments;
std::optional<Value> nextPaymentResult;
}  // namespace

std::shared_ptr<CardPaymentClient> CardPaymentClient::create() {
    return std::shared_ptr<CardPaymentClient>(new CardPaymentClient());
}

void CardPaymentClient::startPayWithRequestReceiverEnvironment(const std::string& requestJson,
                                                              std::weak_ptr<CardPaymentReceiver> receiver,
                                                              const std::string& environment) {
    Value result;
    {
        std::lock_guard lock(paymentMutex);
        recordedPayments.push_back({requestJson, environment});
        const Value request = Value::parse(requestJson, nullptr, false);
        if (started_) {
            result = {{"respCode", "-1"}, {"Status", "02"}, {"respDesc", "a payment is already under way"}};
        } else if (!request.is_object() || (environment != "00" && environment != "01")) {
            result = {{"respCode", "-1"}, {"Status", "02"}, {"respDesc", "bad payment request"}};
        } else if (nextPaymentResult) {
            result = *nextPaymentResult;
            nextPaymentResult.reset();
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
    std::lock_guard lock(paymentMutex);
    return recordedPayments;
}

void CardPaymentClient::setNextResult(std::optional<Value> result) {
    std::lock_guard lock(paymentMutex);
    nextPaymentResult = std::move(result);
}

void CardPaymentClient::reset() {
    std::lock_guard lock(paymentMutex);
    recordedPayments.clear();
    nextPaymentResult.reset();
}

}  // namespace platform
