/*
 * Declares a screen that gets the order as text from its opener and fetches the pay types itself.
 * The setters must run before the view loads, because the detail rows are built once from these
 * strings; orderid_ is read later, when a pay type is tapped.
 */
#pragma once
// The payment of an accepted coach order: the order's details, one button per
// pay type the service offers, and the service's pay page of the tapped type
// in the web container.
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "messages/life/CoachTicketReplies.pb.h"
#include "platform/foundation/Value.h"

// A forward declaration is enough, as the class holds UserContext through a shared_ptr.
class UserContext;

class CarPayViewController : public PelixBaseViewController, public PostCallBackDelegate {
public:
    static constexpr const char* kClassName = "CarPayViewController";
    const char* className() const override { return kClassName; }

    void setBusNumberStr(std::string v) { busNumberStr_ = std::move(v); }
    void setStartStationNameStr(std::string v) { startStationNameStr_ = std::move(v); }
    void setTerminalStationNameStr(std::string v) { terminalStationNameStr_ = std::move(v); }
    void setDepartDateStr(std::string v) { departDateStr_ = std::move(v); }
    void setDepartTimeStr(std::string v) { departTimeStr_ = std::move(v); }
    void setTicketNum(std::string v) { ticketNum_ = std::move(v); }
    void setPrice(std::string v) { price_ = std::move(v); }
    // An amount per ticket, kept as text and parsed to a number for the line that adds it to
    // price_.
    void setServerPrice(std::string v) { serverPrice_ = std::move(v); }
    void setAllPrice(std::string v) { allPrice_ = std::move(v); }
    void setOrderid(std::string v) { orderid_ = std::move(v); }
    const std::string& serverPrice() const { return serverPrice_; }
    const std::string& allPrice() const { return allPrice_; }

    void viewDidLoad() override;
    void buttonTouch(platform::Control& sender);
    void callBackStringErrorCodeAndStatus(const platform::Value* reply, long code, int status) override;
    bool respondsToCallBackStringErrorCodeAndStatus() const override { return true; }

    const std::vector<CoachPayType>& payList() const { return payList_; }
    const std::vector<std::shared_ptr<platform::Button>>& payButtons() const { return payButtons_; }

    // A pay page opens only over HTTPS on the coach service's own host.
    static bool isPayPageAddress(const std::string& url);

private:
    void initViews();
    void queryAllPayTypes();

    // payTitle_ has no setter: buttonTouch stores the tapped type's name there until the page
    // address arrives.
    std::string busNumberStr_, startStationNameStr_, terminalStationNameStr_, departDateStr_, departTimeStr_,
        ticketNum_, price_, serverPrice_, allPrice_, orderid_, payTitle_;
    std::vector<CoachPayType> payList_;
    // Kept so that a new list can take the old buttons off the view; the button at i has tag i and
    // stands for payList_[i].
    std::vector<std::shared_ptr<platform::Button>> payButtons_;
    std::shared_ptr<UserContext> userContext_;
};
