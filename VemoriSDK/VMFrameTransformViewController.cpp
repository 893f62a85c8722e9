#include "VemoriSDK/VMFrameTransformViewController.h"

#include <algorithm>

#include "VemoriSDK/Tools/NetworkAbility.h"
#include "VemoriSDK/Tools/ResolutionMatchingUtil.h"
#include "VemoriSDK/Tools/TipView.h"
#include "VemoriSDK/Tools/ToastUtil.h"
#include "VemoriSDK/UUID.h"
#include "VemoriSDK/VMFrameMessageCell.h"
#include "VemoriSDK/VMFrameRequest.h"
#include "VemoriSDK/VMFrameTransDataManager.h"
#include "VemoriSDK/VMFrameUtil.h"
#include "platform/device/speech/AudioSession.h"
#include "platform/device/telephony/CTCallCenter.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

using namespace platform;
using R = ResolutionMatchingUtil;

namespace {

const RegisterViewController<VMFrameTransformViewController> registered(VMFrameTransformViewController::kClassName);

constexpr const char* kNoNetwork = "网络未连接，请检查网络设置";
constexpr const char* kNothingHeard = "无识别结果";

std::string textAt(const Value& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_object() && v.contains("__text") && v["__text"].is_string()) return v["__text"].get<std::string>();
    return {};
}

// result -> object -> key -> __text, the first object when several came.
std::string resultText(const Value& reply, const char* key) {
    if (!reply.contains("result") || !reply["result"].is_object()) return {};
    Value object = reply["result"].value("object", Value());
    if (object.is_array()) object = object.empty() ? Value() : object[0];
    if (!object.is_object() || !object.contains(key)) return {};
    return textAt(object[key]);
}

}  // namespace

VMFrameTransformViewController::~VMFrameTransformViewController() {
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    if (timer_) timer_->invalidate();
}

void VMFrameTransformViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto weak = std::weak_ptr<VMFrameTransformViewController>(sharedAs<VMFrameTransformViewController>());
    setTitle("翻译");
    setEdgesForExtendedLayout(0);
    view()->setBackgroundColor(VMFrameUtil::hex2RGB("e1e2e4"));
    curTransType_ = 0;
    navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>("汉译英", BarButtonItemStyle::Plain, [weak](BarButtonItem&) {
        if (auto self = weak.lock()) self->changeTransStyle();
    }));
    callMonitor();
    netMornitor();
    tempGetRlt();
    isHeadStreth_ = true;
    isListen_ = false;
    isCancel_ = false;
    translateResult_.clear();
    auto& settings = Settings::shared();
    Bundle::main()->setInfoValue("MOBILE_APPKEY", settings.string("voice.mobile_appkey"));
    Bundle::main()->setInfoValue("MOBILE_CHANNEL", settings.string("voice.mobile_channel"));
    MSCManager::shareInstance().setDelegate(std::weak_ptr<MSCManagerDelegate>(sharedAs<VMFrameTransformViewController>()));
    VMFrameTransDataManager::shareInstance().transDataArr().clear();
    for (int i = 0; i <= 13; ++i) loadImageArr_.push_back(VMFrameUtil::imageWithName("mic_loding_" + std::to_string(i)));
    for (int i = 1; i <= 14; ++i) waveImageArr_.push_back(VMFrameUtil::imageWithName("mic_wav_" + std::to_string(i)));

    const double W = Screen::mainScreen().bounds().size.width;
    height_ = view()->bounds().size.height;
    const double H = height_;
    rltTableView_ = std::make_shared<TableView>(Rect{0, R::autoSizeScaleY(5), W, H - R::autoSizeScaleY(60) - 64}, TableViewStyle::Plain);
    rltTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    rltTableView_->setBackgroundColor(Color::clear());
    rltTableView_->setDelegate(std::weak_ptr<TableViewDelegate>(sharedAs<VMFrameTransformViewController>()));
    rltTableView_->setDataSource(std::weak_ptr<TableViewDataSource>(sharedAs<VMFrameTransformViewController>()));
    view()->addSubview(rltTableView_);

    askBtn_ = std::make_shared<Button>(Rect{0, H - R::autoSizeScaleY(55) - 64, W, R::autoSizeScaleY(55)});
    askBtn_->setBackgroundColor(Color::white());
    askBtn_->setImageForState(VMFrameUtil::imageWithName("mic_normal"));
    askBtn_->setImageForState(VMFrameUtil::imageWithName("mic_press"), ControlStateHighlighted);
    // The selected state shows the processing animation (one second a round).
    askBtn_->setImageForState(loadImageArr_.front(), ControlStateSelected);
    askBtn_->imageView()->setAnimationImages(loadImageArr_);
    askBtn_->imageView()->setAnimationDuration(1);
    askBtn_->addTargetActionForControlEvents(weak, &VMFrameTransformViewController::askBtnTouched, ControlEventTouchUpInside);
    view()->addSubview(askBtn_);

    const Rect ask = askBtn_->frame();
    cancelBtn_ = std::make_shared<Button>(Rect{W - R::autoSizeScaleX(60), ask.origin.y, R::autoSizeScaleX(50), ask.size.height});
    cancelBtn_->setImageForState(VMFrameUtil::imageWithName("btn_cancel_nor"));
    cancelBtn_->setImageForState(VMFrameUtil::imageWithName("btn_cancel_press"), ControlStateHighlighted);
    cancelBtn_->addTargetActionForControlEvents([weak](Control&) { if (auto self = weak.lock()) self->cancelBtnClicked(); },
                                                ControlEventTouchUpInside);
    cancelBtn_->setHidden(true);
    view()->addSubview(cancelBtn_);

    tipView_ = TipView::make({0, ask.origin.y - R::autoSizeScaleY(31), W, R::autoSizeScaleY(31)});
    tipView_->setHidden(true);
    view()->addSubview(tipView_);
    Log::system().debug("翻译数据：{}", VMFrameUtil::getStringFromFile());
}

void VMFrameTransformViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    auto weak = std::weak_ptr<VMFrameTransformViewController>(sharedAs<VMFrameTransformViewController>());
    NotificationCenter::defaultCenter().addObserver(
        ApplicationDidEnterBackgroundNotification,
        [weak](const Notification&) { if (auto self = weak.lock()) self->enterBackGround(); }, this);
}

void VMFrameTransformViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    if (isListen_) cancelBtnClicked();
}

void VMFrameTransformViewController::enterBackGround() {
    if (isListen_) cancelBtnClicked();
    resetAskBtn();
}

void VMFrameTransformViewController::callMonitor() {
    callCenter_ = std::make_shared<CTCallCenter>();
    auto weak = std::weak_ptr<VMFrameTransformViewController>(sharedAs<VMFrameTransformViewController>());
    callCenter_->setCallEventHandler([weak](const CTCall& call) {
        const std::string& state = call.callState;
        auto& log = Log::system();
        if (state == CTCallStateDisconnected) log.debug("Call has been disconnected");
        else if (state == CTCallStateConnected) log.debug("Call has just been connected");
        else if (state == CTCallStateIncoming) log.debug("Call is incoming");
        else if (state == CTCallStateDialing) log.debug("call is dialing");
        else log.debug("Nothing is done");
        if (state != CTCallStateIncoming) return;
        Dispatch::main().async([weak] {
            if (auto self = weak.lock(); self && self->isListen_) self->stopBtnClicked();
        });
    });
}

void VMFrameTransformViewController::netMornitor() {
    static auto monitor = [] {
        auto m = Reachability::forInternetConnection();
        m->startNotifier();
        return m;
    }();
    auto weak = std::weak_ptr<VMFrameTransformViewController>(sharedAs<VMFrameTransformViewController>());
    NotificationCenter::defaultCenter().addObserver(
        kReachabilityChangedNotification,
        [weak](const Notification&) {
            auto self = weak.lock();
            if (!self || !self->isListen_ || monitor->currentStatus() != ReachabilityStatus::None) return;
            self->cancelBtnClicked();
            self->resetAskBtn();
            self->toast(kNoNetwork);
        },
        this);
}

void VMFrameTransformViewController::tempGetRlt() {
    Value param = {{"vacity", ""},           {"vapos", ""},  {"vastreet", ""},          {"valat", ""},
                   {"valong", ""},           {"vatranslatesrc", "中"}, {"text", "你好"}, {"vascn", "translation"},
                   {"vaaction", ""}};
    VMFrameRequest::requestDataWithUrlCmdParamSuccessFail(VMFrameRequest::translationUrl(), VMFrameRequest::kTranslateCommand,
                                                         param, [](const std::optional<Value>&) {}, [](const Error&) {});
}

void VMFrameTransformViewController::changeTransStyle() {
    curTransType_ = curTransType_ == 0 ? 1 : 0;
    if (auto item = navigationItem()->rightBarButtonItem()) item->setTitle(curTransType_ == 0 ? "汉译英" : "英译汉");
    rltTableView_->reloadRowsAtIndexPathsWithRowAnimation({IndexPath{0, 0}}, TableViewRowAnimation::None);
}

void VMFrameTransformViewController::askBtnTouched(Control&) {
    if (stops_)
        stopBtnClicked();
    else
        askBtnClicked();
}

void VMFrameTransformViewController::showTip(const std::string& text) {
    tipView_->setContent(text);
    tipView_->setHidden(false);
}

void VMFrameTransformViewController::toast(const std::string& text) { ToastUtil::showBottomDarkToastInWindowWithText(text); }

bool VMFrameTransformViewController::canRecord() {
    auto& session = AudioSession::sharedInstance();
    switch (session.recordPermission()) {
        case RecordPermission::Granted: return true;
        case RecordPermission::Undetermined:
            // The answer comes later; this tap goes ahead and the recorder asks again if it must.
            session.requestRecordPermission([](bool) {});
            return true;
        case RecordPermission::Denied: break;
    }
    if (!askBtn_->isEnabled()) askBtn_->setEnabled(true);
    return false;
}

void VMFrameTransformViewController::askBtnClicked() {
    if (!NetworkAbility::sharedAbility().isNetworkConnected()) {
        toast(kNoNetwork);
        return;
    }
    if (!canRecord()) {
        const Value name = Bundle::main()->infoValue("CFBundleDisplayName").value_or(Value(""));
        auto alert = std::make_shared<AlertView>(
            "提示", "请进入系统【设置】>【隐私】>【麦克风】中打开开关，并允许" + (name.is_string() ? name.get<std::string>() : "") +
                        "使用麦克风服务",
            std::weak_ptr<AlertViewDelegate>(), std::string("好"));
        alert->show();
        delayMethod();
        return;
    }
    cancelBtn_->setHidden(false);
    isListen_ = true;
    MSCManager::shareInstance().starRecognizer(curTransType_);
    askBtn_->setEnabled(false);
    showTip("请说话...");
    auto weak = std::weak_ptr<VMFrameTransformViewController>(sharedAs<VMFrameTransformViewController>());
    invalidateTime();
    timer_ = Timer::scheduled(std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(kRecordingLimitSeconds)),
                              false, [weak](Timer&) { if (auto self = weak.lock()) self->stopBtnClicked(); });
    stops_ = true;
}

void VMFrameTransformViewController::stopBtnClicked() {
    isListen_ = false;
    MSCManager::shareInstance().stopRecognizer();
    invalidateTime();
}

void VMFrameTransformViewController::cancelBtnClicked() {
    isListen_ = false;
    isCancel_ = true;
    MSCManager::shareInstance().cancelRecognizer();
    if (!askBtn_->isEnabled()) askBtn_->setEnabled(true);
    invalidateTime();
}

bool VMFrameTransformViewController::timerRunning() const { return timer_ && timer_->isValid(); }

void VMFrameTransformViewController::invalidateTime() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void VMFrameTransformViewController::onVolumeChangedDelegate(int volume) {
    showTip("倾听中...");
    askBtn_->setEnabled(true);
    const auto image = waveImageArr_[std::size_t(std::min(std::max(volume, 0) / 2, 13))];
    askBtn_->setImageForState(image);
    askBtn_->setImageForState(image, ControlStateHighlighted);
}

void VMFrameTransformViewController::onEndOfSpeechDelegate() {
    if (!isCancel_) {
        askBtn_->setSelected(true);
        askBtn_->imageView()->startAnimating();
    }
    isCancel_ = false;
}

void VMFrameTransformViewController::onResultsDelegate(const std::string& text) {
    invalidateTime();
    isListen_ = false;
    if (text.empty()) {
        toast(kNothingHeard);
        delayMethod();
        return;
    }
    getTranslateResultIsNeedRefreshBtn(text, true);
}

void VMFrameTransformViewController::onErrorDelegte() {
    invalidateTime();
    isListen_ = false;
    askBtn_->setSelected(false);
    toast(kNothingHeard);
    delayMethod();
}

void VMFrameTransformViewController::onCancelDelegte() {
    stops_ = false;
    auto weak = std::weak_ptr<VMFrameTransformViewController>(sharedAs<VMFrameTransformViewController>());
    Dispatch::main().after(std::chrono::milliseconds(100), [weak] {
        if (auto self = weak.lock()) self->resetAskBtn();
    });
}

void VMFrameTransformViewController::onSpeakBeginDelegate() {
    VMFrameTransDataManager::addTransDataType(translateResult_, 1);
    delayMethod();
}

void VMFrameTransformViewController::onCompletedErrorDelegate() {
    VMFrameTransDataManager::addTransDataType(translateResult_, 1);
    delayMethod();
}

void VMFrameTransformViewController::resetAskBtn() {
    askBtn_->setSelected(false);
    askBtn_->imageView()->stopAnimating();
    askBtn_->setImageForState(VMFrameUtil::imageWithName("mic_normal"));
    askBtn_->setImageForState(VMFrameUtil::imageWithName("mic_press"), ControlStateHighlighted);
    cancelBtn_->setHidden(true);
    tipView_->setHidden(true);
}

void VMFrameTransformViewController::delayMethod() {
    stops_ = false;
    resetAskBtn();
}

void VMFrameTransformViewController::getTranslateResultIsNeedRefreshBtn(const std::string& text, bool refreshButton) {
    if (refreshButton) showTip("翻译中...");
    const bool chinese = curTransType_ == 0;
    Value param = {{"vacity", ""},  {"vapos", ""}, {"vastreet", ""}, {"valat", ""}, {"valong", ""},
                   {"vatranslatesrc", chinese ? "中" : "英"}, {"vatranslatetgt", chinese ? "英" : "中"},
                   {"text", text}, {"vascn", "translation"}, {"vaaction", ""}};
    auto weak = std::weak_ptr<VMFrameTransformViewController>(sharedAs<VMFrameTransformViewController>());
    VMFrameRequest::requestDataWithUrlCmdParamSuccessFail(
        VMFrameRequest::translationUrl(), VMFrameRequest::kTranslateCommand, param,
        [weak, refreshButton](const std::optional<Value>& reply) {
            auto self = weak.lock();
            if (!self) return;
            const std::string source = reply ? resultText(*reply, "original") : "";
            const std::string translated = reply ? resultText(*reply, "translated") : "";
            if (reply && reply->value("error_code", Value()) == "000000" && !source.empty() && !translated.empty()) {
                VMFrameTransDataManager::addTransDataType(source, 0);
                VMFrameTransDataManager::addTransDataType(translated, 1);
                self->addTwoCell();
                if (refreshButton) self->delayMethod();
                return;
            }
            self->toast("未查询到数据，请稍后重试");
            self->delayMethod();
        },
        [weak, refreshButton](const Error&) {
            auto self = weak.lock();
            if (!self) return;
            self->toast("请求超时，请稍后再试");
            if (refreshButton) self->delayMethod();
        });
}

void VMFrameTransformViewController::addTwoCell() {
    rltTableView_->reloadData();
    const long last = long(VMFrameTransDataManager::shareInstance().transDataArr().size());
    rltTableView_->scrollToRowAtIndexPathAtScrollPositionAnimated(IndexPath{0, last}, TableViewScrollPosition::Bottom, true);
}

void VMFrameTransformViewController::upBtnClickedDelegate() {
    isHeadStreth_ = !isHeadStreth_;
    rltTableView_->reloadRowsAtIndexPathsWithRowAnimation({IndexPath{0, 0}}, TableViewRowAnimation::Automatic);
}

void VMFrameTransformViewController::translateBtnClickedDelegate(const std::string& phrase) {
    getTranslateResultIsNeedRefreshBtn(phrase, false);
}

long VMFrameTransformViewController::tableViewNumberOfRowsInSection(TableView&, long) {
    return 1 + long(VMFrameTransDataManager::shareInstance().transDataArr().size());
}

TableViewCellPtr VMFrameTransformViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    if (path.row == 0) {
        auto cell = VMFrameHeadHelpCell::headHelpCellWithTableViewIsStrethType(table, isHeadStreth_, curTransType_);
        cell->setDelegate(std::weak_ptr<HeadHelpCellDelegate>(sharedAs<VMFrameTransformViewController>()));
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        return cell;
    }
    auto cell = VMFrameMessageCell::messageCellWithTableView(table);
    cell->setCellData(VMFrameTransDataManager::shareInstance().transDataArr()[std::size_t(path.row - 1)]);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

double VMFrameTransformViewController::tableViewHeightForRowAtIndexPath(TableView& table, const IndexPath& path) {
    if (path.row == 0) return R::autoSizeScaleY(isHeadStreth_ ? 165 : 65);
    const auto& entries = VMFrameTransDataManager::shareInstance().transDataArr();
    const auto& entry = entries[std::size_t(path.row - 1)];
    const long rows = 1 + long(entries.size());
    if (path.row == rows - 1 && path.row >= 2) {
        const double tableHeight = table.frame().size.height;
        return entry->type == 1 ? tableHeight - entries[std::size_t(path.row - 2)]->cellHeight : tableHeight;
    }
    return entry->cellHeight;
}

double VMFrameTransformViewController::tableViewHeightForFooterInSection(TableView&, long) { return R::autoSizeScaleY(10); }

std::shared_ptr<View> VMFrameTransformViewController::tableViewViewForFooterInSection(TableView&, long) {
    auto footer = std::make_shared<View>(Rect{0, 0, Screen::mainScreen().bounds().size.width, R::autoSizeScaleY(10)});
    footer->setBackgroundColor(Color::clear());
    return footer;
}
