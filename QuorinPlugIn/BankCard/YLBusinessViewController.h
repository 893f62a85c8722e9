#pragma once
// The invisible screen that hands a card-network quick payment to the
// quick-pay client and ends the run through the screen or dialog under it.
// Every pay screen and dialog opens it the same way, from the successful
// reply of its pay request (handOff...): the request record and text, the
// order number and date from the reply, the result to hand back, its view on
// top of the opener's view.
#include <memory>
#include <optional>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class BaseDialogView;
struct YLOrderPaymentReq;

class YLBusinessViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "YLBusinessViewController";
    YLBusinessViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    // Invisible over its opener.
    void viewDidLoad() override;

    // ---- the hand-off ----
    // From a screen: with the result dictionary, or (nothing) with the
    // reply's BACKURL and BACKDATA instead. The screen keeps it as a child.
    static std::shared_ptr<YLBusinessViewController> handOffFromScreen(const QuorinReply& reply,
                                                                       const std::shared_ptr<RuvexBaseViewController>& opener,
                                                                       std::optional<platform::Value> dict);
    // From a dialog, which keeps it.
    static std::shared_ptr<YLBusinessViewController> handOffFromDialog(const QuorinReply& reply,
                                                                       const std::shared_ptr<BaseDialogView>& opener,
                                                                       platform::Value dict);
    static YLOrderPaymentReq orderPaymentReq(const QuorinReply& reply);
    // The first eight characters of the trade time, else "".
    static std::string orderCreateDateFor(const std::optional<std::string>& tradeTime);
    // The record as pretty-printed JSON; a slash is written as it is.
    static std::string requestJsonFor(const YLOrderPaymentReq& req);

    // ---- what the opener sets ----
    const std::string& reqJson() const { return reqJson_; }
    void setReqJson(std::string value) { reqJson_ = std::move(value); }
    const std::string& orderNO() const { return orderNO_; }
    void setOrderNO(std::string value) { orderNO_ = std::move(value); }
    const std::string& orderCreateDate() const { return orderCreateDate_; }
    void setOrderCreateDate(std::string value) { orderCreateDate_ = std::move(value); }
    const std::optional<platform::Value>& dict() const { return dict_; }
    void setDict(std::optional<platform::Value> value) { dict_ = std::move(value); }
    const std::string& strBackURL() const { return strBackURL_; }
    void setStrBackURL(std::string value) { strBackURL_ = std::move(value); }
    const std::string& strBackData() const { return strBackData_; }
    void setStrBackData(std::string value) { strBackData_ = std::move(value); }
    // The opener, held weakly: it keeps this screen.
    std::shared_ptr<RuvexBaseViewController> fatherScreen() const { return fatherScreen_.lock(); }
    void setFatherClass(const std::shared_ptr<RuvexBaseViewController>& screen) { fatherScreen_ = screen; }
    std::shared_ptr<BaseDialogView> fatherDialog() const { return fatherDialog_.lock(); }
    void setFatherClass(const std::shared_ptr<BaseDialogView>& dialog) { fatherDialog_ = dialog; }

private:
    static std::shared_ptr<YLBusinessViewController> make(const QuorinReply& reply);

    std::string reqJson_, orderNO_, orderCreateDate_, strBackURL_, strBackData_;
    std::optional<platform::Value> dict_;
    std::weak_ptr<RuvexBaseViewController> fatherScreen_;
    std::weak_ptr<BaseDialogView> fatherDialog_;
};
