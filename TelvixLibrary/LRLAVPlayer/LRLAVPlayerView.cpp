#include "TelvixLibrary/LRLAVPlayer/LRLAVPlayerView.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "TelvixLibrary/LRLAVPlayer/LRLAVPlayerSelectorRegistry.h"
#include "TelvixLibrary/TelvixGlobals.h"
#include "TelvixLibrary/UserBehaviorManager.h"
#include "TelvixLibrary/LRLAVPlayer/LRLLightView.h"
#include "TelvixLibrary/LRLAVPlayer/TimeSheetView.h"
#include "platform/device/media/AVPlayer.h"
#include "platform/device/media/AVPlayerLayer.h"
#include "platform/device/media/KeyValueChange.h"
#include "platform/foundation/Value.h"
#include "platform/device/media/MPVolumeView.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

const RegisterView<LRLAVPlayerView> registeredLRLAVPlayerView(LRLAVPlayerView::kClassName);

// The keys of the item the view observes.
const char* const kItemKeys[] = {"status", "loadedTimeRanges", "playbackLikelyToKeepUp", "playbackBufferEmpty",
                                 "playbackBufferFull", "presentationSize", "duration"};
constexpr auto kWatchPeriod = 120s;
constexpr double kLongestMobilePeriod = 180;
constexpr auto kControlsShownFor = 5s;
// Seconds of playback after which failures no longer count as in a row.
constexpr int kSteadyPlaybackTicks = 60;

// Whole seconds of a media time: value / timescale, 0 for a timescale of 0.
long long wholeSeconds(const CMTime& t) { return t.timescale == 0 ? 0 : t.value / t.timescale; }

double portraitScreenWidth() {
    auto& screen = Screen::mainScreen();
    return screen.nativeBounds().width() / screen.scale();
}

std::shared_ptr<Window> applicationWindow() {
    auto& app = Application::sharedApplication();
    if (auto delegate = app.delegate())
        if (auto w = delegate->window()) return w;
    return app.keyWindow();
}

bool isPad() { return Device::currentDevice().model().find("iPad") != std::string::npos; }

std::string nowText() { return TelvixGlobals::locationTimeString(); }

// The user id, "_" and the time in milliseconds since 1970.
std::string watchToken(const std::string& uid) {
    return fmt::format("{}_{:.0f}", uid, std::floor(Date::now().timeIntervalSince1970() * 1000));
}

}  // namespace

// ---- creation ----

std::shared_ptr<LRLAVPlayerView> LRLAVPlayerView::avplayerViewWithVideoUrlStrAndInitialHeightAndSuperView(
    const std::string& videoUrlStr, double height, const std::shared_ptr<View>& superView) {
    auto view = InterfaceFile::lastObject<LRLAVPlayerView>(InterfaceFile::loadNibNamedOwner(kClassName, nullptr),
                                                           kClassName);
    view->videoUrlStr_ = videoUrlStr;
    view->avplayerSuperView_ = superView;
    view->initialHeight_ = height;
    return view;
}

std::shared_ptr<LRLAVPlayerView> LRLAVPlayerView::init() {
    throw Exception("NSInternalInconsistencyException", "请不要使用此实例化方法");
}

std::shared_ptr<LRLAVPlayerView> LRLAVPlayerView::initWithFrame(const Rect&) { return init(); }

LRLAVPlayerView::LRLAVPlayerView() : playerLayer_(std::make_shared<AVPlayerLayer>()) {
    layer()->insertSublayerAtIndex(playerLayer_, 0);
}

void LRLAVPlayerView::layoutSubviews() {
    View::layoutSubviews();
    playerLayer_->setFrame(bounds());
}

std::string LRLAVPlayerView::outlineState() const {
    const std::string shown = playerLayer_->shownDescription();
    const std::string own = View::outlineState();
    return own.empty() ? shown : shown.empty() ? own : own + " " + shown;
}

LRLAVPlayerView::~LRLAVPlayerView() {
    Log::system().info("LRLAVPlayerView dealloc");
    // What a teardown does, as far as a view that is going can: the last
    // watch period, the timers and every registration (it stays where it is turned).
    if (verTimer_) {
        uploadWatching();
        verTimer_->invalidate();
    }
    if (hiddenTimer_) hiddenTimer_->invalidate();
    removeItemObservations();
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    if (player_ && timerObserver_) player_->removeTimeObserver(*timerObserver_);
    if (effectView) effectView->removeFromSuperview();
}

void LRLAVPlayerView::declareConnections(InterfaceConnections& c) {
    c.outlet("exitOrInScreenBt", exitOrInScreenBt);
    c.outlet("exitScreenBtn", exitScreenBtn);
    c.outlet("videoProgressView", videoProgressView);
    c.outlet("videoSlider", videoSlider);
    c.outlet("playOrPauseBtn", playOrPauseBtn);
    c.outlet("pipBtn", pipBtn);
    c.outlet("totalTimeLabel", totalTimeLabel);
    c.outlet("timeLabel", timeLabel);
    c.outlet("actIndicator", actIndicator);
    c.outlet("topView", topView);
    c.outlet("bottomView", bottomView);
    c.outlet("clearView", clearView);
    c.outlet("titleLabel", titleLabel);
    c.action<&LRLAVPlayerView::playOrPause>(this);
    c.action<&LRLAVPlayerView::sliderTouching>(this);
    c.action<&LRLAVPlayerView::sliderValueChanged>(this);
    c.action<&LRLAVPlayerView::exitOrInFullScreen>(this);
    c.action<&LRLAVPlayerView::exitFullScreen>(this);
    c.action<&LRLAVPlayerView::startPiP>(this);
}

void LRLAVPlayerView::awakeFromNib() {
    initialSelfView();
    reConfigSlider();
    createVolumeView();
    createLightView();
    createTimeView();
    addGesture();
}

void LRLAVPlayerView::initialSelfView() {
    if (auto a = actIndicator.lock()) {
        a->setHidden(false);
        a->startAnimating();
    }
    setUserInteractionEnabled(false);
    setMultipleTouchEnabled(true);
    if (auto t = topView.lock()) t->setHidden(true);
    controlType_ = kControlUndecided;
    canFullScreen_ = false;
    isFullScreen_ = false;
    // A restart after a teardown keeps the wish that was current before it.
    if (!destoryed_) isPlaying_ = true;
}

void LRLAVPlayerView::reConfigSlider() {
    auto slider = videoSlider.lock();
    if (!slider) return;
    auto thumb = Image::named("movieTicketsPayType_select");
    slider->setThumbImageForState(thumb, ControlStateNormal);
    slider->setThumbImageForState(thumb, ControlStateHighlighted);
    slider->setMaximumTrackTintColor(Color::clear());
    if (auto bar = videoProgressView.lock()) bar->setUserInteractionEnabled(true);
    tap_ = std::make_shared<TapGestureRecognizer>();
    tap_->setNumberOfTapsRequired(1);
    std::weak_ptr<LRLAVPlayerView> self = sharedAs<LRLAVPlayerView>();
    tap_->addAction([self](GestureRecognizer& g) {
        if (auto s = self.lock()) s->progressTapAct(g);
    });
    slider->addGestureRecognizer(tap_);
}

void LRLAVPlayerView::progressTapAct(GestureRecognizer& tap) {
    auto slider = videoSlider.lock();
    if (!slider || slider->bounds().width() <= 0) return;
    double share = tap.locationInView(slider.get()).x / slider->bounds().width();
    seekToTheTimeValue(share * totalSeconds_);
    controlViewOutHidden();
}

// ---- item and player ----

std::shared_ptr<AVPlayerItem> LRLAVPlayerView::avplayerItem() {
    if (item_) return item_;
    Value options{{AVURLAssetHTTPHeaderFieldsKey, Value{{"User-Agent", "###MOBILE"}}}};
    item_ = AVPlayerItem::playerItemWithAsset(AVURLAsset::URLAssetWithURLOptions(videoUrlStr_, std::move(options)));
    std::weak_ptr<LRLAVPlayerView> self = sharedAs<LRLAVPlayerView>();
    for (const char* key : kItemKeys)
        item_->addObserverForKeyPath(
            this, key, KeyValueObservingOptionNew | KeyValueObservingOptionOld,
            [self](const std::string& keyPath, const KeyValueObservable*, const KeyValueChange& change, void*) {
                if (auto s = self.lock()) s->observeValueForKeyPath(keyPath, change);
            });
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(
        AVPlayerItemDidPlayToEndTimeNotification,
        [self](const Notification&) {
            if (auto s = self.lock()) s->moviePlayEnd();
        },
        this, item_.get());
    center.addObserver(
        AVPlayerItemFailedToPlayToEndTimeNotification,
        [self](const Notification&) {
            if (auto s = self.lock()) s->movieFailedPlay();
        },
        this, item_.get());
    return item_;
}

std::shared_ptr<AVPlayer> LRLAVPlayerView::viewAVplayer() {
    if (player_) return player_;
    player_ = AVPlayer::playerWithPlayerItem(avplayerItem());
    player_->setUsesExternalPlaybackWhileExternalScreenIsActive(true);
    playerLayer_->setPlayer(player_);
    playerLayer_->setVideoGravity(AVLayerVideoGravityResize);
    return player_;
}

void LRLAVPlayerView::removeItemObservations() {
    if (!item_) return;
    auto& center = NotificationCenter::defaultCenter();
    center.removeObserversOwnedBy(this, AVPlayerItemDidPlayToEndTimeNotification);
    center.removeObserversOwnedBy(this, AVPlayerItemFailedToPlayToEndTimeNotification);
    for (const char* key : kItemKeys) {
        try {
            item_->removeObserverForKeyPath(this, key);
        } catch (const Exception&) {
        }
    }
}

void LRLAVPlayerView::removeObserver() {
    stopIndicator();
    removeItemObservations();
    item_.reset();
}

void LRLAVPlayerView::observeValueForKeyPath(const std::string& key, const KeyValueChange& change) {
    if (key == "status") {
        int status = change.newValue().is_number() ? change.newValue().get<int>() : 0;
        if (status == AVPlayerItemStatusReadyToPlay) {
            Log::system().info("AVPlayerItemStatusReadyToPlay: 视频成功播放");
            readyToPlay();
            readyToPlayConfigPlayView();
            if (isPlaying_) {
                if (player_) player_->play();
                startTime_ = nowText();
                fireWatchTimerNow();
            } else {
                if (player_) player_->pause();
                suspendWatchTimer();
                uploadWatching();
            }
            if (destoryed_) seekToTheTimeValue(destoryTempTime_);
        } else if (status == AVPlayerItemStatusFailed) {
            Log::system().info("AVPlayerItemStatusFailed: 视频播放失败");
        }
        stopIndicator();
        destoryed_ = false;
    } else if (key == "loadedTimeRanges") {
        updateAvailableDuration();
    } else if (key == "playbackLikelyToKeepUp") {
        if (pipC_ && pipC_->isPictureInPictureActive()) {
            isPlaying_ = true;
            playOrPause();
        } else if (isPlaying_) {
            if (player_) player_->play();
            startTime_ = nowText();
            if (!verTimer_) makeWatchTimer();
            fireWatchTimerNow();
            stopIndicator();
        }
        Log::system().info("playbackLikelyToKeepUp change : {}", change.newValue().dump());
    } else if (key == "playbackBufferEmpty") {
        // Only an emptied buffer: a filled one would leave it spinning over the playing picture.
        if (change.newValue() == true) startIndicator();
    } else if (key == "playbackBufferFull") {
        Log::system().info("playbackBufferFull: change : {}", change.newValue().dump());
    } else if (key == "presentationSize") {
        Device::currentDevice().beginGeneratingDeviceOrientationNotifications();
        std::weak_ptr<LRLAVPlayerView> self = sharedAs<LRLAVPlayerView>();
        NotificationCenter::defaultCenter().addObserver(
            DeviceOrientationDidChangeNotification,
            [self](const Notification& n) {
                if (auto s = self.lock()) s->orientationChanged(n);
            },
            this);
        canFullScreen_ = true;
    }
}

void LRLAVPlayerView::readyToPlay() {
    totalSeconds_ = static_cast<double>(wholeSeconds(item_->duration()));
    auto total = totalTimeLabel.lock();
    if (auto t = timeLabel.lock()) t->setText(total && total->text().size() > 5 ? "00:00:00" : "00:00");
    if (!player_) return;
    std::weak_ptr<LRLAVPlayerView> self = sharedAs<LRLAVPlayerView>();
    // An observer of an earlier item stays registered; the token names the newest.
    timerObserver_ = player_->addPeriodicTimeObserverForInterval(CMTime::make(1, 1), [self](CMTime) {
        if (auto s = self.lock()) s->clockTick();
    });
}

void LRLAVPlayerView::clockTick() {
    if (!item_) return;
    long long current = wholeSeconds(item_->currentTime());
    if (!sliderValueChanging_)
        if (auto s = videoSlider.lock()) s->setValueAnimated(static_cast<double>(current), true);
    if (auto t = timeLabel.lock()) t->setText(runningTimeText(current));
    if (failureRestarts_ > 0 && isVideoPlaying() && ++playingTicks_ >= kSteadyPlaybackTicks) {
        failureRestarts_ = 0;
        playingTicks_ = 0;
    }
}

void LRLAVPlayerView::readyToPlayConfigPlayView() {
    setUserInteractionEnabled(true);
    if (auto s = videoSlider.lock()) s->setMaximumValue(totalSeconds_);
    stopIndicator();
    if (auto t = totalTimeLabel.lock()) t->setText(timeText(static_cast<long long>(totalSeconds_)));
    if (hiddenTimer_) hiddenTimer_->invalidate();
    std::weak_ptr<LRLAVPlayerView> self = sharedAs<LRLAVPlayerView>();
    hiddenTimer_ = Timer::scheduled(kControlsShownFor, false, [self](Timer&) {
        if (auto s = self.lock()) s->controlViewHidden();
    });
    pipC_ = AVPictureInPictureController::initWithPlayerLayer(playerLayer_);
    pipC_->setDelegate(sharedAs<LRLAVPlayerView>());
}

void LRLAVPlayerView::updateAvailableDuration() {
    auto bar = videoProgressView.lock();
    if (!bar || !item_) return;
    auto ranges = item_->loadedTimeRanges();
    if (ranges.empty()) return;
    double loaded = ranges.front().start.seconds() + ranges.front().duration.seconds();
    // A live stream has no total: its bar stays empty.
    bar->setProgress(totalSeconds_ > 0 ? loaded / totalSeconds_ : 0);
}

std::string LRLAVPlayerView::timeText(long long s) {
    if (s < 60) return fmt::format("00:{:02d}", s);
    if (s < 3600) return fmt::format("{:02d}:{:02d}", s / 60, s % 60);
    return fmt::format("{:02d}:{:02d}:{:02d}", s / 3600, (s % 3600) / 60, s % 60);
}

std::string LRLAVPlayerView::runningTimeText(long long seconds) const {
    std::string text = timeText(seconds);
    auto total = totalTimeLabel.lock();
    if (total && total->text().size() > 5 && text.size() <= 5) return "00:" + text;
    return text;
}

// ---- what the screens call ----

std::shared_ptr<LRLAVPlayerView> LRLAVPlayerView::topPlayerInView(const std::shared_ptr<View>& screenView, double height,
                                                                  std::weak_ptr<LRLAVPlayDelegate> delegate) {
    auto player = avplayerViewWithVideoUrlStrAndInitialHeightAndSuperView("", height, screenView);
    player->setDelegate(std::move(delegate));
    screenView->addSubview(player);
    std::weak_ptr<View> weakView = screenView;
    player->setPositionWithPortraitBlockAndLandscapeBlock(
        [weakView, height](ConstraintMaker& make) {
            auto v = weakView.lock();
            if (!v) return;
            make.top().left().right().equalTo(v);
            make.height().equalTo(height);
        },
        [](ConstraintMaker& make) {
            auto& screen = Screen::mainScreen();
            Size portrait = screen.nativeBounds().size;
            make.width().equalTo(portrait.height / screen.scale());
            make.height().equalTo(portrait.width / screen.scale());
            if (auto window = Application::sharedApplication().keyWindow()) make.center().equalTo(window);
        });
    return player;
}

void LRLAVPlayerView::setPositionWithPortraitBlockAndLandscapeBlock(LayoutBlock portrait, LayoutBlock landscape) {
    portraitBlock_ = std::move(portrait);
    landscapeBlock_ = std::move(landscape);
    if (portraitBlock_) ConstraintMaker::makeConstraints(sharedView(), portraitBlock_);
    if (videoUrlStr_.empty()) stopIndicator();
    else viewAVplayer()->play();
}

bool LRLAVPlayerView::isVideoPlaying() const { return player_ && player_->rate() != 0 && !player_->error(); }

void LRLAVPlayerView::playOrPause() {
    auto button = playOrPauseBtn.lock();
    auto delegate = delegate_.lock();
    if (isPlaying_) {
        if (player_) player_->pause();
        suspendWatchTimer();
        uploadWatching();
        if (button) button->setBackgroundImageForState(Image::named("ad_play_f_p"), ControlStateNormal);
        isPlaying_ = false;
        if (delegate) delegate->play();
    } else {
        if (player_) player_->play();
        startTime_ = nowText();
        fireWatchTimerNow();
        if (button) button->setBackgroundImageForState(Image::named("ad_pause_f_p"), ControlStateNormal);
        isPlaying_ = true;
        if (delegate) delegate->pause();
    }
    controlViewOutHidden();
}

void LRLAVPlayerView::sliderTouching() {
    sliderValueChanging_ = true;
    if (tap_) tap_->setEnabled(false);
    controlViewOutHidden();
}

void LRLAVPlayerView::sliderValueChanged() {
    // The thumb is held from its first move; a touch that never moved it is the tap's.
    if (sliderValueChanging_)
        if (auto s = videoSlider.lock()) seekToTheTimeValue(s->value());
    if (tap_) tap_->setEnabled(true);
}

void LRLAVPlayerView::seekToTheTimeValue(double seconds) {
    startIndicator();
    if (player_) player_->pause();
    suspendWatchTimer();
    uploadWatching();
    if (!player_) {
        sliderValueChanging_ = false;
        stopIndicator();
        return;
    }
    std::weak_ptr<LRLAVPlayerView> self = sharedAs<LRLAVPlayerView>();
    player_->seekToTime(CMTime::makeWithSeconds(seconds, 1), [self](bool) {
        auto s = self.lock();
        if (!s) return;
        if (s->isPlaying_ && s->player_) {
            s->player_->play();
            s->startTime_ = nowText();
            s->fireWatchTimerNow();
        }
        s->sliderValueChanging_ = false;
        s->stopIndicator();
    });
}

void LRLAVPlayerView::controlViewOutHidden() {
    if (auto t = topView.lock()) t->setHidden(!isFullScreen_);
    if (auto b = bottomView.lock()) b->setHidden(false);
    auto& app = Application::sharedApplication();
    if (app.isStatusBarHidden()) app.setStatusBarHidden(false);
    startHideTimer();
}

void LRLAVPlayerView::controlViewHidden() {
    if (auto t = topView.lock()) t->setHidden(true);
    if (auto b = bottomView.lock()) b->setHidden(true);
    if (isFullScreen_) Application::sharedApplication().setStatusBarHidden(false);
    if (hiddenTimer_) hiddenTimer_->invalidate();
}

void LRLAVPlayerView::startHideTimer() {
    if (hiddenTimer_ && hiddenTimer_->isValid()) hiddenTimer_->invalidate();
    std::weak_ptr<LRLAVPlayerView> self = sharedAs<LRLAVPlayerView>();
    hiddenTimer_ = Timer::scheduled(kControlsShownFor, false, [self](Timer&) {
        if (auto s = self.lock()) s->controlViewHidden();
    });
}

void LRLAVPlayerView::moviePlayEnd() {
    failureRestarts_ = 0;
    seekToTheTimeValue(0);
    if (player_) player_->pause();
    suspendWatchTimer();
    uploadWatching();
    if (auto b = playOrPauseBtn.lock()) b->setSelected(true);
    isPlaying_ = false;
}

void LRLAVPlayerView::movieFailedPlay() {
    // A broken stream would otherwise restart for ever.
    if (failureRestarts_ >= kMaxFailureRestarts) {
        Log::system().info("LRLAVPlayerView: the programme failed to play {} times in a row; stopped", failureRestarts_);
        if (player_) player_->pause();
        suspendWatchTimer();
        uploadWatching();
        isPlaying_ = false;
        stopIndicator();
        return;
    }
    int restarts = failureRestarts_ + 1;
    resetPlayUrl(playTvProgram_);
    failureRestarts_ = restarts;
    playingTicks_ = 0;
}

void LRLAVPlayerView::resetPlayUrl(const std::optional<TVProgram>& program) {
    if (player_) player_->pause();
    isFullScreen_ = false;
    if (!program) return;
    failureRestarts_ = 0;
    playTvProgram_ = program;
    videoUrlStr_ = program->programUrl.value_or("");
    removeObserver();
    auto player = viewAVplayer();
    auto item = avplayerItem();
    if (player->currentItem() != item) player->replaceCurrentItemWithPlayerItem(item);
    if (!verTimer_) makeWatchTimer();
    if (auto t = titleLabel.lock()) t->setText(program->programName.value_or(""));
}

void LRLAVPlayerView::replay() {
    if (videoUrlStr_.empty()) return;
    failureRestarts_ = 0;
    initialSelfView();
    viewAVplayer()->play();
    stopIndicator();
    startTime_ = nowText();
    fireWatchTimerNow();
}

void LRLAVPlayerView::destoryAVPlayer() {
    toOrientation(InterfaceOrientation::Portrait);
    uploadWatching();
    if (verTimer_) verTimer_->invalidate();
    verTimer_.reset();
    stopIndicator();
    destoryTempTime_ = item_ ? static_cast<double>(wholeSeconds(item_->currentTime())) : 0;
    destoryed_ = true;
    setUserInteractionEnabled(false);
    if (hiddenTimer_ && hiddenTimer_->isValid()) hiddenTimer_->invalidate();
    hiddenTimer_.reset();
    removeItemObservations();
    auto& center = NotificationCenter::defaultCenter();
    center.removeObserversOwnedBy(this, DeviceOrientationDidChangeNotification);
    center.removeObserversOwnedBy(this);
    if (timerObserver_ && player_) player_->removeTimeObserver(*timerObserver_);
    timerObserver_.reset();
    playerLayer_->setPlayer(nullptr);
    item_.reset();
    player_.reset();
    isFullScreen_ = false;
}

void LRLAVPlayerView::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    if (index != alert.cancelButtonIndex()) destoryAVPlayer();
}

void LRLAVPlayerView::startPiP() {
    if (pipC_) pipC_->startPictureInPicture();
}

void LRLAVPlayerView::pictureInPictureControllerDidStopPictureInPicture(AVPictureInPictureController&) {
    auto views = subviews();  // a copy: bringing to the front reorders them
    for (auto& v : views) bringSubviewToFront(v);
}

void LRLAVPlayerView::startIndicator() {
    if (auto a = actIndicator.lock()) {
        a->setHidden(false);
        a->startAnimating();
    }
}

void LRLAVPlayerView::stopIndicator() {
    if (auto a = actIndicator.lock()) {
        a->stopAnimating();
        a->setHidden(true);
    }
}

// ---- watch periods ----

void LRLAVPlayerView::makeWatchTimer() {
    std::weak_ptr<LRLAVPlayerView> self = sharedAs<LRLAVPlayerView>();
    verTimer_ = Timer::scheduled(kWatchPeriod, true, [self](Timer&) {
        if (auto s = self.lock()) s->verUpdate();
    });
}

void LRLAVPlayerView::suspendWatchTimer() {
    if (verTimer_) verTimer_->setFireDate(Timer::distantFuture());
}

void LRLAVPlayerView::fireWatchTimerNow() {
    if (verTimer_) verTimer_->setFireDate(RunLoop::main().now());
}

void LRLAVPlayerView::uploadWatching() {
    std::string network = TelvixGlobals::getNetWorkStates();
    Log::system().info("-----netWorkState:{}-----", network);
    if (startTime_.empty()) {
        startTime_ = nowText();
        return;
    }
    if (network == "2G" || network == "3G" || network == "4G") {
        auto start = TelvixGlobals::dateFromString(startTime_);
        double length = start ? Date::now() - *start : 0;
        if (length > kLongestMobilePeriod) {
            startTime_ = nowText();
            return;
        }
        Value record = UserBehaviorManager::watchRecord(playTvProgram_, startTime_, nowText());
        Value& period = record["data"][0];
        if (!playTvProgram_) period.erase("programeId");
        period["objectId"] = "";
        period["detailsId"] = "";
        if (auto uid = TelvixGlobals::sharedInstance().uidText()) record["token"] = watchToken(*uid);
        UserBehaviorManager::sharedInstance().uploadWatching(record);
    }
    uploadWatchRecord(network);
    startTime_ = nowText();
}

void LRLAVPlayerView::uploadWatchRecord(const std::string& networkType) {
    std::string endTime = nowText();
    auto start = TelvixGlobals::dateFromString(startTime_);
    long duration = start ? static_cast<long>(Date::now() - *start) : 0;
    if (duration == 0) return;
    Value period = Value::object();
    period["watchType"] = networkType;
    if (playTvProgram_) {
        period["channelUuid"] = std::to_string(static_cast<long long>(std::trunc(playTvProgram_->programId)));
        if (playTvProgram_->programName) period["channelName"] = *playTvProgram_->programName;
    }
    if (!startTime_.empty()) period["startTime"] = startTime_;
    period["endTime"] = endTime;
    period["duration"] = std::to_string(duration);
    if (auto city = TelvixGlobals::sharedInstance().currentCity()) period["cityName"] = *city;
    Value record = Value::object();
    if (auto uid = TelvixGlobals::sharedInstance().uidText()) {
        record["uid"] = *uid;
        record["token"] = watchToken(*uid);
    }
    record["data"] = Value::array({period});
    UserBehaviorManager::postEncryptedRecord(UserBehaviorManager::kUploadWatchRecordPath, record);
}

// ---- touches: tap, seek, volume and brightness ----

void LRLAVPlayerView::createVolumeView() {
    auto volume = std::make_shared<MPVolumeView>();
    volume->setShowsRouteButton(false);
    volume->setShowsVolumeSlider(false);
    for (auto& v : volume->subviews())
        if (std::string(v->className()) == "MPVolumeSlider") {
            volumeSlider = std::dynamic_pointer_cast<Slider>(v);
            break;
        }
    volumeView_ = volume;
    addSubview(volume);
}

void LRLAVPlayerView::createLightView() {
    lightView = InterfaceFile::lastObject<LRLLightView>(
        InterfaceFile::loadNibNamedOwner(LRLLightView::kClassName, sharedAs<LRLAVPlayerView>()), LRLLightView::kClassName);
    lightView->setAlpha(0);
    // A translucent rounded backing in place of the blur, on the window so that it stays above the player.
    effectView = std::make_shared<View>();
    effectView->setAlpha(0);
    effectView->setBackgroundColor(Color::white().withAlpha(0.6));
    effectView->layer()->setCornerRadius(10);
    effectView->setClipsToBounds(true);
    effectView->addSubview(lightView);
    ConstraintMaker::makeConstraints(lightView, [&](ConstraintMaker& make) { make.edges().equalTo(effectView); });
    Rect screen = Screen::mainScreen().nativeBounds();
    double scale = Screen::mainScreen().scale();
    effectView->setFrame({0, 0, 155, 155});
    effectView->setCenter({screen.width() / scale / 2, screen.height() / scale / 2});
    if (auto w = applicationWindow()) w->addSubview(effectView);
}

void LRLAVPlayerView::createTimeView() {
    timeView = InterfaceFile::lastObject<TimeSheetView>(
        InterfaceFile::loadNibNamedOwner(TimeSheetView::kClassName, sharedAs<LRLAVPlayerView>()), TimeSheetView::kClassName);
    timeView->setHidden(true);
    timeView->layer()->setCornerRadius(10);
    addSubview(timeView);
    auto self = sharedView();
    ConstraintMaker::makeConstraints(timeView, [&](ConstraintMaker& make) {
        make.center().equalTo(self);
        make.size().equalTo(Size{120, 60});
    });
}

void LRLAVPlayerView::addGesture() {
    auto doubleTap = std::make_shared<TapGestureRecognizer>();
    doubleTap->setNumberOfTapsRequired(2);
    doubleTap->setNumberOfTouchesRequired(1);
    doubleTap->setDelegate(std::static_pointer_cast<GestureRecognizerDelegate>(sharedAs<LRLAVPlayerView>()));
    std::weak_ptr<LRLAVPlayerView> self = sharedAs<LRLAVPlayerView>();
    doubleTap->addAction([self](GestureRecognizer& g) {
        if (auto s = self.lock()) s->tapAct(g);
    });
    if (auto c = clearView.lock()) c->addGestureRecognizer(doubleTap);
}

bool LRLAVPlayerView::gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch&) { return !controlJudge_; }

void LRLAVPlayerView::tapAct(GestureRecognizer& g) {
    auto* tap = dynamic_cast<TapGestureRecognizer*>(&g);
    if (tap && tap->numberOfTapsRequired() == 2) playOrPause();
}

namespace {

// One finger, one tap, on the picture or its overlay: what the swipes handle.
bool isPictureTouch(const TouchSet& touches, const Event& event, const View* self, const View* clear) {
    if (touches.size() >= 2 || event.allTouches().size() >= 2 || touches.empty()) return false;
    const Touch& touch = *touches.front();
    if (touch.tapCount() >= 2) return false;
    auto view = touch.view();
    return view && (view.get() == self || view.get() == clear);
}

}  // namespace

void LRLAVPlayerView::touchesBeganWithEvent(const TouchSet& touches, const Event& event) {
    auto clear = clearView.lock();
    if (!isPictureTouch(touches, event, this, clear.get())) return;
    View::touchesBeganWithEvent(touches, event);
    hasMoved_ = false;
    controlJudge_ = false;
    if (auto s = videoSlider.lock()) touchBeginValue_ = s->value();
    if (volumeSlider) touchBeginVoiceValue_ = volumeSlider->value();
    touchBeginLightValue_ = Screen::mainScreen().brightness();
    touchBeginPoint_ = touches.front()->locationInView(this);
}

void LRLAVPlayerView::touchesMovedWithEvent(const TouchSet& touches, const Event& event) {
    auto clear = clearView.lock();
    if (!isPictureTouch(touches, event, this, clear.get())) return;
    View::touchesMovedWithEvent(touches, event);
    Point p = touches.front()->locationInView(this);
    double dx = p.x - touchBeginPoint_.x, dy = p.y - touchBeginPoint_.y;
    if (std::abs(dx) < 15 && std::abs(dy) < 15) return;
    hasMoved_ = true;
    if (!controlJudge_) {
        double r = std::abs(dy) / std::abs(dx);  // infinite for a purely vertical move
        if (r < 1 / std::numbers::sqrt3) {
            controlType_ = kControlSeek;
            controlJudge_ = true;
        } else if (r <= std::numbers::sqrt3) {
            controlType_ = kControlUndecided;  // decided again on the next move
            return;
        } else {
            controlType_ = touchBeginPoint_.x >= bounds().width() / 2 ? kControlVolume : kControlBrightness;
            controlJudge_ = true;
        }
    }
    double height = bounds().height() > 0 ? bounds().height() : 1;
    if (controlType_ == kControlSeek) {
        timeValueChangingWithValue(moveProgressControllWithTempPoint(p));
    } else if (controlType_ == kControlVolume) {
        if (volumeSlider) volumeSlider->setValue(std::clamp(touchBeginVoiceValue_ - dy / height, 0.0, 1.0));
    } else if (controlType_ == kControlBrightness) {
        hideTheLightViewWithHidden(false);
        double brightness = std::clamp(touchBeginLightValue_ - dy / height, 0.0, 1.0);
        Screen::mainScreen().setBrightness(brightness);
        if (lightView) lightView->changeLightViewWithValue(brightness);
    }
}

void LRLAVPlayerView::touchesEndedWithEvent(const TouchSet& touches, const Event& event) {
    View::touchesEndedWithEvent(touches, event);
    if (!hasMoved_) {
        auto top = topView.lock();
        if (!top || top->isHidden()) controlViewOutHidden();
        else controlViewHidden();
        return;
    }
    if (controlType_ == kControlSeek && !touches.empty()) {
        seekToTheTimeValue(moveProgressControllWithTempPoint(touches.front()->locationInView(this)));
        if (timeView) timeView->setHidden(true);
    } else if (controlType_ == kControlBrightness) {
        hideTheLightViewWithHidden(true);
    }
}

double LRLAVPlayerView::moveProgressControllWithTempPoint(Point p) const {
    double value = touchBeginValue_ + (p.x - touchBeginPoint_.x) / portraitScreenWidth() * 90;
    return std::clamp(value, 0.0, std::max(0.0, totalSeconds_));
}

void LRLAVPlayerView::timeValueChangingWithValue(double seconds) {
    if (!timeView) return;
    if (auto arrow = timeView->sheetStateImageView.lock()) {
        if (seconds > touchBeginValue_) arrow->setImage(Image::named("progress_icon_r"));
        else if (seconds < touchBeginValue_) arrow->setImage(Image::named("progress_icon_l"));
    }
    timeView->setHidden(false);
    auto total = totalTimeLabel.lock();
    if (auto label = timeView->sheetTimeLabel.lock())
        label->setText(runningTimeText(static_cast<long long>(seconds)) + "/" + (total ? total->text() : ""));
}

void LRLAVPlayerView::hideTheLightViewWithHidden(bool hidden) {
    if (hidden) {
        auto light = lightView;
        auto backing = effectView;
        View::animateWithDurationDelayOptionsAnimationsCompletion(
            1, 1, AnimationOptionBeginFromCurrentState,
            [light, backing] {
                if (light) light->setAlpha(0);
                if (backing) backing->setAlpha(0);
            },
            nullptr);
    } else {
        if (lightView) lightView->setAlpha(1);
        if (effectView) effectView->setAlpha(1);
        bringLightViewToFront();
    }
}

void LRLAVPlayerView::bringLightViewToFront() {
    auto w = applicationWindow();
    if (w && effectView && effectView->superviewPointer() == w.get()) w->bringSubviewToFront(effectView);
}

// ---- rotation and full screen ----

void LRLAVPlayerView::exitOrInFullScreen() {
    toOrientation(isFullScreen_ ? InterfaceOrientation::Portrait : InterfaceOrientation::LandscapeRight);
    controlViewOutHidden();
}

void LRLAVPlayerView::orientationChanged(const Notification& n) {
    int o = static_cast<int>(Device::currentDevice().orientation());
    if (!n.sender && Device::currentDevice().systemVersionNumber() < 9) o = 1;
    if (o >= 1 && o <= 4) toOrientation(static_cast<InterfaceOrientation>(o));
}

void LRLAVPlayerView::toOrientation(InterfaceOrientation o) {
    auto& app = Application::sharedApplication();
    InterfaceOrientation current = app.statusBarOrientation();
    if (!canFullScreen_ || o == current) return;
    auto self = sharedView();  // keeps the view alive while it changes parents
    bool portrait = o == InterfaceOrientation::Portrait || o == InterfaceOrientation::PortraitUpsideDown;
    bool wasPortrait =
        current == InterfaceOrientation::Portrait || current == InterfaceOrientation::PortraitUpsideDown;
    if (portrait) {
        if (auto parent = avplayerSuperView_.lock()) {
            removeFromSuperview();
            parent->addSubview(self);
            if (portraitBlock_) ConstraintMaker::remakeConstraints(self, portraitBlock_);
        }
    } else if (wasPortrait) {
        if (auto w = applicationWindow()) {
            removeFromSuperview();
            w->addSubview(self);
            bringLightViewToFront();
            if (landscapeBlock_) ConstraintMaker::remakeConstraints(self, landscapeBlock_);
        }
    }
    app.setStatusBarOrientation(o);
    View::animateWithDurationAnimations(0.5, [this] {
        setTransform(getOrientation());
        if (lightView) lightView->setTransform(getOrientation());
    });
}

// The view turns about its centre: with the landscape block's size swapped
// against the screen, the turned view covers it.
AffineTransform LRLAVPlayerView::getOrientation() {
    if (isPad()) return AffineTransform::identity();
    switch (Application::sharedApplication().statusBarOrientation()) {
    case InterfaceOrientation::Portrait:
        toPortraitUpdate();
        return AffineTransform::identity();
    case InterfaceOrientation::LandscapeLeft:
        toLandscapeUpdate();
        return AffineTransform::rotation(-std::numbers::pi / 2);
    case InterfaceOrientation::LandscapeRight:
        toLandscapeUpdate();
        return AffineTransform::rotation(std::numbers::pi / 2);
    default: return AffineTransform::identity();
    }
}

void LRLAVPlayerView::toPortraitUpdate() {
    isFullScreen_ = false;
    if (auto t = topView.lock()) t->setHidden(true);
    auto& app = Application::sharedApplication();
    app.setStatusBarStyle(StatusBarStyle::Default);
    if (app.isStatusBarHidden()) app.setStatusBarHidden(false);
    if (auto b = exitOrInScreenBt.lock()) b->setBackgroundImageForState(Image::named("play_mini_f_p"), ControlStateNormal);
}

void LRLAVPlayerView::toLandscapeUpdate() {
    isFullScreen_ = true;
    if (auto b = exitScreenBtn.lock()) b->setHidden(false);
    auto& app = Application::sharedApplication();
    app.setStatusBarStyle(StatusBarStyle::LightContent);
    app.setStatusBarHidden(false);
    if (auto b = exitOrInScreenBt.lock()) b->setBackgroundImageForState(Image::named("play_full_f_p"), ControlStateNormal);
}
