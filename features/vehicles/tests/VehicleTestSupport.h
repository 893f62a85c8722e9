#pragma once
// The vehicle screens' tests: the shell's screen set-up (window, message-port
// stand-in, signed-in user) with a fresh vehicle state per test, a
// navigation stack to show a screen in, and readers of what was sent and toasted.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorinPlugIn/core/QuorinInterface.h"
#include "app/widgets/PelixProgressView.h"
#include "shell/tests/ShellTestSupport.h"
#include "features/vehicles/state/CarBean.h"
#include "features/vehicles/state/DriverLicense.h"
#include "features/vehicles/state/VehicleReply.h"
#include "features/vehicles/state/WeiZhang.h"
#include "features/vehicles/state/WeizhangManager.h"
#include "features/vehicles/violations/WeizhangFinishNotice.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "messages/life/GetBindingCarinfo.pb.h"
#include "messages/life/GetBindingLisenceinfo.pb.h"
#include "messages/life/GetCarIllegalinfo.pb.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/kit/ToastCenter.h"

namespace vehicletest {

inline platform::Value reply(platform::Value content) {
    return platform::Value{{"msgType", "rsp"}, {"content", std::move(content)}};
}
inline platform::Value ok(platform::Value more = platform::Value::object()) {
    platform::Value c{{"resultCode", "0"}, {"resultMsg", "成功"}};
    c.update(more);
    return reply(c);
}
inline platform::Value code(const std::string& resultCode, const std::string& msg = "") {
    return reply({{"resultCode", resultCode}, {"resultMsg", msg}});
}
// A reply item read through its schema as the screens read it.
template <class Record>
Record record(const platform::Value& item) {
    return messages::readPlainJson<Record>(item, VehicleReply::kRule);
}
using CarItem = GetBindingCarinfoRsp::Car;
using ViolationItem = GetCarIllegalinfoRsp::Violation;
using LicenceItem = GetBindingLisenceinfoRsp::Licence;

class VehicleTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (const char* key : {kLisenceIsHaveKey, kWeizhangNotifyShowKey, kWeizhangNotifyTimestampKey,
                                WeizhangFinishNotice::kPendingKey})
            UserContext::removeInfoWidthKey(key);
        UserContext::hooks().makeWeizhangManager = [] { return std::make_shared<WeizhangManager>(); };
        UserContext::resetInstance();
        signIn();
    }
    void TearDown() override {
        QuorinInterface::runHook() = nullptr;
        ShellTest::TearDown();
    }
    // Every run of the payment plug-in from now answers `data` (nothing: the
    // user left) on the main loop, and its order is kept in `payments`.
    void answerPayments(std::optional<platform::Value> data) {
        QuorinInterface::runHook() = [this, data](const RuvexOrder& order, std::weak_ptr<QuorinInterfaceDelegate> d) {
            payments.push_back(order);
            platform::Dispatch::main().async([d, data] {
                if (auto screen = d.lock()) screen->QuorinInterfaceDidFinishWithData(nullptr, data ? &*data : nullptr);
            });
        };
    }
    std::shared_ptr<WeizhangManager> manager() const { return WeizhangManager::current(); }

    std::vector<sandbox::DecodedMessage> requests(const std::string& msgType) const {
        std::vector<sandbox::DecodedMessage> found;
        for (auto& m : server.decoded())
            if (m.msgType == msgType) found.push_back(m);
        return found;
    }
    // The fields of the n-th request of the type (from 1), once it was answered.
    platform::Value fieldsOf(const std::string& msgType, std::size_t n = 1) {
        if (!waitForSent(msgType, n)) return platform::Value();
        driver.settle();
        return requests(msgType)[n - 1].fields.all();
    }
    void clearToasts() { platform::ToastCenter::defaultCenter().reset(); }
    // What the stand-in answers a request of the signed-in number sent from
    // another of its devices (on the plain-JSON path): the reply's content.
    platform::Value askFromAnotherDevice(const std::string& msgType, platform::Value fields,
                                         const std::string& number = "13800000000") {
        fields["cellphone"] = number;
        fields["accessToken"] = "another-device";
        const std::string text =
            platform::Value{{"msgType", msgType}, {"createTime", "2026-12-27 20:00:00"}, {"content", fields}}.dump();
        platform::HttpRequest request;
        request.method = "POST";
        request.url = server.url(sandbox::MsgPortStandIn::kPath);
        request.body = platform::Bytes(text.begin(), text.end());
        const auto result = platform::HttpClient::fetch(request);
        if (!result.ok() || result.response->status != 200) return platform::Value::object();
        return platform::Value::parse(result.response->text(), nullptr, false).value("content", platform::Value::object());
    }
    // Until no loading view shows: the reply of the query that showed it has been handled.
    bool idle() {
        return waitFor([&] { return !driver.findOfType<PelixProgressView>(); });
    }

    static std::shared_ptr<CarBean> car(const std::string& number = "A12345", bool bound = true) {
        auto c = std::make_shared<CarBean>();
        c->carNum = number;
        c->carType = "02";
        c->engineNum = "B7X390";
        c->isself = "1";
        c->isBinding = bound;
        return c;
    }
    static std::shared_ptr<WeiZhang> violation(const std::string& status, const std::string& isself = "1") {
        auto w = std::make_shared<WeiZhang>();
        w->updateWith(record<ViolationItem>(
            {{"illegalId", "WZ0001"}, {"illegalTime", "2016-11-02 08:31:00"}, {"illegalAddress", "中山路"},
             {"illegalAction", "1344"}, {"illegalContent", "违反禁令标志指示"}, {"illegalHandle", "200"},
             {"illegalScore", "3"}, {"issuerName", "交警支队"}, {"lawArticle", "第三十八条"},
             {"status", status}, {"isself", isself}, {"dealTime", "2016-11-03"}, {"punishNum", "P001"}}));
        return w;
    }

    std::vector<RuvexOrder> payments;
};

}  // namespace vehicletest
