/*
 * Runs one speed test as a chain of phases, then shows the result, a question and the upload. The
 * reply to getServerIp sets the download server, requests the questionnaire and calls URLStart;
 * after that HttpDownloadStart and HttpDownloadStop each close one phase and open the next, until
 * dnsAnlysisStop ends the run. The phases share nettestProgress_, which covers 0 to 10, 10 to 90
 * and 90 to 100, and reuse startTime_ and endTime_. Timers, requests and the downloader hold the
 * screen weakly, so a late callback finds nothing to act on once it is gone.
 */
#include "features/speedtest/NetTestingViewController.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <random>

#include "app/MyAlertManager.h"
#include "app/PXDateUtil.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "app/UserLocation.h"
#include "app/Util.h"
#include "shell/AppManager.h"
#include "app/transport/PostUtil.h"
#include "features/speedtest/MultiDownload.h"
#include "features/speedtest/NetTestDashCircleProgressView.h"
#include "features/speedtest/NetTestRecordViewController.h"
#include "features/speedtest/NetTestService.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Timer.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpTask.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {
const RegisterViewController<NetTestingViewController> registeredNetTestingViewController(
    NetTestingViewController::kClassName);

using platform::localized;

// Creates a label without adding it to a view; the caller does that. An empty frame is fine where
// setStep places the label later.
std::shared_ptr<Label> label(const Rect& frame, double size, const std::string& colour, const std::string& text = {}) {
    auto l = std::make_shared<Label>(frame);
    l->setFont(Font::systemFontOfSize(size));
    l->setTextColor(UIColorExtend::getColor(colour));
    l->setText(text);
    return l;
}

// Formats one number with a printf pattern that must take a double. Output beyond 63 characters
// would be cut, not overrun the buffer.
std::string format(const char* pattern, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

}  // namespace

// The observer was registered with this as its owner, so the same pointer removes it here. Timers,
// page request and download are ended as well, because each could otherwise run on after the
// screen.
NetTestingViewController::~NetTestingViewController() {
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    for (auto* timer : {&urlOpenTimer_, &dnsAnalysisTimer_, &downloadLimit_})
        if (*timer) (*timer)->invalidate();
    if (pageRequest_) pageRequest_->clearHandlersAndCancel();
    stopDownload();
}

// Seconds as a double, taken from the main run loop's clock. The measured times are differences of
// two such values, so both ends have to come from here.
double NetTestingViewController::now() {
    return std::chrono::duration<double>(RunLoop::main().now().time_since_epoch()).count();
}

std::string NetTestingViewController::testFilePath() { return (Files::cachesDir() / "download.rar").string(); }

// The state is reset before getServerIp, because its reply starts the run and relies on the views
// and on a progress of 0.
void NetTestingViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    // The edge swipe would leave the screen without passing through leftButtonTouch and its
    // question, so it is switched off here and back on in viewDidDisappear.
    if (auto nav = navigationController())
        if (auto gesture = nav->interactivePopGestureRecognizer()) gesture->setEnabled(false);
    setTitleString(localized("network_test_title"));
    setLeftButtonHiden(false);
    setRightButtonTitle("");
    rightButton()->setImageForState(Image::named("点亮Kestal历史纪录"));
    setRightButtonHiden(false);
    setRightItem();
    isOpenURL_ = false;
    nettestProgress_ = 0;
    canPopout_ = hasChangeWifi_ = hasFinishTest_ = false;
    choiceTitleArray_.clear();
    choiceIdArray_ = Value::array();
    initViews();
    getServerIp();
}

void NetTestingViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    // The screen can appear more than once, for example on return from the history, and observing_
    // keeps it to a single observer.
    if (!observing_) {
        observing_ = true;
        auto self = weakSelf<NetTestingViewController>();
        NotificationCenter::defaultCenter().addObserver(
            kReachabilityChangedNotification,
            [self](const Notification& note) {
                auto screen = self.lock();
                if (!screen || !note.userInfo().is_object() || !note.userInfo().contains("status")) return;
                const auto status = static_cast<ReachabilityStatus>(note.userInfo()["status"].get<int>());
                // The flag latches: once Wi-Fi has been seen during the run it stays set, even if
                // the phone goes back to cellular, and myinfoIosTestUpload then refuses to upload.
                // Wi-Fi that comes on after the test has finished does not count.
                if (status == ReachabilityStatus::WiFi && !screen->hasFinishTest_) screen->hasChangeWifi_ = true;
            },
            this);
    }
    hostReach_ = Reachability::forHostName(Settings::shared().string("speedtest.probe_host"));
    hostReach_->startNotifier();
}

// Stops the ticking that drives the first and last phases, and viewWillAppear does not start it
// again. This is one reason why rightButtonTouch holds back the history until the run is over.
void NetTestingViewController::viewWillDisappear(bool animated) {
    PelixBaseViewController::viewWillDisappear(animated);
    if (urlOpenTimer_) urlOpenTimer_->invalidate();
    if (dnsAnalysisTimer_) dnsAnalysisTimer_->invalidate();
}

void NetTestingViewController::viewDidDisappear(bool animated) {
    PelixBaseViewController::viewDidDisappear(animated);
    auto nav = navigationController();
    if (nav)
        if (auto gesture = nav->interactivePopGestureRecognizer()) gesture->setEnabled(true);
    // Popped: the download and its limit end with the screen, and the file goes.
    bool inStack = false;
    if (nav)
        for (const auto& screen : nav->viewControllers()) inStack = inStack || screen.get() == this;
    if (!inStack) {
        if (downloadLimit_) downloadLimit_->invalidate();
        stopDownload();
    }
}

// Can be called repeatedly: HttpDownloadStop, viewDidDisappear and the destructor all use it, and
// without a downloader it returns at once. The downloader is paused and released before its file
// is deleted. The error_code form of remove does not throw if the file is missing.
void NetTestingViewController::stopDownload() {
    if (!multiDownloader_) return;
    multiDownloader_->pause();
    multiDownloader_.reset();
    std::error_code ec;
    std::filesystem::remove(testFilePath(), ec);
}

// ---- layout ----

void NetTestingViewController::initViews() {
    const double W = width(), H = height();
    // The step list at the bottom takes 200 and another 64 is left off the height, so P is both
    // the height of the upper part and the resting top of the list. A height of 667 gives 403.
    const double P = H - 264;
    netTestingView_ = std::make_shared<View>(Rect{0, 0, W, H - 64});
    netTestingView_->setBackgroundColor(UIColorExtend::getColor("0091ea"));
    view()->addSubview(netTestingView_);
    auto upper = std::make_shared<View>(Rect{0, 0, W, P});
    upper->setBackgroundColor(UIColorExtend::getColor("0091ea"));
    netTestingView_->addSubview(upper);

    // The gauge is 30 larger than the spinning ring and shifted by 15, so both share a centre.
    // With W 375 and P 403, d is 176: the ring starts at (99, 88), the gauge at (84, 73) with a
    // side of 206, and both are centred on (187, 176).
    const double d = std::floor((P - 50) / 2);
    circleProgressView_ = std::make_shared<NetTestDashCircleProgressView>(
        Rect{std::floor((W - d - 30) / 2), std::floor(d / 2) - 15, d + 30, d + 30});
    circleProgressView_->setBackgroundColor(Color::clear());
    circleProgressView_->setPercent(0);
    upper->addSubview(circleProgressView_);
    rotateImage_ = std::make_shared<ImageView>(Rect{std::floor((W - d) / 2), std::floor(d / 2), d, d});
    rotateImage_->setImage(Image::named("progress_cycle_endless"));
    upper->addSubview(rotateImage_);
    nettestProgressNumLabel_ = label({std::floor((W - 140) / 2), std::floor((P - 50) / 2) - 25, 140, 50}, 48, "ffffff", "0%");
    nettestProgressNumLabel_->setTextAlignment(TextAlignment::Center);
    // The percentage is read inside the spinning ring.
    LayoutCheck::allow(nettestProgressNumLabel_, LayoutCheck::MayCover, "the percentage is read inside the spinning ring");
    upper->addSubview(nettestProgressNumLabel_);
    auto hint = label({0, P - 50, W, 30}, 16, "ffffff", localized("network_test_need_10_30_second"));
    hint->setTextAlignment(TextAlignment::Center);
    upper->addSubview(hint);

    // Starts just below the visible area; the animation at the end of the method slides it up to
    // P.
    netTestingDownView_ = std::make_shared<View>(Rect{0, H - 64, W, 200});
    netTestingDownView_->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    netTestingView_->addSubview(netTestingDownView_);
    auto rule = std::make_shared<View>(Rect{60, 0, 1, 200});
    rule->setBackgroundColor(UIColorExtend::getColor("d5d5d5"));
    netTestingDownView_->addSubview(rule);
    const char* titles[3] = {"network_test_url_open", "network_test_http_download", "network_test_dns_analysis"};
    for (int i = 0; i < 3; ++i) {
        stepImages_[i] = std::make_shared<ImageView>();
        netTestingDownView_->addSubview(stepImages_[i]);
        stepTitles_[i] = label({}, 16, "757575", localized(titles[i]));
        netTestingDownView_->addSubview(stepTitles_[i]);
        stepStatus_[i] = label({}, 14, "757575");
        stepStatus_[i]->setTextAlignment(TextAlignment::Right);
        netTestingDownView_->addSubview(stepStatus_[i]);
    }
    // setStep gives the first row its place and picture for a running step, and the next three
    // lines take back the spin, the status text and the dark title. URLStart adds the spin again.
    setStep(0, 1);  // it spins once the URL-open step starts
    stepImages_[0]->layer()->removeAnimationForKey("rotate-layer");
    stepStatus_[0]->setText("");
    stepTitles_[0]->setTextColor(UIColorExtend::getColor("757575"));
    setStep(1, 0);
    setStep(2, 0);
    View::animateWithDurationAnimations(0.6, [this, P] {
        Rect f = netTestingDownView_->frame();
        f.origin.y = P;
        netTestingDownView_->setFrame(f);
    });

    // The dimmed backdrop is only prepared here. It is not added to this view; showNetTestAlert
    // puts it on the window together with a dialog.
    codeView_ = std::make_shared<View>(view()->frame());
    codeView_->setBackgroundColor(UIColorExtend::getColorAlpha("000000", 0.4));
    mScrollView_ = std::make_shared<ScrollView>(Rect{0, 0, W, H - 64});
    // The result page lies over the test view and stays hidden until the run finishes, though the
    // questionnaire reply may already fill it before then.
    mScrollView_->setHidden(true);
    view()->addSubview(mScrollView_);
}

// Draws row 0, 1 or 2 in state 0 (waiting, a small dot), 1 (running, spinning) or 2 (done). Any
// earlier spin is removed first, so a finished icon does not keep turning.
void NetTestingViewController::setStep(int step, int state) {
    // The 20-high icons are centred at about 33, 100 and 167, which is the middle of each third of
    // the 200-high list. Icons start at x 50 and 8-wide dots at 56, so both are centred on the
    // vertical line at 60.
    const double tops[3] = {140.0 / 6, 90, 140.0 * 5 / 6 + 40};
    const double dotTops[3] = {140.0 / 6, 100, 140.0 * 5 / 6 + 50};
    auto& image = stepImages_[step];
    image->layer()->removeAnimationForKey("rotate-layer");
    if (state == 0) {
        image->setFrame({56, dotTops[step], 8, 8});
        image->setImage(Image::named("网络测试点"));
    } else {
        image->setFrame({50, tops[step], 20, 20});
        image->setImage(Image::named(state == 1 ? "网络测试刷新中" : "网络测试完成"));
    }
    // Title and status are 20 high and follow the centre of the icon, whichever size it has.
    const double rowTop = image->frame().midY() - 10;
    stepTitles_[step]->setFrame({70 + margin(), rowTop, 80, 20});
    stepStatus_[step]->setFrame({width() - 75 - margin(), rowTop, 75, 20});
    stepTitles_[step]->setTextColor(UIColorExtend::getColor(state == 0 ? "757575" : "313131"));
    if (state == 0) {
        stepStatus_[step]->setText("");
    } else {
        stepStatus_[step]->setText(localized(state == 1 ? "network_test_in_testing1" : "network_test_test_finish1"));
        stepStatus_[step]->setTextColor(UIColorExtend::getColor(state == 1 ? "313131" : "757575"));
    }
    if (state == 1) startRotateAnimation(image);
}

// The state names have to match the callers letter for letter, since an unknown one is silently
// ignored. Each branch sets all three rows, so the picture does not depend on the state before.
void NetTestingViewController::setProgressState(const std::string& state) {
    if (state == "httpdownloading") {
        setStep(0, 2), setStep(1, 1), setStep(2, 0);
    } else if (state == "dnsanlysising") {
        setStep(0, 2), setStep(1, 2), setStep(2, 1);
    } else if (state == "nettestfinish") {
        setStep(0, 2), setStep(1, 2), setStep(2, 2);
        stopRadAnimation();
        // Set before the result page is shown. From here on the history opens, a change to Wi-Fi
        // no longer counts, and a questionnaire reply that comes late fills in the grade itself.
        hasFinishTest_ = true;
        setTestResult();
        netTestingView_->setHidden(true);
        mScrollView_->setHidden(false);
        auto self = weakSelf<NetTestingViewController>();
        // The finished result stands alone for a second before the question joins it. The weak
        // reference covers the case where the user leaves in that second.
        RunLoop::main().schedule(std::chrono::seconds(1), [self] {
            if (auto screen = self.lock()) screen->showQuestionnaireView();
        });
    }
}

// Endless turns: one turn in `period` seconds, for as long as the view shows.
static std::shared_ptr<BasicAnimation> spin(double period) {
    auto animation = BasicAnimation::animationWithKeyPath("transform.rotation.z");
    animation->fromValue = 0.0;
    animation->toValue = 2 * std::numbers::pi;
    animation->setDuration(period);
    animation->setTimingFunction(TimingFunction::Linear);
    animation->setRepeatCount(Animation::RepeatForever);
    return animation;
}

void NetTestingViewController::startRadAnimation() {
    rotateImage_->setHidden(false);
    // The key "rotate-layer" is also used by startRotateAnimation and by the calls that remove the
    // animation. A spin added under another key would not be stopped by them.
    rotateImage_->layer()->addAnimationForKey(spin(1.6), "rotate-layer");
}

void NetTestingViewController::stopRadAnimation() {
    rotateImage_->layer()->removeAnimationForKey("rotate-layer");
    rotateImage_->setHidden(true);
}

void NetTestingViewController::startRotateAnimation(const std::shared_ptr<View>& view) {
    view->layer()->addAnimationForKey(spin(2), "rotate-layer");
}

void NetTestingViewController::showProgress() {
    nettestProgressNumLabel_->setText(std::to_string(nettestProgress_) + "%");
    circleProgressView_->setPercent(nettestProgress_);
}

// ---- the run ----

void NetTestingViewController::getServerIp() {
    auto self = weakSelf<NetTestingViewController>();
    PostUtil::create()->nettestMsgTypecontentActionCallBack(
        {{"city", NetTestService::locatedCity().cityId}}, NetTestService::kServerAction,
        [self](const Value* reply, const std::string& code) {
            auto screen = self.lock();
            if (!screen) return;
            const std::string server = NetTestService::read<SpeedTestServerRsp>(reply).httpserver();
            if (code == "1" && NetTestService::head(reply).resultCode() == "0000" && !server.empty())
                screen->downloadServerIp_ = server;
            else
                screen->downloadServerIp_ = NetTestService::defaultServer(NetTestService::locatedCity());
            // The question is requested alongside the run, so its reply may come at any moment
            // during the test or after it.
            screen->requestQuestionnaire();
            screen->URLStart();
        });
}

// Times the opening of a public page while a timer moves the progress by one every 100 ms. The
// page's end, its failure or the timer can each lead to HttpDownloadStart, whichever comes first.
void NetTestingViewController::URLStart() {
    if (urlOpenTimer_) urlOpenTimer_->invalidate();
    auto self = weakSelf<NetTestingViewController>();
    urlOpenTimer_ = Timer::scheduled(std::chrono::milliseconds(100), true, [self](Timer&) {
        if (auto screen = self.lock()) screen->urlOpenProgressChange();
    });
    startRadAnimation();
    startRotateAnimation(stepImages_[0]);
    startTime_ = now();
    HttpRequest page;
    page.url = Settings::shared().string("speedtest.public_page_url");
    page.idleTimeout = std::chrono::seconds(5);
    // Success and failure are treated alike: both end the page phase and let the test go on. The
    // check of isOpenURL_ keeps a second arrival from starting another download.
    auto ended = [self] {
        auto screen = self.lock();
        if (screen && !screen->isOpenURL_) screen->HttpDownloadStart();
    };
    page.onCompletion = [ended](const HttpResponse&) { ended(); };
    page.onFailure = [ended](const Error& error) {
        Log::system().info("the public page failed: {}", error.message);
        ended();
    };
    pageRequest_ = HttpClient::shared().start(std::move(page));
}

// Ten ticks take the progress from 0 to 10, and the eleventh, about 1.1 seconds after the start,
// moves on to the download even if the page has not answered. The page time is therefore capped at
// roughly that value.
void NetTestingViewController::urlOpenProgressChange() {
    if (nettestProgress_ < 10) {
        ++nettestProgress_;
        showProgress();
        return;
    }
    if (urlOpenTimer_) urlOpenTimer_->invalidate();
    if (!isOpenURL_) HttpDownloadStart();
}

void NetTestingViewController::HttpDownloadStart() {
    // Set first, because both the page handlers and the timer test this flag before they call the
    // method. Clearing the request's handlers then cuts off an answer still on its way.
    isOpenURL_ = true;
    if (pageRequest_) pageRequest_->clearHandlersAndCancel();
    endTime_ = now();
    // In milliseconds, taken before startTime_ is reused for the download.
    urlTime_ = (endTime_ - startTime_) * 1000;
    nettestProgress_ = 10;
    showProgress();
    if (urlOpenTimer_) urlOpenTimer_->invalidate();
    auto self = weakSelf<NetTestingViewController>();
    // A one-shot timer that ends a slow download after kDownloadLimit seconds, so the speed is
    // then worked out from the part that has arrived.
    downloadLimit_ = Timer::scheduled(std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(kDownloadLimit)),
                                      false, [self](Timer&) {
                                          if (auto screen = self.lock()) screen->needStopHttpDownload();
                                      });
    setProgressState("httpdownloading");

    // A fallback for an address that is still empty, which would leave just the path as the URL.
    if (downloadServerIp_.empty()) downloadServerIp_ = NetTestService::defaultServer(NetTestService::locatedCity());
    multiDownloader_ = MultiDownload::create();
    multiDownloader_->setUrl(downloadServerIp_ + NetTestService::kDownloadPath);
    std::error_code ec;
    // A file left from an earlier run is removed before the new one is written to the same path.
    std::filesystem::remove(testFilePath(), ec);
    multiDownloader_->setDestPath(testFilePath());
    multiDownloader_->setCurrentRead(0);
    multiDownloader_->setProgressHandler([self](double received, std::int64_t total) {
        if (auto screen = self.lock()) screen->onMultidownloadProgressEnd(received, total);
    });
    // The download time runs from the moment the size is known and the parts start.
    startTime_ = now();
    multiDownloader_->setStartedHandler([self] {
        if (auto screen = self.lock()) screen->startTime_ = now();
    });
    multiDownloader_->start();
}

// Reports without a known size are dropped, which also rules out a division by zero, as are those
// that come after the downloader was released.
void NetTestingViewController::onMultidownloadProgressEnd(double received, std::int64_t total) {
    if (!multiDownloader_ || total <= 0) return;
    httpDownloadPackageSize_ = double(total);
    const double r = received / double(total);
    // The download fills the range from 10 to 90: a quarter done gives 30, half gives 50. While
    // bytes are missing the result is cut to at most 89, so 90 stands for a complete download.
    nettestProgress_ = r < 1 ? int(10 + 80 * r) : 90;
    showProgress();
    hasDownload_ = std::int64_t(received);
    if (received >= double(total)) {
        // Uses the stated size, so a count that runs past it does not raise the speed.
        hasDownload_ = total;
        HttpDownloadStop();
    }
}

// Called when the time limit is reached. A progress of 90 means that the download has already
// completed and closed its phase, so there is nothing to stop.
void NetTestingViewController::needStopHttpDownload() {
    if (nettestProgress_ >= 90) return;
    nettestProgress_ = 90;  // shown with the next closing tick
    HttpDownloadStop();
}

// The completed download and the time limit both lead here. The first call releases the downloader
// through stopDownload, and that makes a second call return at the top.
void NetTestingViewController::HttpDownloadStop() {
    if (!multiDownloader_) return;
    endTime_ = now();
    useTime_ = endTime_ - startTime_;
    // Bytes per second; 30,000,000 bytes in 12 seconds give 2,500,000. A time of zero gives a
    // speed of 0 instead of a division by zero.
    httpDownloadSpeed_ = useTime_ > 0 ? double(hasDownload_) / useTime_ : 0;
    setProgressState("dnsanlysising");
    if (downloadLimit_) downloadLimit_->invalidate();
    stopDownload();
    auto self = weakSelf<NetTestingViewController>();
    dnsAnalysisTimer_ = Timer::scheduled(std::chrono::milliseconds(500), true, [self](Timer&) {
        if (auto screen = self.lock()) screen->dnsAnalysisProgressChange();
    });
}

// With a tick every 500 ms, ten ticks take the progress from 90 to 100 and the eleventh closes the
// run after about 5.5 seconds.
void NetTestingViewController::dnsAnalysisProgressChange() {
    if (nettestProgress_ < 100) {
        ++nettestProgress_;
        showProgress();
        return;
    }
    if (dnsAnalysisTimer_) dnsAnalysisTimer_->invalidate();
    dnsAnlysisStop();
}

void NetTestingViewController::dnsAnlysisStop() { setProgressState("nettestfinish"); }

// Returns a picture name and a text key. Networks other than "LTE" get their own verdict whatever
// the speed.
std::pair<std::string, std::string> NetTestingViewController::gradeFor(const std::string& netType, double bytesPerSecond) {
    if (netType != "LTE") return {"结果_秘密花园", "network_test_finish_speed_not_4g"};
    // Converts bytes per second to megabits with a factor of 1024. 1,310,720 bytes per second are
    // exactly 10 and still count as high; 655,360 are exactly 5 and count as not bad.
    const double mbps = bytesPerSecond * 8 / 1024 / 1024;
    if (mbps >= 10) return {"结果_杠杠的", "network_test_finish_speed_high"};
    if (mbps >= 5) return {"结果_不错哟", "network_test_finish_speed_not_bad"};
    return {"结果_不给力", "network_test_finish_speed_low"};
}

// The result views exist only after the questionnaire has arrived, hence the checks. If the run
// ends first, showTestResultView calls this method again once it has built them.
void NetTestingViewController::setTestResult() {
    auto [face, key] = gradeFor(net_type_, httpDownloadSpeed_);
    if (statusFaceView_) statusFaceView_->setImage(Image::named(face));
    if (resultLabel_) resultLabel_->setText(localized(key));
}

// ---- bar buttons and dialogs ----

void NetTestingViewController::rightButtonTouch(Control&) {
    if (!hasFinishTest_) return NetTestService::toast(localized("network_test_in_testing"));
    if (auto nav = navigationController())
        nav->pushViewControllerAnimated(std::make_shared<NetTestRecordViewController>(), true);
}

void NetTestingViewController::leftButtonTouch(Control&) {
    // canPopout_ turns true after a successful upload. Until then, leaving has to be confirmed in
    // a dialog.
    if (!canPopout_) return showNetTestAlert(kPopout);
    NetTestService::leaveToDiscoveryList(navigationController());
}

// Shows one of two dialogs, and returns on an unknown kind before touching the backdrop. The popup
// is 290 x 202 and the 266 is its height plus 64; a 375 x 667 screen puts it at (42, 200).
void NetTestingViewController::showNetTestAlert(const std::string& kind) {
    const double x = std::floor((width() - 290) / 2.0), y = std::floor((height() - 266) / 2.0);
    auto self = weakSelf<NetTestingViewController>();
    auto action = [self](Control& sender) {
        if (auto screen = self.lock()) screen->alertbuttonTouch(sender);
    };
    std::shared_ptr<ImageView> popup;
    if (kind == kPopout)
        popup = NetTestService::makePopup(x, y, margin(), localized("not_upload_popout"), 41, 50,
                                          {{30, kPopoutOkTag, localized("dialog_ok")}, {160, kPopoutCancelTag, localized("dialog_cancel")}},
                                          action);
    else if (kind == kNetTestError)
        popup = NetTestService::makePopup(x, y, margin(), localized("network_test_netfail"), 41, 50,
                                          {{95, kErrorOkTag, localized("dialog_ok")}}, action);
    else
        return;
    // Each dialog shows only its own content.
    for (auto& old : codeView_->subviews()) old->removeFromSuperview();
    codeView_->addSubview(popup);
    if (auto window = Application::sharedApplication().keyWindow()) window->addSubview(codeView_);
}

// The backdrop goes away whichever button was pressed, so Cancel needs no branch. OK in the leave
// dialog goes back one screen, while OK after a failed upload leaves the test altogether.
void NetTestingViewController::alertbuttonTouch(Control& sender) {
    codeView_->removeFromSuperview();
    if (sender.tag() == kPopoutOkTag) {
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    } else if (sender.tag() == kErrorOkTag) {
        NetTestService::leaveToDiscoveryList(navigationController());
    }
}

// ---- the questionnaire and the upload ----

void NetTestingViewController::requestQuestionnaire() {
    auto self = weakSelf<NetTestingViewController>();
    PostUtil::create()->nettestMsgTypecontentActionCallBack(
        Value::object(), NetTestService::kQuestionnaireAction, [self](const Value* reply, const std::string& code) {
            auto screen = self.lock();
            if (!screen) return;
            // Read as it came rather than through a schema: an answer's id goes back
            // in the upload exactly as the server wrote it, number or text.
            const Value* list = nullptr;
            if (code == "1" && NetTestService::head(reply).resultCode() == "00") {
                auto it = reply->find("questionnaireList");
                if (it != reply->end() && it->is_array() && !it->empty()) list = &*it;
            }
            // No result page is built in this case. The run itself goes on, and
            // showQuestionnaireView copes with the missing page.
            if (!list) {
                return NetTestService::toast(localized(code == "1" ? "service_busy_plz_try_later" : "network_fail"));
            }
            // Seeded once per program run and then shared by later tests. The list is known not to
            // be empty here, so the modulo has a valid divisor.
            static std::mt19937 random{std::random_device{}()};
            const Value& question = (*list)[std::uint32_t(random()) % list->size()];
            screen->questionTitle_ = NetTestService::text(&question, "title");
            // An id that is missing or not numeric becomes 0.
            screen->questionId_ = std::atoi(NetTestService::text(&question, "id").c_str());
            screen->choiceTitleArray_.clear();
            screen->choiceIdArray_ = Value::array();
            auto choices = question.is_object() ? question.find("questionChoices") : question.end();
            if (question.is_object() && choices != question.end() && choices->is_array()) {
                for (const auto& choice : *choices) {
                    // Each choice adds one entry to both arrays, with a null where the id is
                    // missing. Skipping such a choice in one array would shift the indexes and
                    // upload the id of a different answer.
                    screen->choiceIdArray_.push_back(choice.is_object() && choice.contains("id") ? choice["id"] : Value());
                    screen->choiceTitleArray_.push_back(NetTestService::text(&choice, "title"));
                }
            }
            screen->showTestResultView();
        });
}

// Builds the result page into the scroll view, which may still be hidden. The picture set here is
// a placeholder until setTestResult replaces it.
void NetTestingViewController::showTestResultView() {
    const double W = width(), H = height(), w = W - 2 * margin();
    mTestResultView_ = std::make_shared<View>(Rect{0, 0, W, H - 64});
    mTestResultView_->setBackgroundColor(UIColorExtend::getColor("0091ea"));
    mScrollView_->addSubview(mTestResultView_);
    resultTitleLabel_ = label({margin(), 45, w, 30}, 30, "ffffff", localized("network_test_test_finish"));
    resultTitleLabel_->setTextAlignment(TextAlignment::Center);
    mTestResultView_->addSubview(resultTitleLabel_);
    statusFaceView_ = std::make_shared<ImageView>(Rect{(W - 150) / 2, resultTitleLabel_->frame().maxY() + buttonMargin(), 150, 150});
    statusFaceView_->setImage(Image::named("结果_不给力"));
    mTestResultView_->addSubview(statusFaceView_);
    const double labelWidth = w * 0.75;
    resultLabel_ = label({statusFaceView_->frame().midX() - labelWidth / 2, statusFaceView_->frame().maxY() + 50 - 36,
                          labelWidth, 72},
                         18, "ffffff");
    resultLabel_->setTextAlignment(TextAlignment::Center);
    resultLabel_->setNumberOfLines(0);
    resultLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    mTestResultView_->addSubview(resultLabel_);
    // Covers a reply that comes after the end of the run, when the call in setProgressState found
    // no views to fill.
    if (hasFinishTest_) setTestResult();
}

void NetTestingViewController::showQuestionnaireView() {
    const double W = width(), H = height(), w = W - 2 * margin();
    auto self = weakSelf<NetTestingViewController>();
    // Everything below the result is built in one step, either at once or after the animation. Up
    // to a second may have passed by then, so the screen is looked up again.
    auto build = [self, W, H, w] {
        auto screen = self.lock();
        if (!screen) return;
        const double m = screen->margin();
        double resultHeight = 0;
        if (screen->mTestResultView_) {
            // Reads the face's frame after it has been moved. With the face at 20 and 100 high,
            // the thanks box starts at 140, ends at 180, and the panel is cut to 200, which is
            // where the question begins.
            const Rect face = screen->statusFaceView_->frame();
            auto thanks = std::make_shared<View>(Rect{m, face.maxY() + 20, w, 40});
            thanks->setBackgroundColor(UIColorExtend::getColorAlpha("000000", 0.3));
            auto text = label({15, 0, w - 30, 40}, 12, "ffffff",
                              localized(screen->testCount_ < 1 ? "network_test_test_finish_thank_tips2"
                                                        : "network_test_test_finish_thank_tips"));
            text->setNumberOfLines(0);
            text->setLineBreakMode(LineBreakMode::CharWrapping);
            thanks->addSubview(text);
            screen->mTestResultView_->addSubview(thanks);
            Rect panel = screen->mTestResultView_->frame();
            panel.size.height = thanks->frame().maxY() + 20;
            screen->mTestResultView_->setFrame(panel);
            resultHeight = panel.height();
        }
        // This height is provisional; it is set again at the end, when the position of the submit
        // button is known.
        screen->mQuestionnaireView_ = std::make_shared<View>(Rect{0, resultHeight, W, H - 64 - resultHeight});
        screen->mQuestionnaireView_->setBackgroundColor(Color::white());
        screen->mScrollView_->addSubview(screen->mQuestionnaireView_);
        auto banner = std::make_shared<ImageView>(Rect{(W - 0.75 * w) / 2, 20, 0.75 * w, 60});
        banner->setContentMode(ContentMode::ScaleAspectFit);
        banner->setImage(Image::named("4G网络印象大调查"));
        screen->mQuestionnaireView_->addSubview(banner);
        const double questionHeight =
            TextLayout::sizeWithFontConstrainedToSize(screen->questionTitle_, Font::systemFontOfSize(18), {w, 0},
                                                      LineBreakMode::CharWrapping)
                .height;
        auto question = label({m, banner->frame().maxY() + 20, w, questionHeight}, 18, "222222", screen->questionTitle_);
        question->setNumberOfLines(0);
        question->setLineBreakMode(LineBreakMode::CharWrapping);
        screen->mQuestionnaireView_->addSubview(question);
        screen->radioBtnGroup_ =
            std::make_shared<RVRadioButtonGroup>(Rect{m, question->frame().maxY() + 20, w, 0}, screen->choiceTitleArray_);
        // The group was created with a height of 0, so its frame is read back before it is centred
        // and before the submit button is placed below it.
        Rect group = screen->radioBtnGroup_->frame();
        group.origin.x = (W - group.width()) / 2;
        screen->radioBtnGroup_->setFrame(group);
        screen->radioBtnGroup_->setDelegate(std::weak_ptr<RVRadioButtonGroupDelegate>(screen));
        screen->mQuestionnaireView_->addSubview(screen->radioBtnGroup_);
        screen->submitButton_ = std::make_shared<Button>(
            Rect{(W - 0.9 * w) / 2, group.maxY() + 30, 0.9 * w, double(screen->buttonHeight())});
        UIButtonButtonStyle::setButtonStyleAndTextAndTag(*screen->submitButton_, "4", localized("btn_upload"), 0);
        screen->submitButton_->layer()->setCornerRadius(24);
        screen->submitButton_->layer()->setMasksToBounds(true);
        // Stays disabled until onRVRadioButtonSelected reports a choice.
        screen->submitButton_->setEnabled(false);
        screen->submitButton_->addTargetActionForControlEvents(std::weak_ptr<NetTestingViewController>(screen),
                                                               &NetTestingViewController::submitTestResult,
                                                               ControlEventTouchUpInside);
        screen->mQuestionnaireView_->addSubview(screen->submitButton_);
        Rect panel = screen->mQuestionnaireView_->frame();
        panel.size.height = screen->submitButton_->frame().maxY() + 30;
        screen->mQuestionnaireView_->setFrame(panel);
        // Scrolling covers the result and the question together, since panel.maxY() counts from
        // the top of the page.
        screen->mScrollView_->setContentSize({W, panel.maxY()});
    };
    // Without a result page there is nothing to move, so the question is built straight away at
    // the top.
    if (!mTestResultView_) return build();
    resultTitleLabel_->removeFromSuperview();
    // The face shrinks from 150 to 100 and moves to the upper left with the verdict beside it,
    // which makes room for the question. build has to wait for the end of this, because it
    // measures from the face's new frame.
    View::animateWithDurationAnimationsCompletion(
        1,
        [this, w] {
            statusFaceView_->setFrame({margin() + 10, 20, 100, 100});
            const double x = statusFaceView_->frame().maxX() + 20;
            resultLabel_->setFrame({x, 20, w - x, 100});
        },
        [build](bool) { build(); });
}

void NetTestingViewController::onRVRadioButtonSelected(RVRadioButtonGroup&) {
    if (submitButton_) submitButton_->setEnabled(true);
}

void NetTestingViewController::submitTestResult(Control&) {
    // The same button has two jobs: after a successful upload its title has changed and a press
    // leaves the test.
    if (canPopout_) {
        NetTestService::leaveToDiscoveryList(navigationController());
        return;
    }
    // An index of -1 stands for no group. The check against the id array keeps the lookup below
    // within bounds.
    const long index = radioBtnGroup_ ? radioBtnGroup_->selectedIndex() : -1;
    if (index < 0 || std::size_t(index) >= choiceIdArray_.size()) return;
    choiceId_ = choiceIdArray_[std::size_t(index)];
    myinfoIosTestUpload();
}

Value NetTestingViewController::testRecord() const {
    auto user = UserContext::getInstance();
    auto location = AppManager::defaultManager()->userLocation();
    const std::string phone = user->userTelNumber();
    // atof stops at the second dot, so "10.3.1" is read as 10.3 and sent as "10.3".
    const double version = std::atof(Device::currentDevice().systemVersion().c_str());
    Value record = {
        {"userphone", phone},
        {"http_down", format("%.2f", httpDownloadSpeed_ * 8 / 1024)},
        {"space", space_},
        {"myinfojobid", phone + "_" + PXDateUtil::getNowDateStrByFormateString("yyyyMMddHHmmss")},
        {"net_type", net_type_},
        {"carrier_operator", carrier_operator_},
        {"grouptype", "5400101"},
        {"city", NetTestService::locatedCity().code},
        {"area", location ? location->cityName() : ""},
        {"position", position_},
        {"latitude", location ? location->latitude() : ""},
        {"longitude", location ? location->longitude() : ""},
        {"cid", "0"},
        {"lac_id", ""},
        {"phonetype", Util::getCurrentDeviceModel() + "_" + format("%.1f", version)},
        {"choiceid", choiceId_},
        {"questionid", std::to_string(questionId_)},
        {"url_time", format("%.0f", urlTime_)},
    };
    // These members have no value here but are still sent, as empty strings, so the record keeps
    // its full set of names.
    for (const char* empty : {"signal", "imsi", "imei", "http_upload", "ftp_down", "ftp_upload"}) record[empty] = "";
    return record;
}

void NetTestingViewController::myinfoIosTestUpload() {
    // Wi-Fi seen during the run means that the figures may not describe the cellular network, so
    // nothing is sent.
    if (hasChangeWifi_) return NetTestService::toast(localized("network_test_has_open_wifi"));
    alertManager()->showLoadingMessageOnView(localized("network_test_uploading"), view());
    auto self = weakSelf<NetTestingViewController>();
    PostUtil::create()->nettestMsgTypecontentActionCallBack(
        testRecord(), NetTestService::kUploadAction, [self](const Value* reply, const std::string& code) {
            auto screen = self.lock();
            if (!screen) return;
            screen->alertManager()->hideLoadingView();
            // A failed request opens the error dialog, whose OK button leaves the test.
            if (code != "1") return screen->showNetTestAlert(kNetTestError);
            const std::string message = NetTestService::head(reply).resultMsg();
            if (!message.empty()) NetTestService::toast(message);
            // With any other result code the button keeps its title and canPopout_ stays false, so
            // a further press sends the result again.
            if (NetTestService::head(reply).resultCode() == "00") {
                screen->submitButton_->setTitleForState(localized("network_test_finish_btn"));
                screen->canPopout_ = true;
            }
        });
}
