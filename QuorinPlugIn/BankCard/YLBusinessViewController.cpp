#include "QuorinPlugIn/BankCard/YLBusinessViewController.h"

#include "QuorinPlugIn/BankCard/YLOrderPaymentReq.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"

void YLBusinessViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::clear());
    view()->setOpaque(false);
}

YLOrderPaymentReq YLBusinessViewController::orderPaymentReq(const QuorinReply& reply) {
    YLOrderPaymentReq req;
    req.Version = reply.text("//ROOT/BODY/VERSION");
    req.MerchantId = reply.text("//ROOT/BODY/MERCHANTID");
    req.MerchOrderId = reply.text("//ROOT/BODY/MERCHORDERID");
    req.Amount = reply.text("//ROOT/BODY/AMOUNT");
    req.TradeTime = reply.text("//ROOT/BODY/TRADETIME");
    req.OrderId = reply.text("//ROOT/BODY/ORDERID");
    req.Sign = reply.text("//ROOT/BODY/SIGN");
    return req;
}

std::string YLBusinessViewController::orderCreateDateFor(const std::optional<std::string>& tradeTime) {
    return tradeTime && tradeTime->size() >= 8 ? tradeTime->substr(0, 8) : std::string();
}

std::string YLBusinessViewController::requestJsonFor(const YLOrderPaymentReq& req) {
    // The writer leaves "/" unescaped, so nothing needs stripping and escaped
    // characters of the values stay intact.
    auto bytes = ObjectConvertTools::getJSONOptionsError(req, ObjectConvertTools::kPrettyPrinted);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::shared_ptr<YLBusinessViewController> YLBusinessViewController::make(const QuorinReply& reply) {
    const auto req = orderPaymentReq(reply);
    auto screen = std::make_shared<YLBusinessViewController>();
    screen->setOrderNO(reply.body("RPMORDERNO"));
    screen->setOrderCreateDate(orderCreateDateFor(req.TradeTime));
    screen->setReqJson(requestJsonFor(req));
    return screen;
}

std::shared_ptr<YLBusinessViewController> YLBusinessViewController::handOffFromScreen(
    const QuorinReply& reply, const std::shared_ptr<RuvexBaseViewController>& opener, std::optional<platform::Value> dict) {
    auto screen = make(reply);
    screen->setFatherClass(opener);
    if (dict) {
        screen->setDict(std::move(dict));
    } else {
        screen->setStrBackURL(reply.body("BACKURL"));
        screen->setStrBackData(reply.body("BACKDATA"));
    }
    if (opener) {
        opener->addChildViewController(screen);
        opener->view()->addSubview(screen->view());
    }
    return screen;
}

std::shared_ptr<YLBusinessViewController> YLBusinessViewController::handOffFromDialog(
    const QuorinReply& reply, const std::shared_ptr<BaseDialogView>& opener, platform::Value dict) {
    auto screen = make(reply);
    screen->setFatherClass(opener);
    screen->setDict(std::move(dict));
    if (opener) {
        opener->handOffScreen = screen;
        opener->addSubview(screen->view());
    }
    return screen;
}

namespace {
const platform::RegisterViewController<YLBusinessViewController> registration(YLBusinessViewController::kClassName);
}
