/*
 * Plays one video at a time in a view that moves between a containing screen and a full-screen
 * one. A new URL becomes a player item whose observed keys and notifications drive everything
 * after: starting, the loading indicator, delayed retries, the scrubber and the clock. The
 * PAUSE_REASON flags are shared by all these paths and decide whether a callback may start the
 * player, so whoever pauses on purpose must set one. Next to playback, a repeating timer and the
 * pause and disappearance paths report watch periods. Callbacks hold the kit weakly; the delegate
 * supplies neighbouring videos and hears of the end or a failure.
 */
#include "TelvixLibrary/VideoPlayerKit.h"

#include <cmath>

#include "TelvixLibrary/TelvixGlobals.h"
#include "TelvixLibrary/UserBehaviorManager.h"
#include "TelvixLibrary/VideoPlayerView.h"
#include "TelvixLibrary/net/TelvixReachabilityManager.h"
#include "TelvixLibrary/screens/FullScreenViewController.h"
#include "platform/device/media/AVPlayer.h"
#include "platform/device/media/KeyValueChange.h"
#include "platform/foundation/Value.h"
#include "platform/device/media/MPNowPlayingInfoCenter.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/Label.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// One list serves both adding and removing the observers, so the two cannot drift apart. A key
// added here also needs its branch in observeValueForKeyPath.
const char* const kItemKeys[] = {"status", "playbackBufferEmpty", "playbackLikelyToKeepUp", "loadedTimeRanges",
                                 "duration"};
constexpr auto kWatchPeriod = 120s;
constexpr auto kControlsShownFor = 4s;
constexpr double kControlsFade = 0.4;
// Seconds until a retry: the shorter after the buffer ran empty or playback is unlikely to keep
// up, the longer after each report of loaded data.
constexpr double kEmptyBufferRetry = 60, kLoadedRangesRetry = 90;
// Failures to play to the end further apart than this are no longer in a row.
constexpr auto kSteadyPlayback = 60s;

std::string nowText() { return TelvixGlobals::locationTimeString(); }

RunLoop::Duration seconds(double s) {
    return std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(s));
}

}  // namespace

// ---- creation ----

std::shared_ptr<VideoPlayerKit> VideoPlayerKit::videoPlayerWithContainingViewController(
    const std::shared_ptr<ViewController>& containing) {
    // Creation takes two steps because the set-up asks for a shared pointer to the kit, which does
    // not exist yet while the constructor runs.
    auto kit = std::make_shared<VideoPlayerKit>();
    kit->initWithContainingViewController(containing);
    return kit;
}

// Observers are registered with the kit as their owner, which lets stop() and the destructor
// remove them in one call. The callbacks themselves hold it weakly and do nothing once it is gone.
void VideoPlayerKit::initWithContainingViewController(const std::shared_ptr<ViewController>& containing) {
    containing_ = containing;
    std::weak_ptr<VideoPlayerKit> self = sharedAs<VideoPlayerKit>();
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(ApplicationDidEnterBackgroundNotification, [](const Notification&) {}, this);
    center.addObserver(
        ApplicationWillEnterForegroundNotification,
        [self](const Notification&) {
            if (auto s = self.lock()) s->applicationWillEnterForeGround();
        },
        this);
}

VideoPlayerKit::~VideoPlayerKit() {
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    RunLoop::main().cancelPerformRequests(hideTarget_);
    RunLoop::main().cancelPerformRequests(retryTarget_);
    if (verTimer_) verTimer_->invalidate();
    // The item's observers and the time observers are reached through the player, so they are
    // taken off while videoPlayer_ is still set.
    if (videoPlayer_) {
        removeObserversFromVideoPlayerItem();
        removePlayerTimeObservers();
    }
}

void VideoPlayerKit::loadView() {
    // Loaded once; a later loadView reuses the same view, with its wiring and its player.
    if (!videoPlayerView_)
        videoPlayerView_ = InterfaceFile::firstObject<VideoPlayerView>(
            InterfaceFile::loadNibNamedOwner(VideoPlayerView::kClassName, nullptr), VideoPlayerView::kClassName);
    setView(videoPlayerView_);
}

void VideoPlayerKit::viewDidLoad() {
    ViewController::viewDidLoad();
    wireControls();
}

void VideoPlayerKit::wireControls() {
    auto& v = *videoPlayerView_;
    std::weak_ptr<VideoPlayerKit> self = sharedAs<VideoPlayerKit>();
    auto on = [&](const std::shared_ptr<Control>& control, void (VideoPlayerKit::*method)(),
                  unsigned events = ControlEventTouchUpInside) {
        // Controls the interface file leaves out are skipped, so a layout may lack any of them.
        if (!control) return;
        control->addTargetActionForControlEvents(
            [self, method](Control&) {
                if (auto s = self.lock()) ((*s).*method)();
            },
            events);
    };
    // Both play buttons share a handler, and the full-screen and back buttons share a toggle that
    // looks at the current state. The buttons of the two layouts therefore cannot disagree.
    on(v.playPauseButton, &VideoPlayerKit::playPauseHandler);
    on(v.embedplayPauseButton, &VideoPlayerKit::playPauseHandler);
    on(v.fullScreenButton, &VideoPlayerKit::fullScreenButtonHandler);
    on(v.backButton, &VideoPlayerKit::fullScreenButtonHandler);
    on(v.embedFullScreenButton, &VideoPlayerKit::fullScreenButtonHandler);
    for (auto& b : v.backButtons) on(b, &VideoPlayerKit::minimizeVideo);
    on(v.backwardButton, &VideoPlayerKit::backwardButtonHandler);
    on(v.forwardButton, &VideoPlayerKit::forwardButtonHandler);
    on(v.videoScrubber, &VideoPlayerKit::scrubbingDidBegin, ControlEventTouchDown);
    on(v.videoScrubber, &VideoPlayerKit::scrubberIsScrolling, ControlEventValueChanged);
    on(v.videoScrubber, &VideoPlayerKit::scrubbingDidEnd, ControlEventTouchUpInside | ControlEventTouchCancel);
    on(v.stopButton, &VideoPlayerKit::minimizeVideo);
    // Screen projection, reminders and the related view are not offered here: their taps do nothing.
    for (auto& b : {v.screenButton, v.yueButton, v.barrageBtn})
        if (b) b->addTargetActionForControlEvents([](Control&) {}, ControlEventTouchUpInside);

    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->addAction([self](GestureRecognizer&) {
        if (auto s = self.lock()) s->videoTapHandler();
    });
    // As delegate the kit refuses touches that start on a control panel; otherwise a tap on a
    // button would also hide the controls.
    tap->setDelegate(std::static_pointer_cast<GestureRecognizerDelegate>(sharedAs<VideoPlayerKit>()));
    videoPlayerView_->addGestureRecognizer(tap);
    auto pinch = std::make_shared<PinchGestureRecognizer>();
    pinch->addAction([self](GestureRecognizer& g) {
        if (auto s = self.lock()) s->pinchGesture(g);
    });
    pinch->setDelegate(std::static_pointer_cast<GestureRecognizerDelegate>(sharedAs<VideoPlayerKit>()));
    videoPlayerView_->addGestureRecognizer(pinch);
}

// ---- what the screens call ----

void VideoPlayerKit::playVideoWithTitleURLIsStreaming(const std::optional<std::string>& title, const std::string& url,
                                                      bool isStreaming) {
    // Asking for the view loads it when needed, which creates videoPlayerView_ and wires it. The
    // lines below dereference it.
    view();
    if (videoPlayer_) videoPlayer_->pause();
    p_waiting();
    auto& v = *videoPlayerView_;
    if (v.progressView) v.progressView->setProgressAnimated(0, false);
    showControls();
    // The scrubber stays off, and the progress bar hidden, until the new item has a known
    // duration; updatePlaybackProgress or syncPlayClock then brings them back.
    if (v.videoScrubber) v.videoScrubber->setEnabled(false);
    if (v.progressView) v.progressView->setHidden(true);
    isStreaming_ = isStreaming;
    // Each video starts with its full number of restarts, whatever happened to the one before.
    failureRestarts_ = 0;
    if (v.currentPositionLabel) v.currentPositionLabel->setText("");
    if (v.timeLeftLabel) v.timeLeftLabel->setText("");
    if (v.videoScrubber) v.videoScrubber->setValue(0);
    v.setTitle(title);
    MPNowPlayingInfoCenter::defaultCenter().setNowPlayingInfo(title ? Value{{MPMediaItemPropertyTitle, *title}}
                                                                    : Value());
    p_setURL(url);
    syncPlayPauseButtons();
    auto delegate = delegate_.lock();
    if (v.forwardButton) v.forwardButton->setEnabled(delegate && delegate->hasNextVideo());
    if (v.backwardButton) v.backwardButton->setEnabled(delegate && delegate->hasPrevVideo());
    // The timer outlives a change of video and is made anew after viewDidDisappear dropped it.
    // Firing it at once sends a first report now instead of after 120 s.
    if (!verTimer_) {
        makeWatchTimer();
        verTimer_->fire();
    }
}

void VideoPlayerKit::makeWatchTimer() {
    std::weak_ptr<VideoPlayerKit> self = sharedAs<VideoPlayerKit>();
    verTimer_ = Timer::scheduled(kWatchPeriod, true, [self](Timer&) {
        if (auto s = self.lock()) s->uploadWatching();
    });
}

void VideoPlayerKit::play() {
    // Both holds must be lifted before p_resume, which returns at once while either is set. The
    // stopped flag is not touched, so play() does not revive a stopped kit.
    PAUSE_REASON_ViewDisappeared = false;
    PAUSE_REASON_ForcePause = false;
    // pause() hides the loading view and this shows it again. p_waiting and p_ready change its
    // alpha instead, so the indicator is seen only when it is not hidden and its alpha is 1.
    if (videoPlayerView_ && videoPlayerView_->loadingView) videoPlayerView_->loadingView->setHidden(false);
    p_resume(false);
    showControls();
    syncPlayPauseButtons();
}

void VideoPlayerKit::pause() {
    // A retry still pending would start the video again behind the user's back. Note that pause()
    // sets no reason itself: a caller that wants the pause to last sets PAUSE_REASON_ForcePause
    // first, or the next buffering event may resume playback.
    cancelRetry();
    if (videoPlayer_) videoPlayer_->pause();
    if (videoPlayerView_ && videoPlayerView_->loadingView) videoPlayerView_->loadingView->setHidden(true);
    showControls();
    syncPlayPauseButtons();
}

// Judged by the rate, not by moving pictures: a player that is waiting for data with its rate
// still set counts as playing.
bool VideoPlayerKit::isPlaying() const { return videoPlayer_ && videoPlayer_->rate() != 0; }

void VideoPlayerKit::playPauseHandler() {
    if (seekToZeroBeforePlay) {
        seekToZeroBeforePlay = false;
        if (videoPlayer_) videoPlayer_->seekToTime(CMTime::zero());
    }
    if (isPlaying()) {
        PAUSE_REASON_NetworkIssue = false;
        PAUSE_REASON_ForcePause = true;
        pause();
        // The timer is parked, not invalidated, so the play branch can wake it with a new fire
        // date. The upload then closes the period at the moment of the pause.
        if (verTimer_) verTimer_->setFireDate(Timer::distantFuture());
        uploadWatching();
    } else {
        // Set before the timer is woken, since its next run reports from startTime_. The time
        // spent paused is thus left out of the watch periods.
        startTime_ = nowText();
        if (verTimer_) verTimer_->setFireDate(RunLoop::main().now());
        play();
    }
}

void VideoPlayerKit::stop() {
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    RunLoop::main().cancelPerformRequests(hideTarget_);
    RunLoop::main().cancelPerformRequests(retryTarget_);
    // Set so that a callback already under way, such as the end of a seek in p_resume, does not
    // start playback again.
    PAUSE_REASON_Stopped = true;
    if (videoPlayer_) {
        // All three removals need the player and its current item, so they come before the pointer
        // is reset.
        removeObserversFromVideoPlayerItem();
        removeObserversForVideoPlayer(videoPlayer_);
        removePlayerTimeObservers();
        videoPlayer_->pause();
    }
    videoPlayer_.reset();
    if (videoPlayerView_) {
        videoPlayerView_->setPlayer(nullptr);
        videoPlayerView_->removeFromSuperview();
    }
}

void VideoPlayerKit::setTvProgram(const std::optional<TVProgram>& program) {
    tvProgram_ = program;
    view();
    // The button shows for a programme whose urlType is "play"; without a programme it is hidden.
    if (videoPlayerView_->yueButton) videoPlayerView_->yueButton->setHidden(!(program && program->urlType == "play"));
}

void VideoPlayerKit::showPrompt() {
    if (promptLable_) {
        promptLable_->setAlpha(1);
    } else {
        double width = videoPlayerView_ ? videoPlayerView_->frame().width() : 0;
        // Centred across the video view: a width of 320 puts the label at x = 100. It is made
        // once, and later calls only set its alpha back to 1 and fade it again.
        promptLable_ = std::make_shared<Label>(Rect{(width - 120) / 2, 260, 120, 20});
        promptLable_->setBackgroundColor(Color::rgb(84, 84, 84));
        promptLable_->setTextColor(Color::white());
        promptLable_->setFont(Font::systemFontOfSize(11));
        promptLable_->setText(kPromptText);
        promptLable_->setTextAlignment(TextAlignment::Center);
        view()->addSubview(promptLable_);
    }
    auto label = promptLable_;
    View::animateWithDurationAnimations(3, [label] { label->setAlpha(0); });
}

// ---- appearance and the network watch ----

void VideoPlayerKit::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Switching to or from full screen can bring appearance callbacks although the user is still
    // watching. They are skipped, so that the switch does not start a new watch period.
    if (movingForFullScreen_) return;
    if (videoPlayerView_->screenButton)
        videoPlayerView_->screenButton->setHidden(tvProgram_ && tvProgram_->urlType == "replay");
    startTime_ = nowText();
}

void VideoPlayerKit::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (movingForFullScreen_) return;
    std::weak_ptr<VideoPlayerKit> self = sharedAs<VideoPlayerKit>();
    auto& monitor = TelvixReachabilityManager::sharedManager();
    // The manager is shared and outlives the kit, so its block must not keep the kit alive.
    monitor.setReachabilityStatusChangeBlock([self](int status) {
        if (auto s = self.lock()) s->reachabilityChanged(status);
    });
    monitor.startMonitoring();
}

// Acts on two statuses: no network, which warns, and mobile data, which pauses and asks. Any other
// is just logged, and playback goes on as it was.
void VideoPlayerKit::reachabilityChanged(int status) {
    Log::system().info("network status:{}", status);
    std::weak_ptr<AlertViewDelegate> self = sharedAs<VideoPlayerKit>();
    if (status == TelvixReachabilityManager::NotReachable) {
        // A screen covered when the network went away learns of the failure.
        if (!isPlaying() && !PAUSE_REASON_ForcePause && PAUSE_REASON_ViewDisappeared && !PAUSE_REASON_NetworkIssue)
            p_playFailed();
        std::make_shared<AlertView>(kAlertTitle, kNoNetworkMessage, self, std::string("确定"))->show();
    } else if (status == TelvixReachabilityManager::ReachableViaWWAN) {
        // Held until the user answers: a player that becomes ready or ends its
        // buffering meanwhile must not start on mobile data, and "停止播放"
        // leaves it paused; play() lifts the hold.
        PAUSE_REASON_ForcePause = true;
        pause();
        std::make_shared<AlertView>(kAlertTitle, kMobileDataMessage, self, std::string("停止播放"),
                                    std::vector<std::string>{"继续播放"})
            ->show();
    }
}

void VideoPlayerKit::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    // The no-network alert has just a cancel button, so it changes nothing. On the mobile-data
    // alert "继续播放" calls play(), which lifts the forced pause.
    if (index != alert.cancelButtonIndex()) play();
}

void VideoPlayerKit::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    if (movingForFullScreen_) return;
    // The last stretch is reported before the timer goes. Clearing the pointer matters as well:
    // playVideoWithTitleURLIsStreaming makes a new timer only when there is none.
    uploadWatching();
    if (verTimer_ && verTimer_->isValid()) verTimer_->invalidate();
    verTimer_.reset();
}

// ---- controls ----

void VideoPlayerKit::showControls() {
    // Observers of the controls are told even when no view has been loaded yet.
    NotificationCenter::defaultCenter().post(kWillShowControlsNotification, this);
    if (!videoPlayerView_) return;
    auto v = videoPlayerView_;
    View::animateWithDurationAnimations(kControlsFade, [v] {
        for (auto& view : {std::static_pointer_cast<View>(v->titleLabel), v->topView, v->bottomView,
                           std::static_pointer_cast<View>(v->fullScreenButton), v->embedView})
            if (view) view->setAlpha(1);
    });
    // Each call restarts the countdown: controls shown at 0 s and again at 3 s fade at 7 s, not at
    // 4 s.
    RunLoop::main().cancelPerformRequests(hideTarget_);
    std::weak_ptr<VideoPlayerKit> self = sharedAs<VideoPlayerKit>();
    RunLoop::main().performAfter(hideTarget_, kControlsShownFor, [self] {
        if (auto s = self.lock()) s->hideControlsAnimated(true);
    });
}

void VideoPlayerKit::hideControlsAnimated(bool animated) {
    NotificationCenter::defaultCenter().post(kWillHideControlsNotification, this);
    if (!videoPlayerView_) return;
    auto v = videoPlayerView_;
    // Works on alpha alone. Which panel belongs to the current layout is set through the hidden
    // property by launchFullScreen and minimizeVideo, so raising the alpha of all panels does not
    // reveal the wrong one.
    auto hide = [v] {
        for (auto& view : {std::static_pointer_cast<View>(v->titleLabel), v->topView, v->bottomView,
                           std::static_pointer_cast<View>(v->fullScreenButton), v->embedView})
            if (view) view->setAlpha(0);
    };
    if (animated) View::animateWithDurationAnimations(kControlsFade, hide);
    else hide();
}

void VideoPlayerKit::videoTapHandler() {
    // The bottom panel stands for all: its alpha changes together with the others, even while it
    // is hidden in the embedded layout.
    if (videoPlayerView_->bottomView && videoPlayerView_->bottomView->alpha() == 0) showControls();
    else hideControlsAnimated(true);
}

void VideoPlayerKit::pinchGesture(GestureRecognizer& g) {
    // Waits for the end of the gesture, so one pinch toggles once; the direction of the pinch does
    // not matter.
    if (g.state() == GestureRecognizerState::Ended) fullScreenButtonHandler();
}

bool VideoPlayerKit::gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) {
    auto touched = touch.view();
    if (!touched) return true;
    // A touch on a panel or anything inside it is left to the controls there. One without a view,
    // or elsewhere on the video, goes to the recognizers.
    for (auto& panel : {videoPlayerView_->topView, videoPlayerView_->bottomView, videoPlayerView_->embedView})
        if (panel && (touched == panel || touched->isDescendantOfView(panel.get()))) return false;
    return true;
}

void VideoPlayerKit::fullScreenButtonHandler() {
    if (fullScreenModeToggled_) minimizeVideo();
    else launchFullScreen();
}

bool VideoPlayerKit::p_canAnimate() {
    std::string machine = Device::currentDevice().machineName();
    // rfind with position 0 tests a prefix: "iPhone3,1" matches and is not animated, while
    // "iPhone13,2" does not match and is. A false result turns the durations of the full-screen
    // switch into 0.
    return machine.rfind("iPhone3", 0) != 0 && machine != "x86_64";
}

void VideoPlayerKit::launchFullScreen() {
    showControls();
    if (fullScreenModeToggled_) return;
    fullScreenModeToggled_ = true;
    auto& app = Application::sharedApplication();
    app.setIdleTimerDisabled(true);
    // Made at the first use and kept for later ones. The portrait setting is passed on at
    // creation, so it has to be in place before the first switch.
    if (!fullscreen_) {
        fullscreen_ = std::make_shared<FullScreenViewController>();
        fullscreen_->setAllowPortraitFullscreen(allowPortraitFullscreen_);
    }
    auto v = videoPlayerView_;
    // Raised before the view moves and lowered in fullScreenSwitchDidEnd. In between, the
    // appearance methods leave the watch period, its timer and the network watch alone.
    movingForFullScreen_ = true;
    v->setFullscreen(true);
    fullscreen_->view()->addSubview(v);
    if (v->topView) v->topView->setHidden(false);
    if (v->bottomView) v->bottomView->setHidden(false);
    if (v->embedView) v->embedView->setHidden(true);
    // Kept for minimizeVideo, and taken before the animation below gives the view its full-screen
    // bounds.
    previousBounds_ = v->frame();
    std::weak_ptr<VideoPlayerKit> self = sharedAs<VideoPlayerKit>();
    auto container = fullscreen_->view();
    View::animateWithDurationDelayOptionsAnimationsCompletion(
        p_canAnimate() ? 0.25 : 0, 0, AnimationOptionLayoutSubviews | AnimationOptionAllowUserInteraction,
        [v, container] {
            Rect b = container->bounds();
            v->setCenter({b.midX(), b.midY()});
            v->setBounds(b);
        },
        [self](bool) {
            if (auto s = self.lock()) s->showControls();
        });
    app.setStatusBarHiddenWithAnimation(true, false);
    auto window = app.keyWindow();
    auto root = window ? window->rootViewController() : nullptr;
    auto finished = [self] {
        if (auto s = self.lock()) s->fullScreenSwitchDidEnd();
    };
    // With no root controller to present from, the end is reported directly; otherwise
    // movingForFullScreen_ would stay set and later appearances would be ignored.
    if (root) root->presentViewControllerAnimatedCompletion(fullscreen_, true, finished);
    else finished();
}

void VideoPlayerKit::minimizeVideo() {
    if (!fullScreenModeToggled_) return;
    fullScreenModeToggled_ = false;
    auto& app = Application::sharedApplication();
    app.setIdleTimerDisabled(false);
    auto v = videoPlayerView_;
    movingForFullScreen_ = true;
    v->setFullscreen(false);
    // Hidden without a fade, so the panels are exchanged while invisible; the completion below
    // fades the embedded ones in.
    hideControlsAnimated(false);
    if (v->topView) v->topView->setHidden(true);
    if (v->bottomView) v->bottomView->setHidden(true);
    if (v->embedView) v->embedView->setHidden(false);
    std::weak_ptr<VideoPlayerKit> self = sharedAs<VideoPlayerKit>();
    Rect previous = previousBounds_;
    View::animateWithDurationDelayOptionsAnimationsCompletion(
        p_canAnimate() ? 0.25 : 0, 0, AnimationOptionLayoutSubviews | AnimationOptionAllowUserInteraction,
        [v, previous] { v->setFrame(previous); },
        [self](bool) {
            if (auto s = self.lock()) s->showControls();
        });
    // The view goes back to the containing screen. If that is gone the view stays without a
    // parent, and p_playVideo will not start a video there.
    v->removeFromSuperview();
    if (auto containing = containing_.lock()) containing->view()->addSubview(v);
    app.setStatusBarHiddenWithAnimation(false, false);
    auto window = app.keyWindow();
    auto root = window ? window->rootViewController() : nullptr;
    auto finished = [self] {
        if (auto s = self.lock()) s->fullScreenSwitchDidEnd();
    };
    // Dismissal happens only if something is presented; the other branch makes sure the switch
    // still ends.
    if (root && root->presentedViewController()) root->dismissViewControllerAnimatedCompletion(false, finished);
    else finished();
}

void VideoPlayerKit::fullScreenSwitchDidEnd() {
    // Lowered before the delegate is called, so the delegate sees a finished switch. It receives
    // the new state: true in full screen, false when embedded.
    movingForFullScreen_ = false;
    if (auto d = delegate_.lock()) d->setFullScreenToggled(fullScreenModeToggled_);
}

void VideoPlayerKit::forwardButtonHandler() {
    if (auto d = delegate_.lock()) d->playNextVideo();
}

void VideoPlayerKit::backwardButtonHandler() {
    if (auto d = delegate_.lock()) d->playPrevVideo();
}

void VideoPlayerKit::playerItemDidReachEnd() {
    auto keep = sharedAs<VideoPlayerKit>();  // the delegate may let the kit go
    syncPlayPauseButtons();
    seekToZeroBeforePlay = true;
    auto d = delegate_.lock();
    // A next video takes over here: playFinished is not sent, and full screen stays as it is.
    if (d && d->hasNextVideo()) {
        d->playNextVideo();
        return;
    }
    if (d) d->playFinished();
    // The end leaves full screen; it never enters it (the delegate may already have left it, or stopped the kit).
    if (fullScreenModeToggled_ && !PAUSE_REASON_Stopped) minimizeVideo();
}

// ---- watch periods ----

void VideoPlayerKit::uploadWatching() {
    UserBehaviorManager::sharedInstance().reportWatchPeriod(
        tvProgram_, startTime_.empty() ? std::nullopt : std::optional<std::string>(startTime_));
    // The next period starts where this one ended, so regular reports join without a gap. This
    // happens also when the report was dropped, so time watched on Wi-Fi is not added to a later
    // period.
    startTime_ = nowText();
}

// ---- the engine ----

std::string VideoPlayerKit::p_stringFormattedTimeFromSeconds(double seconds) {
    // Hours appear from 3600 s on: 3599.9 is cut to 3599 and reads "59:59", 3600 reads "01:00:00".
    // The formatter treats the seconds as a time of day, so any zone but UTC would add its offset.
    DateFormatter formatter(seconds >= 3600 ? "HH:mm:ss" : "mm:ss");
    formatter.setTimeZone(TimeZone::utc());
    return formatter.stringFromDate(Date::fromTimeIntervalSince1970(std::floor(seconds)));
}

void VideoPlayerKit::p_setURL(const std::string& url) {
    // Remembered for p_resume, which loads the same address again when it cannot continue the
    // item.
    currentPlayingURL_ = url;
    Value options{{AVURLAssetHTTPHeaderFieldsKey, Value{{"User-Agent", "###MOBILE"}}}};
    auto item = AVPlayerItem::playerItemWithAsset(AVURLAsset::URLAssetWithURLOptions(url, std::move(options)));
    // Observed before the player gets the item, so that its first status change is not missed.
    addObserversForPlayItem(item);
    if (!videoPlayer_) {
        videoPlayer_ = AVPlayer::playerWithPlayerItem(item);
        videoPlayer_->setUsesExternalPlaybackWhileExternalScreenIsActive(true);
        videoPlayer_->setAllowsExternalPlayback(true);
        videoPlayerView_->setPlayer(videoPlayer_);
        addObserversForVideoPlayer(videoPlayer_);
    } else {
        // Must come before the replacement: the removal works on the player's current item, which
        // is still the old one here.
        removeObserversFromVideoPlayerItem();
        videoPlayer_->replaceCurrentItemWithPlayerItem(item);
    }
    std::weak_ptr<VideoPlayerKit> self = sharedAs<VideoPlayerKit>();
    auto& center = NotificationCenter::defaultCenter();
    // The three notifications are registered for one item, so the registrations for the previous
    // item go first. Removing them by name leaves the foreground observer in place.
    for (const char* name : {AVPlayerItemDidPlayToEndTimeNotification, AVPlayerItemFailedToPlayToEndTimeNotification,
                             AVPlayerItemPlaybackStalledNotification})
        center.removeObserversOwnedBy(this, name);
    center.addObserver(
        AVPlayerItemDidPlayToEndTimeNotification,
        [self](const Notification&) {
            if (auto s = self.lock()) s->playerItemDidReachEnd();
        },
        this, item.get());
    center.addObserver(
        AVPlayerItemFailedToPlayToEndTimeNotification,
        [self](const Notification&) {
            if (auto s = self.lock()) s->rePlayer();
        },
        this, item.get());
    center.addObserver(
        AVPlayerItemPlaybackStalledNotification,
        [self](const Notification&) {
            if (auto s = self.lock()) s->itemStalled();
        },
        this, item.get());
    p_waiting();
    p_playVideo();
}

void VideoPlayerKit::p_playVideo() {
    // A video whose view is in no parent does not start. Past this point the three waiting flags
    // are cleared, because the start they stood for is happening.
    if (!videoPlayerView_ || !videoPlayerView_->superview()) return;
    playerIsBuffering = scrubBuffering_ = playWhenReady_ = false;
    videoPlayer_->play();
    updatePlaybackProgress();
}

void VideoPlayerKit::p_waiting() {
    if (videoPlayerView_ && videoPlayerView_->loadingView) videoPlayerView_->loadingView->setAlpha(1);
}

void VideoPlayerKit::p_ready() {
    if (videoPlayerView_ && videoPlayerView_->loadingView) videoPlayerView_->loadingView->setAlpha(0);
}

// Continues the current item when it is a recording of known length; a stream, or an item whose
// duration is not known yet, is loaded again from its address. Any of the three holds, or a
// missing player, makes the call do nothing.
void VideoPlayerKit::p_resume(bool rewind) {
    if (PAUSE_REASON_ForcePause || PAUSE_REASON_Stopped || PAUSE_REASON_ViewDisappeared || !videoPlayer_) return;
    CMTime duration = playerItemDuration();
    p_waiting();
    if (!isStreaming_ && duration.isNumeric()) {
        // Used when rewinding: the video resumes 4 s earlier, so 125.7 s goes back to 121 s, and
        // 3.2 s to the beginning.
        double t = std::floor(videoPlayer_->currentTime().seconds());
        CMTime target = t > 4 ? CMTime::makeWithSeconds(t - 4, kCMTimeNanosecondTimescale)
                              : CMTime::make(0, kCMTimeNanosecondTimescale);
        if (rewind) {
            p_waiting();
            std::weak_ptr<VideoPlayerKit> self = sharedAs<VideoPlayerKit>();
            videoPlayer_->seekToTime(target, [self](bool) {
                auto s = self.lock();
                if (!s) return;
                // A pause, cover or stop that came while seeking holds.
                if (!s->PAUSE_REASON_ForcePause && !s->PAUSE_REASON_ViewDisappeared && !s->PAUSE_REASON_Stopped)
                    s->p_playVideo();
                s->p_ready();
            });
        } else {
            videoPlayer_->play();
            p_ready();
        }
    } else {
        p_setURL(currentPlayingURL_);
    }
}

void VideoPlayerKit::rePlayer() {
    // A stream that keeps breaking off would be asked for again for ever: after a few
    // failures in a row the delegate hears of it and shows the user.
    const auto now = RunLoop::main().now();
    // Failures at 0 s and 30 s count as a row; if the next comes at 95 s, 65 s later, the count
    // starts over.
    if (lastFailure_ && now - *lastFailure_ >= kSteadyPlayback) failureRestarts_ = 0;
    lastFailure_ = now;
    if (failureRestarts_ >= kMaxFailureRestarts) {
        // The counter holds restarts, and the failure that ends the row had none, hence the one
        // added. The count is then cleared, so a later attempt gets its restarts again.
        Log::system().info("the video failed to play to its end {} times in a row", failureRestarts_ + 1);
        failureRestarts_ = 0;
        if (videoPlayer_) videoPlayer_->pause();
        p_playFailed();
        return;
    }
    ++failureRestarts_;
    play();
}

void VideoPlayerKit::p_playFailed() {
    // The pending retry is dropped, since the delegate now decides what happens. The network flag
    // keeps reachabilityChanged from reporting the same failure again.
    cancelRetry();
    PAUSE_REASON_NetworkIssue = true;
    auto keep = sharedAs<VideoPlayerKit>();  // the delegate may let the kit go
    if (auto d = delegate_.lock()) d->playFailed();
}

void VideoPlayerKit::applicationWillEnterForeGround() {
    // A pause the user asked for, or one awaiting the answer about mobile data, survives a trip to
    // the background.
    if (!PAUSE_REASON_ForcePause) p_resumeFromErrorOrBackground();
}

void VideoPlayerKit::retryAfter(double s) {
    // At most one retry is pending. An empty buffer at 0 s plans one for 60 s; data loaded at 10 s
    // moves it to 100 s.
    cancelRetry();
    std::weak_ptr<VideoPlayerKit> self = sharedAs<VideoPlayerKit>();
    RunLoop::main().performAfter(retryTarget_, seconds(s), [self] {
        if (auto k = self.lock()) k->p_resumeFromErrorOrBackground();
    });
}

void VideoPlayerKit::cancelRetry() { RunLoop::main().cancelPerformRequests(retryTarget_); }

void VideoPlayerKit::itemStalled() {
    Log::system().info("playback stalled");
    if (!videoPlayer_ || PAUSE_REASON_ForcePause || PAUSE_REASON_ViewDisappeared) return;
    auto item = videoPlayer_->currentItem();
    // The item may have recovered before this notification arrived. If not, the indicator shows,
    // and failure is declared only without a network; otherwise the observed keys or a retry carry
    // on.
    if (item && item->isPlaybackLikelyToKeepUp()) return;
    p_waiting();
    if (TelvixReachabilityManager::sharedManager().networkReachabilityStatus() == TelvixReachabilityManager::NotReachable)
        p_playFailed();
}

// Receives the player's "rate" and the item's keys. "rate" is handled first, since the check after
// it drops notices from any object but the current item, such as one that has just been replaced.
void VideoPlayerKit::observeValueForKeyPath(const std::string& key, const KeyValueObservable* object,
                                            const KeyValueChange& change) {
    Log::system().debug("observed {}: {}", key, change.newValue().dump());
    if (!videoPlayer_) return;
    bool heldBack = PAUSE_REASON_ForcePause || PAUSE_REASON_ViewDisappeared;
    if (key == "rate") {
        auto item = videoPlayer_->currentItem();
        // A rate of 0 away from the end, with no hold in force, means the player is waiting for
        // data rather than paused, so the indicator is shown.
        if (videoPlayer_->rate() == 0 && item && item->duration().seconds() != item->currentTime().seconds() &&
            !heldBack)
            p_waiting();
        updatePlaybackProgress();
        return;
    }
    auto item = videoPlayer_->currentItem();
    if (!item || object != item.get()) return;
    if (key == "status") {
        // A value that is no number counts as 0 and must match neither status below.
        int status = change.newValue().is_number() ? change.newValue().get<int>() : 0;
        if (status == AVPlayerItemStatusReadyToPlay) {
            // Lets the keep-up branch start the video later if it is not playing by then.
            playWhenReady_ = true;
            if (!isPlaying() && !heldBack) videoPlayer_->play();
            syncPlayClock();
        } else if (status == AVPlayerItemStatusFailed) {
            Log::system().info("********play failed with error:{} {}", item->error() ? item->error()->code : 0,
                               item->error() ? item->error()->message : "");
            removeObserversFromVideoPlayerItem();
            p_playFailed();
        }
    } else if (key == "playbackBufferEmpty") {
        // The item is asked for its present state, as the notice is also sent when the buffer
        // fills again.
        if (!item->isPlaybackBufferEmpty()) return;
        playerIsBuffering = true;
        syncPlayPauseButtons();
        if (!PAUSE_REASON_ForcePause) {
            p_waiting();
            retryAfter(kEmptyBufferRetry);
        }
    } else if (key == "playbackLikelyToKeepUp") {
        if (item->isPlaybackLikelyToKeepUp()) {
            // Starts a stopped player only if a start is owed: the item became ready, the buffer
            // had run empty, or a scrub interrupted playback. p_playVideo clears all three flags.
            if (!heldBack && !isPlaying() && (playWhenReady_ || playerIsBuffering || scrubBuffering_)) p_playVideo();
            p_ready();
            syncPlayPauseButtons();
        } else if (!heldBack) {
            p_waiting();
            retryAfter(kEmptyBufferRetry);
        }
    } else if (key == "loadedTimeRanges") {
        // Arriving data shows the connection is alive, so the retry is pushed back by another 90
        // s.
        retryAfter(kLoadedRangesRetry);
        double duration = item->duration().seconds();
        // A live stream has no finite duration, and dividing by zero must not reach the bar. With
        // 900 s loaded of 3600 s the bar stands at 0.25.
        if (videoPlayerView_->progressView && std::isfinite(duration) && duration > 0)
            videoPlayerView_->progressView->setProgressAnimated(p_getAvailableDuration() / duration, true);
        if (!change.newValue().is_array() || change.newValue().empty()) return;
        CMTimeRange range = CMTimeRange::fromValue(change.newValue().front());
        if (videoPlayer_->rate() == 0 && !heldBack) {
            PAUSE_REASON_Buffering = true;
            p_waiting();
            // Seconds loaded beyond the current position: loaded to 42 s at position 35 s gives 7,
            // enough to start; loaded to 39 s gives 4, and the indicator stays.
            double ahead = range.end().seconds() - videoPlayer_->currentTime().seconds();
            if (ahead > 5 && item->status() == AVPlayerItemStatusReadyToPlay && !isPlaying()) {
                PAUSE_REASON_Buffering = false;
                videoPlayer_->play();
                syncPlayPauseButtons();
                p_ready();
                syncPlayPauseButtons();
            }
        }
    } else if (key == "duration") {
        updatePlaybackProgress();
    }
}

void VideoPlayerKit::addObserversForPlayItem(const std::shared_ptr<AVPlayerItem>& item) {
    std::weak_ptr<VideoPlayerKit> self = sharedAs<VideoPlayerKit>();
    // The raw pointer only identifies the registration for its removal; the callback reaches the
    // kit through the weak one.
    for (const char* key : kItemKeys)
        item->addObserverForKeyPath(
            this, key, KeyValueObservingOptionNew,
            [self](const std::string& keyPath, const KeyValueObservable* object, const KeyValueChange& change, void*) {
                if (auto s = self.lock()) s->observeValueForKeyPath(keyPath, object, change);
            });
}

void VideoPlayerKit::removeObserversFromVideoPlayerItem() {
    auto item = videoPlayer_ ? videoPlayer_->currentItem() : nullptr;
    if (!item) return;
    // An item that failed has already lost its observers, and key-value observing raises an
    // exception when an observer is removed twice. It is caught and logged, so changing the video
    // or stopping goes on.
    try {
        for (const char* key : kItemKeys) item->removeObserverForKeyPath(this, key);
    } catch (const Exception&) {
        Log::system().info("failed to removeObserversFromVideoPlayerItem");
    }
}

void VideoPlayerKit::addObserversForVideoPlayer(const std::shared_ptr<AVPlayer>& player) {
    std::weak_ptr<VideoPlayerKit> self = sharedAs<VideoPlayerKit>();
    // The initial option delivers the present rate at once, so the buttons and progress are set
    // without waiting for a change. videoPlayer_ has to be assigned before, as the callback reads
    // it.
    player->addObserverForKeyPath(
        this, "rate", KeyValueObservingOptionNew | KeyValueObservingOptionInitial,
        [self](const std::string& keyPath, const KeyValueObservable* object, const KeyValueChange& change, void*) {
            if (auto s = self.lock()) s->observeValueForKeyPath(keyPath, object, change);
        });
}

void VideoPlayerKit::removeObserversForVideoPlayer(const std::shared_ptr<AVPlayer>& player) {
    try {
        player->removeObserverForKeyPath(this, "rate");
    } catch (const Exception&) {
        Log::system().info("failed to removeObserversForVideoPlayer");
    }
}

// The tokens belong to the player that issued them, so this runs while videoPlayer_ still holds
// it. Clearing them makes a second call harmless.
void VideoPlayerKit::removePlayerTimeObservers() {
    if (videoPlayer_) {
        if (scrubberTimeObserver_) videoPlayer_->removeTimeObserver(*scrubberTimeObserver_);
        if (playClockTimeObserver_) videoPlayer_->removeTimeObserver(*playClockTimeObserver_);
    }
    scrubberTimeObserver_.reset();
    playClockTimeObserver_.reset();
}

CMTime VideoPlayerKit::playerItemDuration() const {
    auto item = videoPlayer_ ? videoPlayer_->currentItem() : nullptr;
    // Until the item is ready the duration is reported as invalid, which callers take as "not
    // known yet" and not as a live stream.
    if (item && item->status() == AVPlayerItemStatusReadyToPlay) return item->duration();
    return CMTime::invalid();
}

double VideoPlayerKit::p_getAvailableDuration() const {
    auto item = videoPlayer_ ? videoPlayer_->currentItem() : nullptr;
    if (!item) return 0;
    // Takes the end of the first loaded range and ignores later ones: a start of 30 s and a length
    // of 45 s give 75.
    auto ranges = item->loadedTimeRanges();
    if (ranges.empty()) return 0;
    return static_cast<float>(ranges.front().start.seconds() + ranges.front().duration.seconds());
}

void VideoPlayerKit::updatePlaybackProgress() {
    syncPlayPauseButtons();
    CMTime duration = playerItemDuration();
    if (!duration.isValid()) return;
    auto& v = *videoPlayerView_;
    // A live stream or an empty item has no position to drag to, so the scrubber and bar are
    // switched off and no time observers are added.
    if (duration.isIndefinite() || !(duration.seconds() > 0)) {
        if (v.videoScrubber) v.videoScrubber->setEnabled(false);
        if (v.progressView) v.progressView->setHidden(true);
        syncPlayClock();
        return;
    }
    if (v.videoScrubber) v.videoScrubber->setEnabled(true);
    if (v.progressView) v.progressView->setHidden(false);
    double width = v.videoScrubber && v.videoScrubber->bounds().width() > 0 ? v.videoScrubber->bounds().width() : 1;
    // The time in which the knob moves half a point: 3600 s over a scrubber 300 wide gives 6 s. A
    // missing or unsized scrubber counts as 1 wide, which avoids a division by zero.
    double interval = 0.5 * duration.seconds() / width;
    // This method runs at every change of rate or duration; without the removal each run would
    // leave two more observers behind.
    removePlayerTimeObservers();
    std::weak_ptr<VideoPlayerKit> self = sharedAs<VideoPlayerKit>();
    scrubberTimeObserver_ = videoPlayer_->addPeriodicTimeObserverForInterval(
        CMTime::makeWithSeconds(interval, kCMTimeNanosecondTimescale), [self](CMTime) {
            if (auto s = self.lock()) s->syncScrubber();
        });
    playClockTimeObserver_ = videoPlayer_->addPeriodicTimeObserverForInterval(
        CMTime::makeWithSeconds(1, kCMTimeNanosecondTimescale), [self](CMTime) {
            if (auto s = self.lock()) s->syncPlayClock();
        });
}

void VideoPlayerKit::syncScrubber() {
    auto slider = videoPlayerView_ ? videoPlayerView_->videoScrubber : nullptr;
    if (!slider || !videoPlayer_) return;
    CMTime duration = playerItemDuration();
    if (!duration.isValid()) {
        slider->setMinimumValue(0);
        return;
    }
    double total = duration.seconds();
    if (!std::isfinite(total) || total <= 0) return;
    double lo = slider->minimumValue(), hi = slider->maximumValue();
    // Maps the position onto the slider's own range: 900 s of 3600 s on a slider from 0 to 1 gives
    // 0.25.
    slider->setValue((hi - lo) * videoPlayer_->currentTime().seconds() / total + lo);
}

void VideoPlayerKit::syncPlayClock() {
    if (!videoPlayer_ || !videoPlayerView_) return;
    CMTime duration = playerItemDuration();
    if (!duration.isValid()) return;
    auto& v = *videoPlayerView_;
    // For a live stream elapsed and remaining time mean nothing, so the labels are emptied and
    // seeking is switched off.
    if (duration.isIndefinite()) {
        if (v.currentPositionLabel) v.currentPositionLabel->setText("");
        if (v.timeLeftLabel) v.timeLeftLabel->setText("");
        if (v.videoScrubber) v.videoScrubber->setEnabled(false);
        if (v.progressView) v.progressView->setHidden(true);
        return;
    }
    if (v.videoScrubber) v.videoScrubber->setEnabled(true);
    if (v.progressView) v.progressView->setHidden(false);
    double total = duration.seconds();
    if (!std::isfinite(total)) return;
    showTimes(std::floor(videoPlayer_->currentTime().seconds()), total);
}

void VideoPlayerKit::showTimes(double elapsed, double duration) {
    // With 65 s elapsed of 3600.5 s, left is 3535: the labels read "01:05 " and "-58:55". With a
    // static end time the second shows the whole duration instead.
    double left = std::floor(duration - elapsed);
    if (elapsed <= 0) {
        elapsed = 0;
        left = std::floor(duration);
    }
    auto& v = *videoPlayerView_;
    if (v.currentPositionLabel) v.currentPositionLabel->setText(p_stringFormattedTimeFromSeconds(elapsed) + " ");
    if (v.timeLeftLabel)
        v.timeLeftLabel->setText(showStaticEndTime_ ? p_stringFormattedTimeFromSeconds(duration)
                                                    : "-" + p_stringFormattedTimeFromSeconds(left));
}

void VideoPlayerKit::syncPlayPauseButtons() {
    if (!videoPlayerView_ || !videoPlayerView_->playPauseButton) return;
    // The picture shows what a press will do, so it follows the rate and has to be refreshed after
    // every start or pause.
    videoPlayerView_->playPauseButton->setImageForState(Image::named(isPlaying() ? "suspend.png" : "播放.png"),
                                                        ControlStateNormal);
}

void VideoPlayerKit::scrubbingDidBegin() {
    // A video that was already paused is left so: the restore flag stays unset and the end of the
    // drag will not ask for playback.
    if (!isPlaying()) return;
    videoPlayer_->pause();
    syncPlayPauseButtons();
    restoreVideoPlayStateAfterScrubbing = true;
    showControls();
}

void VideoPlayerKit::scrubberIsScrolling() {
    if (!videoPlayer_ || !videoPlayerView_->videoScrubber) return;
    double duration = playerItemDuration().seconds();
    if (!std::isfinite(duration)) return;
    // The slider's value is used as a fraction of the duration, which presumes a range of 0 to 1:
    // 0.25 of 3600 s seeks to 900 s. The labels follow the finger without waiting for the seek.
    double elapsed = std::floor(duration * videoPlayerView_->videoScrubber->value());
    showTimes(elapsed, duration);
    videoPlayer_->seekToTime(
        CMTime::makeWithSeconds(static_cast<float>(std::max(0.0, elapsed)), kCMTimeNanosecondTimescale));
}

void VideoPlayerKit::scrubbingDidEnd() {
    if (restoreVideoPlayStateAfterScrubbing) {
        restoreVideoPlayStateAfterScrubbing = false;
        // Playback is not started here. The flag tells the keep-up branch of
        // observeValueForKeyPath that a start is owed once enough data is there at the new
        // position.
        scrubBuffering_ = true;
    }
    p_waiting();
    showControls();
}
