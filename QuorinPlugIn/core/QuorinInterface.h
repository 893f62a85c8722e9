#pragma once
// The payment plug-in's entry. A paying screen makes one per payment, sets
// the result delegate and hands over its order; the interface copies the
// order into the session, fixes the device identity and starts the start-up
// flow. It keeps no state of its own: the session holds it for the run.
#include <functional>
#include <memory>
#include <string>

#include "QuorinPlugIn/core/QuorinInterfaceDelegate.h"
#include "QuorinPlugIn/core/RuvexOrder.h"

namespace platform {
class ViewController;
}
struct RuvexEnvelopeModel;

class QuorinInterface : public std::enable_shared_from_this<QuorinInterface> {
public:
    static constexpr const char* kVersion = "4.0.1.01";
    // A new run: whatever an earlier run left in the session goes first.
    static std::shared_ptr<QuorinInterface> create();
    // Set only by the tests of paying screens: it takes the order and the
    // result delegate in place of the plug-in's own run.
    using RunHook = std::function<void(const RuvexOrder&, std::weak_ptr<QuorinInterfaceDelegate>)>;
    static RunHook& runHook();

    // Stored as the session's delegate (not owned); the interface's own
    // delegate is always nothing.
    void setDelegate(std::weak_ptr<QuorinInterfaceDelegate> delegate);
    std::shared_ptr<QuorinInterfaceDelegate> delegate() const { return nullptr; }

    // Starts a payment run over `caller`.
    void InitQuorinLibOrder(const std::shared_ptr<platform::ViewController>& caller, const RuvexOrder& order);
    // The wallet mode for a partner messenger.
    void RuvexPosLibRuvexInfo(const std::shared_ptr<platform::ViewController>& caller,
                              const std::shared_ptr<RuvexEnvelopeModel>& envelope);
    // The version and the device identity into the session.
    void getQuorinBaseInfo();
    // No effect.
    void InitQuorinLibOrderInfoWithPreBankInfo(const void*, const void*, const void*) {}
    void registerWeChatAppWithDescription(const std::string&, const std::string&) {}

private:
    QuorinInterface() = default;
    void callerNavigation(const std::shared_ptr<platform::ViewController>& caller, bool saveHidden);
};
