/*
 * Declares a screen that is both the receiver of its service replies and the delegate of its text
 * fields. An opener sets the texts of the run and then shows the screen, because loading the view
 * reads them for the rows and the first request. The reply supplies the seats and the fee, from
 * which the amounts are worked out.
 */
#pragma once
// The order form of one coach run: the run, the seats left and the fee from
// the service, up to three tickets for one holder, the order, and then the
// payment screen of the new order.
#include <memory>
#include <optional>
#include <string>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "platform/ui/TextField.h"

namespace platform {
// Declared by name alone, which is enough for the shared pointers below. The source file includes
// the full types.
class ProgressHUD;
}
class UserContext;

class TripCarDingDanViewController : public PelixBaseViewController,
                                     public PostCallBackDelegate,
                                     public platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "TripCarDingDanViewController";
    // Marks the count field for the digit check. The name and phone fields do not get it.
    static constexpr long kCountTag = 221;
    const char* className() const override { return kClassName; }

    // Must be a number written as text: it is parsed for the amounts and also passed on unchanged
    // in the order and to the payment screen.
    void setPiaoJiaStr(std::string v) { piaoJiaStr_ = std::move(v); }
    void setBusNumberStr(std::string v) { busNumberStr_ = std::move(v); }
    void setBusLineStr(std::string v) { busLineStr_ = std::move(v); }
    void setStartStationIdStr(std::string v) { startStationIdStr_ = std::move(v); }
    void setStartStationNameStr(std::string v) { startStationNameStr_ = std::move(v); }
    void setTerminalStationIdStr(std::string v) { terminalStationIdStr_ = std::move(v); }
    void setTerminalStationNameStr(std::string v) { terminalStationNameStr_ = std::move(v); }
    void setDepartDateStr(std::string v) { departDateStr_ = std::move(v); }
    void setDepartTimeStr(std::string v) { departTimeStr_ = std::move(v); }
    void setTyid(std::string v) { tyid_ = std::move(v); }

    void viewDidLoad() override;
    void leftButtonTouch(platform::Control& sender) override;
    void tijiaoNew(platform::Control& sender);

    // The status is the number given with the request: 0 for the seats, 1 for the order. Other
    // values are ignored.
    void callBackStringErrorCodeAndStatus(const platform::Value* reply, long code, int status) override;
    bool respondsToCallBackStringErrorCodeAndStatus() const override { return true; }
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range,
                                                                 const std::string& text) override;
    void textFieldDidBeginEditing(platform::TextField& field) override;
    void textFieldDidEndEditing(platform::TextField& field) override;
    bool textFieldShouldReturn(platform::TextField& field) override;

    static bool validateNumber(const std::string& text);

    // This and the other accessors return null until the view has loaded and built the controls.
    const std::shared_ptr<platform::TextField>& goupiaoShu() const { return goupiaoShu_; }
    const std::shared_ptr<platform::TextField>& nameField() const { return name_; }
    const std::shared_ptr<platform::TextField>& telField() const { return tel_; }
    const std::shared_ptr<platform::Label>& label5() const { return label5_; }
    const std::shared_ptr<platform::Label>& label6() const { return label6_; }
    const std::shared_ptr<platform::Label>& label7() const { return label7_; }

private:
    void initLabelViews();
    void countEnded();
    void showAmount();
    void moveView(double by);

    std::string piaoJiaStr_, busNumberStr_, busLineStr_, startStationIdStr_, startStationNameStr_,
        terminalStationIdStr_, terminalStationNameStr_, departDateStr_, departTimeStr_, tyid_;
    std::shared_ptr<UserContext> userContext_;
    std::shared_ptr<platform::TextField> goupiaoShu_, name_, tel_;
    std::shared_ptr<platform::Label> label5_, label6_, label7_;
    // Set from sending an order until its reply arrives, and null otherwise.
    std::shared_ptr<platform::ProgressHUD> overlay_;
    // The first two are prices per ticket, the last two the same prices times the count. With 65
    // and 2, three tickets give 195 and 6.
    float seatPrice_ = 0, servicePrice_ = 0, noePrices_ = 0, nowServicePtices_ = 0;
    // The seats left, 0 until the service answers, and the most tickets in one order.
    int yuPiaoCount_ = 0, xianzhiGoumaiCount_ = 3;
};
