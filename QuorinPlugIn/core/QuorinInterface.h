#pragma once
// The entry of the payment plug-in: a paying screen's order is handed over
// with InitQuorinLibOrder; the plug-in runs its own screens and server
// exchange over the calling screen and reports once to its delegate.
//
// Tests (and the simulated phone) answer a payment through setTestOutcome:
// the user leaves, the payment fails ("Error") or succeeds ("Success").
#include <memory>
#include <optional>

#include "QuorinPlugIn/core/QuorinInterfaceDelegate.h"
#include "QuorinPlugIn/core/RuvexOrder.h"

namespace platform {
class ViewController;
}

class QuorinInterface : public std::enable_shared_from_this<QuorinInterface> {
public:
    enum class TestOutcome { Left, Error, Success };

    static std::shared_ptr<QuorinInterface> create();

    void setDelegate(std::weak_ptr<QuorinInterfaceDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<QuorinInterfaceDelegate> delegate() const { return delegate_.lock(); }
    // Starts the payment over `caller`; the interface keeps itself alive
    // until it has reported.
    void InitQuorinLibOrder(const std::shared_ptr<platform::ViewController>& caller, const RuvexOrder& order);

    // The session of the payment in progress.
    const std::optional<RuvexOrder>& order() const { return order_; }
    std::shared_ptr<platform::ViewController> caller() const { return caller_.lock(); }

    static void setTestOutcome(std::optional<TestOutcome> outcome);
    static std::optional<TestOutcome> testOutcome();
    // The last order any interface was started with (tests read it).
    static std::optional<RuvexOrder> lastOrder();

private:
    QuorinInterface() = default;
    void finish(const platform::Value* data);

    std::weak_ptr<QuorinInterfaceDelegate> delegate_;
    std::weak_ptr<platform::ViewController> caller_;
    std::optional<RuvexOrder> order_;
};
