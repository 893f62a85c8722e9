#include <gtest/gtest.h>

#include <mutex>
#include <regex>

#include "RuvexSession/RuvexSession.h"
#include "SekvoSDK/CoreAPIManage.h"
#include "ZqvLib/ZendalDao.h"
#include "ZqvLib/ZendalLogin.h"
#include "ZqvLib/ZendalRequestData.h"
#include "ZqvLib/ZendalStart.h"
#include "framework/DavedActionRequest.h"
#include "framework/DavedActionResponse.h"
#include "framework/DavedActionResult.h"
#include "framework/DavedService.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Image.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/wallet/WalletServerStandIn.h"
#include "platform/testing/TestSupport.h"

using namespace platform;

namespace {

class AnswerRecorder : public DavedActionResult {
public:
    void refreshUIWithResultWithActionResponseWithErrorAtProgress(const std::string& name, int,
                                                                  const std::shared_ptr<DavedActionResponse>& response,
                                                                  const std::exception_ptr&, int) override {
        answers.emplace_back(name, response ? response->responseData() : std::any());
    }
    std::vector<std::pair<std::string, std::any>> answers;
};

// The handlers run on the action service, against the wallet stand-in.
class WalletActions : public ::testing::Test {
protected:
    void SetUp() override {
        Keychain::standard().clear();
        std::error_code ec;
        fs::remove(Files::documentsDir() / ZendalDao::kFileName, ec);
        for (const char* key : {"net.extra_ca_file", "wallet.base_url", "wallet.sekvo_endpoint"})
            previous.emplace_back(key, Settings::shared().value(key));
        Settings::shared().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        server.start();
        Settings::shared().set("wallet.base_url", server.url("/didadi/"));
        Settings::shared().set("wallet.sekvo_endpoint", server.url("/none"));
        service->startService();
    }
    void TearDown() override {
        // The security component start of a sign-in ends before the servers go.
        platform::testing::waitFor([] { return CoreAPIManage::sharedCoreAPIManage().operationQueue()->operationCount() == 0; });
        service->endService();
        server.stop();
        for (auto& p : previous) Settings::shared().set(p.first, p.second);
    }
    // Posts one action and waits for its answer.
    std::any post(const std::string& name, std::any data) {
        auto request = std::make_shared<DavedActionRequest>();
        request->setActionName(name);
        request->setRequestData(std::move(data));
        std::size_t before = screen->answers.size();
        service->handleActionRefreshUI(request, screen);
        EXPECT_TRUE(platform::testing::waitFor([&] { return screen->answers.size() > before; }));
        return screen->answers.size() > before ? screen->answers.back().second : std::any();
    }
    std::shared_ptr<RuvexSession> initialised() {
        auto answer = zendal::list(post("zendalInit", ZendalList{std::string(), std::string("DEV1"), std::string("2.0"), 1}));
        return zendal::session(answer, 0);
    }
    static std::string reply(const std::string& code, const std::string& body = "") {
        return sandbox::WalletServerStandIn::replyText(code, body);
    }

    sandbox::WalletServerStandIn server;
    std::shared_ptr<DavedService> service = std::make_shared<DavedService>();
    std::shared_ptr<AnswerRecorder> screen = std::make_shared<AnswerRecorder>();
    std::vector<std::pair<std::string, Value>> previous;
};

}  // namespace

TEST_F(WalletActions, InitialisationMakesAnMcidAndASessionOfItsOwn) {
    auto answer = zendal::list(post("zendalInit", ZendalList{std::string(), std::string("DEV1"), std::string("2.0"), 0}));
    ASSERT_EQ(answer.size(), 4u);
    auto session = zendal::session(answer, 0);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->timeout(), 90u);
    EXPECT_EQ(zendal::text(answer, 2), "DEV1");
    std::string mcid = zendal::text(answer, 3).value_or("");
    EXPECT_EQ(mcid.size(), 32u);
    EXPECT_TRUE(std::regex_match(mcid.substr(0, 14), std::regex("\\d{14}")));
    auto sent = server.walletRequests("2100000");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].headValue("MCID"), mcid);
    EXPECT_EQ(sent[0].headValue("DEVICEID"), "DEV1");
    EXPECT_EQ(std::any_cast<RuvexResponse>(answer[1]).RSPCD(), "000000");

    server.script("2100000", {reply("CLI00002")});
    EXPECT_FALSE(post("zendalInit", ZendalList{std::string("MC"), std::string("D"), std::string("2.0"), 1}).has_value());
}

TEST_F(WalletActions, TheMobileNumberCheckTellsItsOutcomes) {
    auto session = initialised();
    ASSERT_TRUE(session);
    auto outcome = [&](const std::string& mobile) {
        auto answer = zendal::list(post("checkLoginMobileNo", ZendalList{session, mobile}));
        return std::pair{zendal::number(answer, 0).value_or(-9), answer};
    };
    server.script("2201102", {reply("000000", "<REG_FLG>y</REG_FLG><AGR_FLG>Y</AGR_FLG>")});
    auto registered = outcome("13800000000");
    EXPECT_EQ(registered.first, 1);
    EXPECT_EQ(UserDefaults::standard().stringForKey(ZendalLogin::agreementKey("13800000000")), "Y");
    server.script("2201102", {reply("000000")});
    auto unknown = outcome("13800000000");
    EXPECT_EQ(unknown.first, 0);
    EXPECT_EQ(unknown.second.size(), 1u);
    server.script("2201102", {reply("CLI00001")});
    EXPECT_EQ(outcome("13800000000").first, -1);

    ZendalDao dao;
    ASSERT_EQ(dao.open(), 0);
    dao.zendal_init();
    dao.saveUserInfoWithGesturePwdWithLoginPwd("13800000000", "", "secret");
    dao.close();
    server.script("2201102", {reply("000000", "<REG_FLG>Y</REG_FLG>")});
    auto withRecord = outcome("13800000000");
    EXPECT_EQ(withRecord.first, 4);
    ASSERT_EQ(withRecord.second.size(), 2u);
    EXPECT_EQ(std::any_cast<Value>(withRecord.second[1])["loginPwd"], "secret");
}

TEST_F(WalletActions, SignInAgreesSavesAndTellsTheHost) {
    auto session = initialised();
    ASSERT_TRUE(session);
    std::mutex mutex;  // the notifications come on the action's worker
    std::vector<std::string> heard;
    Value told;
    std::vector<NotificationCenter::Token> tokens;
    for (const char* name : {ZendalLogin::kLoginOk, "reloadAccountBalance", "reloadDZQ", "reloadFVNH5",
                             "sendLocalInfoNotice"})
        tokens.push_back(NotificationCenter::defaultCenter().addObserver(name, [&, name](const Notification& n) {
            std::lock_guard lock(mutex);
            heard.push_back(name);
            if (std::string(name) == ZendalLogin::kLoginOk) told = std::any_cast<Value>(n.object);
        }));
    UserDefaults::standard().setObjectForKey("Y", ZendalLogin::agreementKey("13800000000"));
    server.addToSignIn("<PAYPSWDSETFLAG>0</PAYPSWDSETFLAG>");
    auto answer = zendal::list(post("zendalLogin", ZendalList{std::string("13800000000"), std::string("secret"), session}));
    ASSERT_EQ(answer.size(), 4u);
    EXPECT_TRUE(std::any_cast<RuvexResponse>(answer[0]).isSuccess());
    EXPECT_EQ(zendal::text(answer, 3), "");
    EXPECT_EQ(server.walletRequests("2201190").at(0).bodyValue("SMSNO"), "");
    EXPECT_EQ(server.walletRequests("2202044").size(), 1u);
    EXPECT_FALSE(UserDefaults::standard().stringForKey(ZendalLogin::agreementKey("13800000000")));
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(heard, (std::vector<std::string>{ZendalLogin::kLoginOk, "reloadAccountBalance", "reloadDZQ",
                                                   "reloadFVNH5", "sendLocalInfoNotice"}));
        EXPECT_EQ(told["PAYPSWDSETFLAG"], "N");  // listeners see only "Y", "y" or "N"
        heard.clear();
    }
    ZendalDao dao;
    ASSERT_EQ(dao.open(), 0);
    auto saved = dao.getInfoFromUser("13800000000");
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["loginPwd"], "secret");
    dao.close();

    // A lower-case flag asks for nothing more; with COMLOCFLG "0" the record is kept and nobody is told.
    UserDefaults::standard().setObjectForKey("y", ZendalLogin::agreementKey("13800000000"));
    server.addToSignIn("<COMLOCFLG>0</COMLOCFLG><PAYPSWDSETFLAG>0</PAYPSWDSETFLAG>");
    auto quiet = zendal::list(
        post("zendalBackToHomeWithLogin", ZendalList{std::string("13800000000"), std::string("secret"), session}));
    ASSERT_EQ(quiet.size(), 4u);
    EXPECT_EQ(std::any_cast<RuvexResponse>(quiet[0]).text("PAYPSWDSETFLAG"), "0");
    EXPECT_EQ(server.walletRequests("2202044").size(), 1u);
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(heard.empty());
    }
    for (auto t : tokens) NotificationCenter::defaultCenter().removeObserver(t);
}

TEST_F(WalletActions, StartCarriesTheEarlierLoginOverAndForgetsItsPasswords) {
    auto& defaults = UserDefaults::standard();
    defaults.setObjectForKey("", "login_user");
    defaults.setObjectForKey("oldpw", "login_pwd");
    defaults.setObjectForKey("0147", "KeyForCurrentPatternToUnlock");
    EXPECT_FALSE(post("ZendalStart", {}).has_value());  // nobody saved yet
    EXPECT_TRUE(defaults.stringForKey("login_user"));
    EXPECT_FALSE(defaults.stringForKey("login_pwd"));
    EXPECT_FALSE(defaults.stringForKey("KeyForCurrentPatternToUnlock"));

    defaults.setObjectForKey("13800000000", "login_user");
    defaults.setObjectForKey("oldpw", "login_pwd");
    defaults.setObjectForKey("0147", "KeyForCurrentPatternToUnlock");
    auto record = std::any_cast<Value>(post("ZendalStart", {}));
    EXPECT_EQ(record["username"], "13800000000");
    EXPECT_EQ(record["loginPwd"], "oldpw");
    EXPECT_EQ(record["gesturePwd"], "0147");
    EXPECT_FALSE(defaults.stringForKey("login_user"));

    // A number that already has a record gets nothing added.
    defaults.setObjectForKey("13800000000", "login_user");
    defaults.setObjectForKey("other", "login_pwd");
    record = std::any_cast<Value>(post("ZendalStart", {}));
    EXPECT_EQ(record["loginPwd"], "oldpw");
    EXPECT_FALSE(defaults.stringForKey("login_pwd"));
}

TEST_F(WalletActions, TheStartPageImageIsCachedOncePerAddress) {
    auto session = initialised();
    ASSERT_TRUE(session);
    sandbox::StandInServer images;
    auto png = Image::imageWithColor(Color(1, 0, 0, 1), Size{4, 4})->pngData();
    sandbox::Reply picture;
    picture.body = toString(png);
    picture.contentType = "image/png";
    for (const char* path : {"/start.PNG", "/start.gif", "/b.jpeg"}) images.script("GET", path, {picture, picture});
    images.start();
    auto& defaults = UserDefaults::standard();
    auto advertise = [&](const std::string& address) {
        server.script("2100010", {reply("000000", address.empty() ? "" : "<MARKETINGSTARTPAGE>" + address +
                                                                             "</MARKETINGSTARTPAGE>")});
        EXPECT_FALSE(post("zendalGetLogoUrl", std::any(session)).has_value());
    };
    std::string address = images.url("/start.PNG");
    advertise(address);
    advertise(address);
    EXPECT_EQ(images.requests("/start.PNG").size(), 1u);
    EXPECT_EQ(defaults.stringForKey("ZendalLogoPageUrl"), address);
    auto file = defaults.stringForKey("ZendalLogoPageLocalPath").value_or("");
    EXPECT_TRUE(std::regex_search(file, std::regex("/Caches/LogoPageCache/[0-9A-F-]{36}\\.png$"))) << file;
    EXPECT_TRUE(fs::exists(file));

    advertise(images.url("/start.gif"));  // fetched, but not a cacheable address
    EXPECT_EQ(defaults.stringForKey("ZendalLogoPageUrl"), address);
    advertise("");
    EXPECT_FALSE(defaults.stringForKey("ZendalLogoPageUrl"));
    EXPECT_FALSE(defaults.stringForKey("ZendalLogoPageLocalPath"));
    EXPECT_TRUE(fs::exists(file));

    auto logo = zendal::list(post("downloadUserLogo", ZendalList{images.url("/b.jpeg"), std::string("u1")}));
    ASSERT_EQ(logo.size(), 2u);
    EXPECT_TRUE(std::regex_search(defaults.stringForKey("u1UserLogoLocalPath").value_or(""), std::regex("\\.jpg$")));
    auto none = zendal::list(post("downloadUserLogo", ZendalList{images.url("/missing.png"), std::string("u2")}));
    EXPECT_EQ(none.size(), 1u);
    images.stop();
}

TEST_F(WalletActions, SmsCodesPasswordResetAgreementAndTheDeviceModel) {
    Settings::shared().set("device.machine", "iPhone7,2");
    auto session = initialised();
    ASSERT_TRUE(session);
    EXPECT_EQ(server.walletRequests("2100000").at(0).headValue("UA"), "iPhone6");
    Settings::shared().set("device.machine", "Phone9,9");
    EXPECT_EQ(ZendalLogin::getCurrentDeviceModel(), "Phone9,9");
    Settings::shared().set("device.machine", "x86_64");
    EXPECT_EQ(ZendalLogin::getCurrentDeviceModel(), "iPhoneSimulator");
    Settings::shared().set("device.machine", "");

    // Three elements: no pay password goes with the SMS code request.
    auto code = post("zendalGetSmsCode", ZendalList{session, std::string("13800000000"), 3});
    EXPECT_TRUE(std::any_cast<RuvexResponse>(code).isSuccess());
    auto asked = server.walletRequests("2201110");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].bodyValue("USETYP"), "3");
    EXPECT_EQ(asked[0].bodyValue("PAYPSW"), "");
    post("zendalGetSmsCode", ZendalList{session, std::string("13800000000"), 3, std::string("135790")});
    EXPECT_EQ(server.walletRequests("2201110").at(1).payPassword, "135790");

    post("zendalCheckSmsCode", ZendalList{session, std::string("13800000000"), 3, std::string("5521")});
    EXPECT_EQ(server.walletRequests("2201111").at(0).bodyValue("MSGPSW"), "5521");

    auto reset = zendal::list(
        post("zendalResetLoginPwd", ZendalList{session, std::string("13800000000"), std::string("new1pass"), std::string("77")}));
    ASSERT_EQ(reset.size(), 2u);
    EXPECT_EQ(zendal::text(reset, 1), "new1pass");
    EXPECT_EQ(server.walletRequests("2202045").at(0).loginPassword, "new1pass");

    post("zendalLogin", ZendalList{std::string("13800000000"), std::string("secret"), session});
    auto agreed = post("zendalAgreeOpen", ZendalList{session});
    EXPECT_TRUE(std::any_cast<RuvexResponse>(agreed).isSuccess());
    EXPECT_EQ(server.walletRequests("2202044").size(), 1u);
    EXPECT_FALSE(post("zendalAgreeOpen", ZendalList{}).has_value());  // no session, nothing done
}

TEST_F(WalletActions, PayCodeActionsSendTheirArgumentsAndEmptyTheLoginPassword) {
    auto session = initialised();
    ASSERT_TRUE(session);
    auto found = post("zqv2107000", ZendalList{session, std::string("13800000000")});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(std::any_cast<RuvexResponse>(found).text("ISBIND"), "1");
    session->setM_sessionid(std::any_cast<RuvexResponse>(found).text("SESSIONID"));
    session->setM_loginPwd("secret");
    auto state = post("zendalQryBarpayState", ZendalList{session});
    EXPECT_EQ(std::any_cast<RuvexResponse>(state).text("BARPAY"), "1");
    EXPECT_EQ(session->m_loginPwd(), "");

    session->setM_loginPwd("secret");
    auto refreshed = zendal::list(post("zendalRefreshBarcode", ZendalList{session}));
    ASSERT_EQ(refreshed.size(), 1u);
    EXPECT_EQ(std::any_cast<RuvexResponse>(refreshed[0]).text("BARCODE"), "123456789012345678");
    EXPECT_EQ(server.walletRequests("2201202").at(0).bodyValue("BARCODE"), "");
    EXPECT_EQ(session->m_loginPwd(), "");

    post("zendalChangeBarpayBalance", ZendalList{session, 500, std::string("123456")});
    auto limit = server.walletRequests("2201204").at(0);
    EXPECT_EQ(limit.bodyValue("USRMLYAMT"), "500");
    EXPECT_EQ(limit.payPassword, "123456");
    post("zendalChangeBarpayState", ZendalList{session, 2, std::string(), std::string()});
    auto change = server.walletRequests("2201200").at(0);
    EXPECT_EQ(change.bodyValue("OPRFLG"), "2");
    EXPECT_EQ(change.bodyValue("DYNSMS"), "");
    EXPECT_FALSE(post("noSuchBarpayAction", ZendalList{session}).has_value());
}

TEST_F(WalletActions, AccountMessageAndFurtherActionsSendWhatTheyAreGiven) {
    auto session = initialised();
    ASSERT_TRUE(session);
    auto found = post("zqv2107000", ZendalList{session, std::string("13800000000")});
    ASSERT_TRUE(found.has_value());
    session->setM_sessionid(std::any_cast<RuvexResponse>(found).text("SESSIONID"));
    session->setM_username("13800000000");

    // The reset form sends the proof pair of its kind and empties the others.
    Value form = {{"MBLNO", "13800000000"}, {"MDFTYP", "2"},     {"PAYPWD", "135790"}, {"SECMBL", "13900000000"},
                  {"CHKNO", "4321"},        {"QUES1", "宠物"}, {"IDNO", "330100"}};
    ASSERT_TRUE(post("zendalResetPayPwd", ZendalList{session, form}).has_value());
    auto reset = server.walletRequests("2202040").at(0);
    EXPECT_EQ(reset.bodyValue("SECMBL"), "13900000000");
    EXPECT_EQ(reset.bodyValue("CHKNO"), "4321");
    EXPECT_EQ(reset.bodyValue("QUES1"), "");
    EXPECT_EQ(reset.bodyValue("IDNO"), "");

    // A binding that succeeded keeps its reply when the account query fails.
    server.script("2202310", {reply("CLI00005"), reply("000000", "<RELFLG>1</RELFLG><USRCNM>张三</USRCNM>")});
    ZendalList card{session, std::string("0102"), std::string("AGR1"), std::string("6222000011112222"), std::string(),
                    std::string(), 1, std::string("13800000000"), std::string("张三"), std::string("330100"),
                    std::string("1"), std::string("123456"), std::string("J1")};
    auto bound = std::any_cast<RuvexResponse>(post("zendalAddBankCard", card));
    EXPECT_TRUE(bound.isSuccess());
    EXPECT_FALSE(bound.text("RELFLG"));
    bound = std::any_cast<RuvexResponse>(post("zendalAddBankCard", card));
    EXPECT_EQ(bound.text("RELFLG"), "1");
    EXPECT_EQ(bound.text("USRCNM"), "张三");
    EXPECT_EQ(zendal::list(post("zendalGetAccountInfo", ZendalList{session, std::string("a")})).size(), 2u);

    // The feedback takes its session second; a password change of six elements sends nothing.
    auto feedback = zendal::list(post("ruvex_2201141", ZendalList{std::string("很好用"), session}));
    ASSERT_EQ(feedback.size(), 1u);
    EXPECT_EQ(server.walletRequests("2201141").at(0).bodyValue("OSVER"), "iphone5");
    EXPECT_EQ(server.walletRequests("2201141").at(0).bodyValue("FEEDBACK"), "很好用");
    ZendalList six{session, std::string("1"), std::string(), std::string(), std::string(), std::string("a"), std::string("b")};
    six.pop_back();
    EXPECT_FALSE(post("rvx_2202010", six).has_value());
    EXPECT_TRUE(server.walletRequests("2202010").empty());

    ASSERT_TRUE(post("putNoticeNum", ZendalList{session}).has_value());
    auto notice = server.walletRequests("2201195").at(0);
    EXPECT_EQ(notice.bodyValue("PUSHUSERID"), "");
    EXPECT_EQ(notice.bodyValue("READNUM"), "0");
    for (const char* unknown : {"zendalNoSuchAccountAction", "rvx_0000000", "noSuchNotice"})
        EXPECT_FALSE(post(unknown, ZendalList{session}).has_value()) << unknown;
}
