#pragma once
// The player of on-demand videos and programme replays. A screen makes one,
// becomes its delegate, puts its view (a VideoPlayerView) into a container
// and hands it a title and an address. The kit keeps the item playing
// through buffering, stalls, failures and a return from the background,
// keeps the controls, slider and clock current, switches between the
// embedded view and a full-screen container, warns about a missing network
// and about mobile data, tells its delegate of the end of an item and of
// failures, and reports watch periods while on mobile data. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "TelvixLibrary/live/TVProgram.h"
#include "platform/device/media/KeyValueObservable.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

namespace platform {
class AVPlayer;
class AVPlayerItem;
class Label;
class Timer;
struct CMTime;
}  // namespace platform

class FullScreenViewController;
class VideoPlayerView;

// What the screens that show the kit answer; every operation is optional.
class VideoPlayerDelegate {
public:
    virtual ~VideoPlayerDelegate() = default;
    virtual bool hasNextVideo() { return false; }
    virtual bool hasPrevVideo() { return false; }
    virtual void playNextVideo() {}
    virtual void playPrevVideo() {}
    virtual void playFailed() {}
    virtual void playFinished() {}
    virtual bool fullScreenToggled() const { return false; }
    virtual void setFullScreenToggled(bool) {}
};

// What a player offers the screens.
class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;
    virtual void playVideoWithTitleURLIsStreaming(const std::optional<std::string>& title, const std::string& url,
                                                  bool isStreaming) = 0;
    virtual void launchFullScreen() = 0;
    virtual void minimizeVideo() = 0;
    virtual void playPauseHandler() = 0;
    virtual std::weak_ptr<VideoPlayerDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<VideoPlayerDelegate> delegate) = 0;
    virtual bool fullScreenModeToggled() const = 0;
    virtual bool showStaticEndTime() const = 0;
    virtual void setShowStaticEndTime(bool v) = 0;
    virtual bool allowPortraitFullscreen() const = 0;
    virtual void setAllowPortraitFullscreen(bool v) = 0;
    virtual bool isPlaying() const = 0;
};

class VideoPlayerKit : public platform::ViewController,
                       public platform::GestureRecognizerDelegate,
                       public platform::AlertViewDelegate,
                       public VideoPlayer {
public:
    static constexpr const char* kWillShowControlsNotification = "VideoPlayerWillShowControlsNotification";
    static constexpr const char* kWillHideControlsNotification = "VideoPlayerWillHideControlsNotitication";
    static constexpr const char* kAlertTitle = "Zorvel";
    static constexpr const char* kNoNetworkMessage = "当前没有网络，请检查你的网络设置";
    static constexpr const char* kMobileDataMessage = "用4G,畅享高清视频\n您正在使用非wifi网络。是否继续播放?";
    static constexpr const char* kPromptText = "请确认已连接电视机。";
    // Plays again after failures to play to the end, in a row, before the failure is the delegate's.
    static constexpr int kMaxFailureRestarts = 3;

    static std::shared_ptr<VideoPlayerKit> videoPlayerWithContainingViewController(
        const std::shared_ptr<platform::ViewController>& containing);
    VideoPlayerKit() = default;
    ~VideoPlayerKit() override;
    const char* className() const override { return "VideoPlayerKit"; }

    // ---- VideoPlayer ----
    void playVideoWithTitleURLIsStreaming(const std::optional<std::string>& title, const std::string& url,
                                          bool isStreaming) override;
    void launchFullScreen() override;
    void minimizeVideo() override;
    void playPauseHandler() override;
    std::weak_ptr<VideoPlayerDelegate> delegate() const override { return delegate_; }
    void setDelegate(std::weak_ptr<VideoPlayerDelegate> d) override { delegate_ = std::move(d); }
    bool fullScreenModeToggled() const override { return fullScreenModeToggled_; }
    bool showStaticEndTime() const override { return showStaticEndTime_; }
    void setShowStaticEndTime(bool v) override { showStaticEndTime_ = v; }
    bool allowPortraitFullscreen() const override { return allowPortraitFullscreen_; }
    void setAllowPortraitFullscreen(bool v) override { allowPortraitFullscreen_ = v; }
    bool isPlaying() const override;

    // ---- what the screens call ----
    void play();
    void pause();
    void stop();
    void setTvProgram(const std::optional<TVProgram>& program);
    const std::optional<TVProgram>& tvProgram() const { return tvProgram_; }
    void showPrompt();
    std::shared_ptr<platform::ViewController> containingViewController() const { return containing_.lock(); }
    const std::shared_ptr<VideoPlayerView>& videoPlayerView() const { return videoPlayerView_; }
    const std::shared_ptr<platform::AVPlayer>& videoPlayer() const { return videoPlayer_; }
    const std::shared_ptr<FullScreenViewController>& fullscreenViewController() const { return fullscreen_; }
    const std::shared_ptr<platform::Label>& promptLable() const { return promptLable_; }
    bool isStreaming() const { return isStreaming_; }
    const std::string& currentPlayingURL() const { return currentPlayingURL_; }
    const std::shared_ptr<platform::Timer>& verTimer() const { return verTimer_; }
    const std::string& startTime() const { return startTime_; }
    void setStartTime(std::string t) { startTime_ = std::move(t); }

    // Why playback is paused.
    bool PAUSE_REASON_ForcePause = false, PAUSE_REASON_ViewDisappeared = false, PAUSE_REASON_Stopped = false,
         PAUSE_REASON_NetworkIssue = false, PAUSE_REASON_Buffering = false;
    bool seekToZeroBeforePlay = false, playerIsBuffering = false, restoreVideoPlayStateAfterScrubbing = false;

    // ---- the view controller ----
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch& touch) override;
    bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(platform::GestureRecognizer&,
                                                                           platform::GestureRecognizer&) override {
        return true;
    }
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

    // ---- controls ----
    void showControls();
    void hideControlsAnimated(bool animated);
    void fullScreenButtonHandler();
    void syncPlayPauseButtons();
    void scrubbingDidBegin();
    void scrubberIsScrolling();
    void scrubbingDidEnd();

    // ---- watch periods ----
    void uploadWatching();

    // "mm:ss", or "HH:mm:ss" from an hour on (the hours start again after a day).
    static std::string p_stringFormattedTimeFromSeconds(double seconds);

private:
    void initWithContainingViewController(const std::shared_ptr<platform::ViewController>& containing);
    void wireControls();
    void videoTapHandler();
    void pinchGesture(platform::GestureRecognizer& g);
    void fullScreenSwitchDidEnd();
    void forwardButtonHandler();
    void backwardButtonHandler();
    void playerItemDidReachEnd();
    void reachabilityChanged(int status);
    static bool p_canAnimate();

    // The engine.
    void p_setURL(const std::string& url);
    void p_playVideo();
    void p_waiting();
    void p_ready();
    void p_resume(bool rewind);
    void p_resumeFromErrorOrBackground() { p_resume(true); }
    void p_playFailed();
    void rePlayer();
    void applicationWillEnterForeGround();
    void observeValueForKeyPath(const std::string& keyPath, const platform::KeyValueObservable* object,
                                const platform::KeyValueChange& change);
    void itemStalled();
    void retryAfter(double seconds);
    void cancelRetry();
    void updatePlaybackProgress();
    void syncScrubber();
    void syncPlayClock();
    void showTimes(double elapsed, double duration);
    void addObserversForPlayItem(const std::shared_ptr<platform::AVPlayerItem>& item);
    void removeObserversFromVideoPlayerItem();
    void addObserversForVideoPlayer(const std::shared_ptr<platform::AVPlayer>& player);
    void removeObserversForVideoPlayer(const std::shared_ptr<platform::AVPlayer>& player);
    void removePlayerTimeObservers();
    platform::CMTime playerItemDuration() const;
    double p_getAvailableDuration() const;
    void makeWatchTimer();

    std::weak_ptr<VideoPlayerDelegate> delegate_;
    std::weak_ptr<platform::ViewController> containing_;
    std::shared_ptr<VideoPlayerView> videoPlayerView_;
    std::shared_ptr<platform::AVPlayer> videoPlayer_;
    std::optional<TVProgram> tvProgram_;
    std::shared_ptr<FullScreenViewController> fullscreen_;
    platform::Rect previousBounds_;
    bool fullScreenModeToggled_ = false, showStaticEndTime_ = false, allowPortraitFullscreen_ = false;
    bool isStreaming_ = false;
    std::string currentPlayingURL_;
    std::string startTime_;
    std::shared_ptr<platform::Label> promptLable_;
    std::optional<unsigned long long> scrubberTimeObserver_, playClockTimeObserver_;
    std::shared_ptr<platform::Timer> verTimer_;
    bool playWhenReady_ = false, scrubBuffering_ = false;
    // The view moves between windows while full screen begins or ends: not an appearance of the kit.
    bool movingForFullScreen_ = false;
    int failureRestarts_ = 0;
    std::optional<platform::RunLoop::TimePoint> lastFailure_;
    const void* const hideTarget_ = &hideTarget_;    // the delayed hide of the controls
    const void* const retryTarget_ = &retryTarget_;  // the delayed resume
};
