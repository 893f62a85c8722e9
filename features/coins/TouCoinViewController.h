#pragma once
// The coin stealing that the gold-coin park embeds: up to six of the user's
// contacts on the operator's network, drawn when it opens and again on every
// shake, or picked in the contact picker, each shown with the coins the
// server says can be taken from it; a tap on a contact's coins takes them, and
// a prize chest shows while a pass of state queries offered a chance at one.
#include <functional>
#include <string>
#include <vector>

#include "app/People.h"
#include "shell/PelixBaseViewController.h"
#include "shell/UserContactsViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class TouCoinViewController : public PelixBaseViewController, public PostCallBackDelegate, public UserContactsDelegate {
public:
    static constexpr const char* kClassName = "TouCoinViewController";
    static constexpr const char* kStateType = "2.20.1";
    static constexpr const char* kStealType = "2.21.1";
    static constexpr const char* kChestType = "2.39.1";
    static constexpr std::size_t kSlots = 6;
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;

    // A shake in the park: new contacts, their states asked again.
    void shake();

    // Up to six of the records: with more than six, six distinct ones, each
    // from a random start stepping on past those drawn; else all in order.
    static std::vector<platform::Value> drawContacts(const platform::Value& records,
                                                     const std::function<std::size_t()>& random);
    // The numbers asked about per request: slots 0-1, 2-3, then the rest.
    static std::vector<std::vector<std::string>> requestGroups(const std::vector<platform::Value>& slots);

    const std::vector<platform::Value>& slots() const { return slots_; }
    const std::string& prizeCode() const { return prizeCode_; }
    const std::shared_ptr<platform::Button>& chestButton() const { return chestButton_; }
    const std::shared_ptr<platform::Button>& pickButton() const { return pickButton_; }

    // The contacts picked: they take the drawn ones' places from the first
    // on, as many as were drawn, and their states are asked.
    void userContacts(const std::shared_ptr<std::vector<People>>& contacts) override;

    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }
    void callBackStringErrorCode(const platform::Value* reply, long code) override;
    bool respondsToCallBackStringErrorCode() const override { return true; }

private:
    void initUserContacts();
    void checkLiuLiang();
    void showStates();
    void touJinBi(std::size_t slot);
    void openChest(const std::string& code);
    void coinTapped(platform::Control& control);
    void chestTapped(platform::Control&);
    void pickTapped(platform::Control&);

    std::vector<platform::Value> slots_;
    // The coins that can be taken, by number, from the pass's replies.
    std::vector<std::pair<std::string, std::string>> states_;
    std::string prizeCode_ = "0";
    std::string stealing_;
    int awaited_ = 0;
    std::vector<std::shared_ptr<platform::Label>> names_;
    std::vector<std::shared_ptr<platform::Button>> coins_;
    std::shared_ptr<platform::Button> chestButton_;
    std::shared_ptr<platform::Button> pickButton_;
    std::shared_ptr<std::vector<People>> picked_;
};
