#include "TelvixLibrary/earn/NetRaidersViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "TelvixLibrary/TelvixGlobals.h"
#include "TelvixLibrary/crypto/SecurityUtil.h"
#include "TelvixLibrary/earn/ScheduleInfoView.h"
#include "TelvixLibrary/models/JSONModel.h"
#include "TelvixLibrary/net/BaseAFHTTPManager.h"
#include "TelvixLibrary/screens/WebViewController.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/kit/ProgressHUD.h"

using namespace platform;

namespace {

constexpr long kBarLogoTag = 10000;

// "code" as a number: a number, or text beginning with one; anything else reads as 0.
long readCode(const Value& reply) {
    if (!reply.is_object() || !reply.contains("code")) return 0;
    const Value& code = reply["code"];
    if (code.is_number()) return code.get<long>();
    if (code.is_string()) return std::strtol(code.get<std::string>().c_str(), nullptr, 10);
    return 0;
}

double number(const Value& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return std::strtod(v.get<std::string>().c_str(), nullptr);
    return 0;
}

std::string textOf(const Value& info, const char* key) {
    if (!info.is_object() || !info.contains(key)) return "";
    const Value& v = info[key];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) return fmt::format("{}", v.get<double>());
    return "";
}

// A list of records, or none at all when one element lacks a required key.
template <class Record>
std::vector<Record> wholeList(const Value& array) {
    Error error;
    auto records = JSONModel<Record>::arrayOfModelsFromDictionaries(array, &error);
    if (!error.message.empty()) return {};
    return records;
}

std::shared_ptr<Button> barButton(const char* image) {
    auto button = std::make_shared<Button>(Rect{0, 0, 22, 22});
    button->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    button->setImageForState(Image::named(image));
    button->setContentEdgeInsets({0, 10, 0, -10});
    return button;
}

}  // namespace

NetRaidersViewController::NetRaidersViewController() { initWithNibNameBundle(kClassName, nullptr); }

void NetRaidersViewController::declareConnections(InterfaceConnections& c) {
    c.outlet("ContentView", contentView_);
    c.outlet("lightBgView", lightBgView_);
    c.outlet("whiteLineImg", whiteLineImg_);
    c.outlet("firstWhiteImg", firstWhiteImg_);
    c.outlet("lastWhiteImg", lastWhiteImg_);
    c.outlet("today_M", today_M_);
    c.outlet("month_M", month_M_);
    c.outlet("scrView", scrView_);
    c.outlet("getItButton", getItButton_);
    c.action("getIt", std::function<void()>([this] { getIt(); }));
}

void NetRaidersViewController::viewDidLoad() {
    MyBaseNetRaidersViewController::viewDidLoad();
    setTitle("赚流量");
    if (auto nav = navigationController()) {
        TextAttributes attributes;
        attributes.foregroundColor = Color::white();
        attributes.font = Font::systemFontOfSize(20);
        nav->navigationBar()->setTitleTextAttributes(attributes);
    }
    updateNavigationBackButton();
    view()->setBackgroundColor(Color::rgb(232, 233, 232));
    initUI();
    getLevelInfoRequest();
    getCoinInfoRequest();
}

void NetRaidersViewController::viewWillAppear(bool animated) {
    MyBaseNetRaidersViewController::viewWillAppear(animated);
    refrashUI();
}

void NetRaidersViewController::viewDidAppear(bool animated) {
    MyBaseNetRaidersViewController::viewDidAppear(animated);
    addLookHere();
}

void NetRaidersViewController::updateNavigationBackButton() {
    if (auto nav = navigationController())
        if (auto logo = nav->navigationBar()->viewWithTag(kBarLogoTag)) logo->setHidden(true);
    auto back = barButton("back.png");
    back->setAccessibilityLabel("back");
    std::weak_ptr<NetRaidersViewController> weak = sharedAs<NetRaidersViewController>();
    back->addTargetActionForControlEvents(
        [weak](Control&) {
            if (auto self = weak.lock()) self->backButtonTapped();
        },
        ControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItems({std::make_shared<BarButtonItem>(back)});
}

void NetRaidersViewController::backButtonTapped() {
    Log::system().info("back button tapped:{}", Date::now().timeIntervalSince1970());
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void NetRaidersViewController::test() {
    if (!TelvixGlobals::sharedInstance().test()) return;
    auto home = barButton("mian.png");
    home->setAccessibilityLabel("home");
    std::weak_ptr<NetRaidersViewController> weak = sharedAs<NetRaidersViewController>();
    home->addTargetActionForControlEvents(
        [weak](Control&) {
            if (auto self = weak.lock()) self->homeButtonTapped();
        },
        ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItems({std::make_shared<BarButtonItem>(home)});
}

void NetRaidersViewController::homeButtonTapped() {
    auto root = TelvixGlobals::sharedInstance().rootViewController();
    if (auto nav = navigationController(); nav && root) nav->popToViewControllerAnimated(root, true);
}

void NetRaidersViewController::initUI() {
    double w = Screen::mainScreen().bounds().width();
    greenView_ = std::make_shared<ImageView>(nullptr);
    greenView_->layer()->setCornerRadius(4);
    greenView_->setClipsToBounds(true);
    greenView_->setFrame(Rect{0, 0, 0, 7});
    buleLineImg_ = std::make_shared<ImageView>(Image::named("line_lan3.png"));
    if (auto line = whiteLineImg_.lock()) line->addSubview(buleLineImg_);
    if (auto bar = Image::named("lv_line_x.png")) greenView_->setImage(bar->resizableImageWithCapInsets({25, 10, 25, 10}));
    if (auto light = lightBgView_.lock()) light->insertSubviewAtIndex(greenView_, 0);
    if (auto scroll = scrView_.lock()) {
        int column = 0;
        for (const char* title : {"今日已获得流量券", "本月已获得流量券"}) {
            auto header = std::make_shared<Label>(Rect{w / 2 * column++, 10, w / 2, 30});
            header->setBackgroundColor(Color::clear());
            header->setTextColor(Color::darkGray());
            header->setFont(Font::boldSystemFontOfSize(16));
            header->setTextAlignment(TextAlignment::Center);
            header->setText(title);
            scroll->addSubview(header);
        }
    }
    initPaket();
}

void NetRaidersViewController::initPaket() {
    double w = Screen::mainScreen().bounds().width();
    auto scroll = scrView_.lock();
    if (!scroll) return;
    auto self = sharedAs<NetRaidersViewController>();
    const char* images[] = {"m_70.png", "m_150.png", "m_500.png"};
    for (int column = 0; column < 2; ++column) {
        auto& packets = column == 0 ? paketsArray_ : monthPaketsArray_;
        for (int i = 0; i < 3; ++i) {
            auto packet = FlowPacketView::initWithFrame(Rect{w / 2 * column, 40.0 + 63 * i, w / 2, 53});
            packet->setM_delegate(std::weak_ptr<FlowPacketViewDelegate>(self));
            packet->packetImg()->setImage(Image::named(images[i]));
            scroll->addSubview(packet);
            packets.push_back(packet);
        }
    }
    const double y = 229;
    auto heading = std::make_shared<Label>(Rect{5, y + 20, 300, 20});
    heading->setText("领取流量券说明");
    heading->setFont(Font::fontWithNameSize("Helvetica-Bold", 16));
    scroll->addSubview(heading);

    std::string rules = TelvixGlobals::sharedInstance().duvaFlowRules().value_or("");
    std::replace(rules.begin(), rules.end(), '|', '\n');
    Size size = rules.empty() ? Size{}
                              : TextLayout::sizeWithFontConstrainedToSize(rules, Font::systemFontOfSize(12),
                                                                          Size{w - 20, 10000});
    if (!lb_) {
        lb_ = std::make_shared<Label>(Rect{5, y + 40, size.width, size.height});
        lb_->setNumberOfLines(0);
        lb_->setText(rules);
        lb_->setTextColor(Color::darkGray());
        lb_->setFont(Font::systemFontOfSize(12));
        scroll->addSubview(lb_);
    }
    scroll->setContentSize(Size{w, y + 20 + size.height + 20});
}

void NetRaidersViewController::initUIWithLevels() {
    if (auto first = firstWhiteImg_.lock()) pointArray_.push_back(first);
    if (levelsArray_.empty()) return;
    double length = Screen::mainScreen().bounds().width() - 65;
    double top = std::atof(levelsArray_.back().watchTime.c_str());
    auto x = [&](const LevelInfoEntity& e) {
        return static_cast<double>(static_cast<float>(length * std::atof(e.watchTime.c_str()) / top));
    };
    auto line = whiteLineImg_.lock();
    auto light = lightBgView_.lock();
    for (std::size_t k = 0; k + 1 < levelsArray_.size(); ++k) {
        auto dot = std::make_shared<ImageView>(Image::named("yuanx.png"));
        dot->setFrame(Rect{x(levelsArray_[k]), -3, 8, 7});
        if (line) line->addSubview(dot);
        pointArray_.push_back(dot);
    }
    for (const auto& entry : levelsArray_) {
        auto marker = std::make_shared<ScheduleInfoView>();
        if (light) light->addSubview(marker);
        marker->loadView();
        marker->setBackgroundColor(Color::clear());
        marker->setFrame(Rect{x(entry), -28, 40, 65});
        marker->topLable()->setText(entry.coin + "M");
        marker->bellowLable()->setText(fmt::format("{:.1f}小时", std::atof(entry.watchTime.c_str()) / 3600));
        marker->bellowLable()->setHidden(true);
        controlArray_.push_back(marker);
    }
}

void NetRaidersViewController::packetInfo() {
    auto write = [](const std::vector<CoinHistoryEntity>& rows, const std::vector<std::shared_ptr<FlowPacketView>>& packets) {
        for (const auto& row : rows) {
            long i = std::atol(row.level.c_str()) - 1;
            if (i < 0 || std::size_t(i) >= packets.size()) continue;
            // The row goes to the view as well: its next drawing shows the same count, not "0".
            packets[std::size_t(i)]->setEntity(row);
            packets[std::size_t(i)]->numLable()->setText(std::to_string(std::atoi(row.count.c_str())));
        }
    };
    write(datasArray_, paketsArray_);
    write(monthDatasArray_, monthPaketsArray_);
}

void NetRaidersViewController::setInfo() {
    if (auto last = lastWhiteImg_.lock()) pointArray_.push_back(last);
    auto self = sharedAs<NetRaidersViewController>();
    RunLoop::main().schedule(std::chrono::milliseconds(100), [self] { self->computeClaimState(); });
}

void NetRaidersViewController::computeClaimState() {
    float total = levelsArray_.empty() ? 0.f : static_cast<float>(std::atof(levelsArray_.back().watchTime.c_str()));
    float unexchanged = coinInfoEntity_ ? static_cast<float>(std::atof(coinInfoEntity_->unExchangeTime.c_str())) : 0.f;
    if (total == 0 || unexchanged / total == 0) return;
    double w = Screen::mainScreen().bounds().width();
    double length = w - 65;
    float r = unexchanged / total;
    if (r >= 1) {
        greenView_->setFrame(Rect{0, 0, w - 30, 7});
        buleLineImg_->setFrame(Rect{0, -0.5, w - 55, 3});
        if (auto last = lastWhiteImg_.lock()) last->setImage(Image::named("yuan_lan.png"));
    } else {
        greenView_->setFrame(Rect{0, 0, length * r + 25, 7});
        buleLineImg_->setFrame(Rect{0, -0.5, length * r + 7, 3});
    }
    buleLineImg_->removeFromSuperview();
    for (const auto& dot : pointArray_) {
        float px = static_cast<float>(dot->frame().x());
        if (px == 32) px = 0;  // the origin dot of the interface file
        bool reached = r >= 1 || static_cast<float>(buleLineImg_->frame().width() - 7) >= px;
        dot->setImage(Image::named(reached ? "yuan_lan.png" : "yuanx.png"));
    }
    level_ = int(std::count_if(levelsArray_.begin(), levelsArray_.end(), [&](const LevelInfoEntity& e) {
        return static_cast<float>(std::atof(e.watchTime.c_str())) <= unexchanged;
    }));
    int allowed = std::atoi(coinInfoEntity_->exchangeLevel.c_str());
    if (level_ >= allowed) level_ = allowed;
    if (coinInfoEntity_->exchangeLevel == "-1") level_ = -1;
    auto button = getItButton_.lock();
    if (!button) return;
    const char* images[] = {"70m_btn.png", "150m_btn.png", "500m_btn.png"};
    bool claimable = level_ >= 1 && level_ <= 3;
    button->setImageForState(Image::named(claimable ? images[level_ - 1] : "无领取.png"));
    button->setUserInteractionEnabled(claimable);
    // An image-only button: what a screen reader says of it, like the bar's "back".
    button->setAccessibilityLabel(claimable ? "get it" : "nothing to claim");
}

void NetRaidersViewController::addLookHere() {
    auto show = TelvixGlobals::sharedInstance().duvaShowButton();
    if (show) {
        std::string lowered = *show;
        std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lowered == "2") return;
    }
    if (lookHere_) return;
    auto image = Image::named("look_here.png");
    Size size = image ? image->size() : Size{};
    Rect bounds = view()->frame();
    lookHere_ = std::make_shared<Button>(Rect{bounds.width() - size.width / 2 - 10,
                                             bounds.height() - size.height / 2 - 10, size.width / 2, size.height / 2});
    lookHere_->setImageForState(image);
    // The button is half the picture's size: the picture is drawn in it, not past the screen's corner.
    lookHere_->imageView()->setContentMode(ContentMode::ScaleAspectFit);
    lookHere_->setAccessibilityLabel("look here");
    std::weak_ptr<NetRaidersViewController> weak = sharedAs<NetRaidersViewController>();
    lookHere_->addTargetActionForControlEvents(
        [weak](Control&) {
            if (auto self = weak.lock()) self->lookHereButtonClick();
        },
        ControlEventTouchUpInside);
    view()->addSubview(lookHere_);
    view()->bringSubviewToFront(lookHere_);
    if (contentView_) view()->sendSubviewToBack(contentView_);
}

void NetRaidersViewController::lookHereButtonClick() {
    auto web = std::make_shared<WebViewController>();
    web->setUrlPath(Settings::shared().string("life.web_server") + "/redpacket/telvix/user4g.html");
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(web, true);
}

void NetRaidersViewController::flowImageClick() {
    auto coupons = TelvixGlobals::sharedInstance().flowViewController();
    if (!coupons) return;
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(coupons, true);
}

void NetRaidersViewController::showAlertWithMessage(const std::string& message) {
    std::make_shared<AlertView>("", message, std::weak_ptr<AlertViewDelegate>(), "确定")->show();
}

// ---- the box interface ----

void NetRaidersViewController::postForm(const std::string& operation, std::function<void(const Value&)> completion) {
    Value parameters = Value::object();
    if (auto uid = TelvixGlobals::sharedInstance().uidText()) parameters["uid"] = *uid;
    // Levels, coupons or history that cannot be had leave their part of the
    // page empty: the module's network notice says why (once, however many fail).
    std::weak_ptr<NetRaidersViewController> weak = sharedAs<NetRaidersViewController>();
    BaseAFHTTPManager::postRequestOperationForHostForParamForParametersCompletionFailure(
        Settings::shared().string("telvix.box_api_base_url"), std::string(kBoxPath) + operation, parameters,
        std::move(completion), [weak](const std::string&) {
            if (auto self = weak.lock()) self->p_handleNetworkError();
        });
}

void NetRaidersViewController::getLevelInfoRequest() {
    std::weak_ptr<NetRaidersViewController> weak = sharedAs<NetRaidersViewController>();
    postForm("getLevelInfo", [weak](const Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        if (readCode(reply) == 0) self->levelsArray_ = wholeList<LevelInfoEntity>(reply.value("levels", Value()));
        self->initUIWithLevels();
        // The coin record may have come first, and its claim state found no
        // levels to measure against: measure again now that they are here.
        if (self->coinInfoEntity_) self->computeClaimState();
    });
}

void NetRaidersViewController::getCoinInfoRequest() {
    auto self = sharedAs<NetRaidersViewController>();
    postForm("getCoinInfo", [self](const Value& reply) {
        if (readCode(reply) == 0) self->setExchangeData(reply.value("info", Value::object()));
    });
}

void NetRaidersViewController::getCoinHistoryRequest() {
    std::weak_ptr<NetRaidersViewController> weak = sharedAs<NetRaidersViewController>();
    const std::uint64_t asked = ++historyAsked_;
    postForm("getCoinHistory", [weak, asked](const Value& reply) {
        auto self = weak.lock();
        if (!self || asked != self->historyAsked_ || readCode(reply) != 0) return;
        self->datasArray_ = wholeList<CoinHistoryEntity>(reply.value("datas", Value()));
        self->monthDatasArray_ = wholeList<CoinHistoryEntity>(reply.value("monthDatas", Value()));
        self->packetInfo();
    });
}

std::string NetRaidersViewController::exchangeLevelFor(const Value& exchangeCoin) {
    double remaining = kAllowance - number(exchangeCoin);
    if (remaining == 0) return "-1";
    if (remaining < 70) return "0";
    if (remaining < 150) return "1";
    if (remaining < 500) return "2";
    return "3";
}

void NetRaidersViewController::setExchangeData(const Value& info) {
    CoinInfoEntity record;
    record.exchangeCoin = textOf(info, "exchangeCoin");
    record.monthCoin = textOf(info, "monthCoin");
    record.totalTime = textOf(info, "totalTime");
    record.unExchangeTime = textOf(info, "unExchangeTime");
    // The client's own reading of the allowance; the server's value is not used.
    record.exchangeLevel = exchangeLevelFor(info.is_object() ? info.value("exchangeCoin", Value()) : Value());
    coinInfoEntity_ = record;
    setInfo();
}

void NetRaidersViewController::getIt() {
    std::string uid = TelvixGlobals::sharedInstance().uidText().value_or("");
    Value fields = Value::object();
    if (!uid.empty()) fields["uid"] = uid;
    fields["level"] = std::to_string(level_);
    fields["token"] = uid + "_" + fmt::format("{:.0f}", std::floor(Date::now().timeIntervalSince1970() * 1000));
    fields["deviceType"] = "IOS";
    ProgressHUD::showHUDAddedToAnimated(view(), true);
    auto body = SecurityUtil::encryptAESData(SecurityUtil::dictToJsonStr(fields).value_or("{}"));
    HttpRequest request;
    request.method = "POST";
    request.url = Settings::shared().string("telvix.box_api_base_url") + kBoxPath + "exchange";
    request.headers.set("Content-Type", "application/soap+xml; charset=utf-8");
    request.headers.set("Content-Length", std::to_string(body.size()));
    request.body = toBytes(body);
    auto self = sharedAs<NetRaidersViewController>();
    // A claim that did not go through is told; its loading view goes at once,
    // so the notice is not taken for it.
    auto fail = [self](const std::string& why) {
        Log::system().info("getIt, {}", why);
        ProgressHUD::hideAllHUDsForViewAnimated(self->view(), false);
        self->p_handleNetworkError();
    };
    request.onCompletion = [self, fail](const HttpResponse& response) {
        if (response.status < 200 || response.status > 299) return fail("status " + std::to_string(response.status));
        auto reply = SecurityUtil::dictionaryWithJsonString(response.text());
        // Only a JSON object is a reply; anything else is a failed claim.
        if (!reply || !reply->is_object()) return fail("the reply is not a JSON object");
        ProgressHUD::hideAllHUDsForViewAnimated(self->view(), true);
        if (readCode(*reply) == 0) {
            self->setExchangeData(reply->value("info", Value::object()));
            self->refrashUI();
        }
        self->showAlertWithMessage(textOf(*reply, "message"));
    };
    request.onFailure = [fail](const Error& error) { fail(error.message); };
    HttpClient::shared().start(std::move(request));
}

namespace {
const RegisterViewController<NetRaidersViewController> registeredNetRaidersViewController(
    NetRaidersViewController::kClassName);
}
