#pragma once
// What the bill, record and petrol screen tests share: a screen shown in a
// navigation controller over the message-port stand-in, the payment
// plug-in's run replaced by a stand-in that records the order and answers
// once when the test says, and readers of what the stand-in received.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorinPlugIn/core/QuorinInterface.h"
#include "features/life-home/tests/LifeTestSupport.h"
#include "platform/ui/kit/ProgressHUD.h"

namespace lifetest {

// The plug-in's run: the order is kept and the result waits for the test.
class PlugInStandIn {
public:
    PlugInStandIn() {
        QuorinInterface::runHook() = [this](const RuvexOrder& order, std::weak_ptr<QuorinInterfaceDelegate> delegate) {
            orders.push_back(order);
            delegate_ = std::move(delegate);
        };
    }
    ~PlugInStandIn() { QuorinInterface::runHook() = nullptr; }
    // The one answer of the run: nothing (the user left), or a result.
    void finish(const std::optional<platform::Value>& result) {
        auto delegate = delegate_.lock();
        delegate_.reset();
        if (delegate) delegate->QuorinInterfaceDidFinishWithData(nullptr, result ? &*result : nullptr);
    }
    static platform::Value paid() { return {{"Success", "支付成功"}, {"BackURL", "https://127.0.0.1/back"}}; }

    std::vector<RuvexOrder> orders;

private:
    std::weak_ptr<QuorinInterfaceDelegate> delegate_;
};

class BillTest : public LifeTest {
protected:
    std::vector<sandbox::PlainJsonRequest> plain(const std::string& msgType) const {
        std::vector<sandbox::PlainJsonRequest> found;
        for (const auto& m : server.plainJsonDecoded())
            if (m.msgType == msgType) found.push_back(m);
        return found;
    }
    std::vector<sandbox::DecodedMessage> messages(const std::string& msgType) const {
        std::vector<sandbox::DecodedMessage> found;
        for (const auto& m : server.decoded())
            if (m.msgType == msgType) found.push_back(m);
        return found;
    }
    // A toast of the toast centre or one on a view.
    bool shows(const std::string& text) { return toasted(text) || driver.findByText(text) != nullptr; }
    bool typeInto(const std::shared_ptr<platform::View>& field, const std::string& text) {
        return driver.tap(field) && driver.type(text);
    }

    PlugInStandIn plugIn;
};

}  // namespace lifetest
