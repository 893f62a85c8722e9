#include "sandbox/portal/PortalStandIn.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "messages/reply/PortReply.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "sandbox/StandInRegistry.h"
#include "sandbox/WebPages.h"

namespace sandbox {
namespace {

void htmlError(httplib::Response& response, int status, const std::string& why) {
    response.status = status;
    response.set_content("<html><body><h1>" + std::to_string(status) + "</h1><p>" + why + "</p></body></html>",
                         "text/html; charset=utf-8");
}

const StandInRegistration registeredPortalStandIn{"portal", "sandbox.portal_port", {
    {"transport.portal_base_url", "{origin}/"},
    {"life.web_host", "{address}"},
    {"app.statement_host", "{origin}"},
    {"life.petrol_activity_host", "{address}"},
    {"app.invite_page_url", "{origin}/app"},
    {"app.scan_pay_page_url", "{origin}/app/scanpay.html"},
    {"merchants.mall_url", "{origin}/mall"},
    {"merchants.award_record_url", "{origin}/mall/jump/6.do"},
    {"merchants.prize_award_record_url", "{origin}/mall/jump/6.do"},
    {"merchants.shake_share_url", "{origin}/activities/static/shakeshare/index.html"},
    {"merchants.shake_share_image_url", "{origin}/activities/static/shakeshare/shake.png"},
    {"life.recharge_discount_url", "{origin}/newwap/pxpage/home.action#!/rechargeDiscount"},
    {"game.lucky_wheel_url", "{origin}/qianwan/Qwgn"},
    {"game.casual_game_download_url", "{origin}/app/casualgame"}
}, [](int port) {
    StandInServer::Options options;
    options.port = port;
    return std::make_unique<PortalStandIn>(options);
}};

// The scan-to-pay page's form: the order its script read, paid with a pay
// password of six digits. A refusal names what is wrong and leads back.
void scanPayAnswer(const httplib::Request& request, httplib::Response& response) {
    auto form = postedForm(request);
    auto field = [&](const char* key) { return form[key]; };
    const auto text = readFixture(fixturesFolder("web") / "pages" / "scanpay-order.json");
    const auto order = platform::Value::parse(text.value_or(""), nullptr, false);
    const std::string password = field("password");
    std::string why;
    if (!order.is_object() || field("order").empty() || field("order") != order.value("order", ""))
        why = "订单不存在，请返回重新扫码。";
    else if (password.size() != 6 || !std::all_of(password.begin(), password.end(), [](unsigned char c) { return std::isdigit(c); }))
        why = "支付密码应为6位数字";
    if (!why.empty()) {
        response.status = 400;
        response.set_content(operatorPage("支付失败", {why}, "<div class=\"links\"><a href=\"/pay\">重新支付</a></div>\n"),
                             "text/html; charset=utf-8");
        return;
    }
    response.set_content(operatorPage("支付成功", {"商户：" + order.value("merchant", ""),
                                                   "支付金额：" + order.value("amount", "") + "元",
                                                   "订单号：" + order.value("order", "")},
                                      "<div class=\"links\"><a href=\"/mall/jump/5.do\">查看账单记录</a></div>\n"),
                         "text/html; charset=utf-8");
}

}  // namespace

PortalStandIn::PortalStandIn() : PortalStandIn(Options{}) {}

PortalStandIn::PortalStandIn(Options options) : StandInServer(std::move(options)) {
    route("GET", "/*", [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); });
    route("POST", kScanPayPath, [](const httplib::Request& request, httplib::Response& response) {
        scanPayAnswer(request, response);
    });
}

platform::Value PortalStandIn::versionReply() {
    return messages::portReply("getAppVersionCodeRsp", messages::replyHead("0", "成功"));
}

void PortalStandIn::setRawReply(const std::string& page, Reply reply) {
    std::lock_guard lock(mutex_);
    rawReplies_[page] = std::move(reply);
}

std::vector<PortalQuery> PortalStandIn::queries() const {
    std::lock_guard lock(mutex_);
    return queries_;
}

void PortalStandIn::handle(const httplib::Request& request, httplib::Response& response) {
    const std::string page = request.path.substr(1);
    // Every other path is one of the operator's web pages.
    if (page != kVersionPage) return serveWebPage("portal", request, response);
    PortalQuery query{page, request.get_param_value("imei"), request.get_param_value("networkState"),
                      request.get_header_value("citycode"), request.has_header("cellphone")};
    if (query.imei.empty()) return htmlError(response, 400, "imei is missing");
    if (query.networkState != "0" && query.networkState != "1")
        return htmlError(response, 400, "networkState must be 0 or 1");
    if (query.citycode.empty()) return htmlError(response, 400, "citycode is missing");

    std::optional<Reply> raw;
    {
        std::lock_guard lock(mutex_);
        queries_.push_back(query);
        if (auto it = rawReplies_.find(page); it != rawReplies_.end()) raw = it->second;
    }
    if (raw) return applyReply(*raw, request, response);
    response.status = 200;
    response.set_content(versionReply().dump(), "application/json; charset=utf-8");
}

}  // namespace sandbox
