#pragma once
// The live-channel player: plays a programme's stream in its own picture
// layer, with a loading indicator, play/pause, a position slider over a
// buffer bar, the elapsed and total times, the title and a full-screen
// toggle. Touches on the picture show and hide the controls, seek, and set
// the volume (right half) or the screen brightness (left half); the view
// turns itself to a landscape full screen on the window. While it plays it
// cuts the viewing into watch periods and reports each one.
//
// Made only from its interface file "LRLAVPlayerView"
// (avplayerViewWithVideoUrlStrAndInitialHeightAndSuperView). Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "TelvixLibrary/live/TVProgram.h"
#include "platform/device/media/AVPictureInPictureController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

namespace platform {
class ActivityIndicatorView;
class AVPlayer;
class AVPlayerItem;
class AVPlayerLayer;
class Button;
class Label;
class ProgressView;
class Slider;
class TapGestureRecognizer;
class Timer;
struct Notification;
}  // namespace platform

class LRLLightView;
class TimeSheetView;

// Told when the play/pause toggle runs; both are optional.
class LRLAVPlayDelegate {
public:
    virtual ~LRLAVPlayDelegate() = default;
    virtual void play() {}
    virtual void pause() {}
};

class LRLAVPlayerView : public platform::View,
                        public platform::InterfaceBindable,
                        public platform::GestureRecognizerDelegate,
                        public platform::AVPictureInPictureControllerDelegate,
                        public platform::AlertViewDelegate {
public:
    static constexpr const char* kClassName = "LRLAVPlayerView";
    using LayoutBlock = platform::ConstraintMaker::Block;
    // Swipe kinds.
    enum : unsigned long long { kControlSeek = 0, kControlVolume = 1, kControlBrightness = 2, kControlUndecided = 999 };
    // Restarts after failures to play to the end, in a row, before the player gives up.
    static constexpr int kMaxFailureRestarts = 3;

    // The view of the interface file; the height is only recorded.
    static std::shared_ptr<LRLAVPlayerView> avplayerViewWithVideoUrlStrAndInitialHeightAndSuperView(
        const std::string& videoUrlStr, double height, const std::shared_ptr<platform::View>& superView);
    // A player with no address across the top of a screen's view, `height`
    // high upright and filling the screen, centred on the window, in landscape.
    static std::shared_ptr<LRLAVPlayerView> topPlayerInView(const std::shared_ptr<platform::View>& screenView,
                                                            double height, std::weak_ptr<LRLAVPlayDelegate> delegate);
    // Not available: raise NSInternalInconsistencyException.
    static std::shared_ptr<LRLAVPlayerView> init();
    static std::shared_ptr<LRLAVPlayerView> initWithFrame(const platform::Rect& frame);

    LRLAVPlayerView();  // for the interface file only
    ~LRLAVPlayerView() override;
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void awakeFromNib() override;
    // The player's picture lies under every subview, over the whole view; the outline says what it shows.
    void layoutSubviews() override;
    std::string outlineState() const override;

    // ---- what the screens call ----
    void setDelegate(std::weak_ptr<LRLAVPlayDelegate> delegate) { delegate_ = std::move(delegate); }
    void setPositionWithPortraitBlockAndLandscapeBlock(LayoutBlock portrait, LayoutBlock landscape);
    void resetPlayUrl(const std::optional<TVProgram>& program);
    void replay();
    bool isVideoPlaying() const;
    void destoryAVPlayer();
    void playOrPause();
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

    // ---- state ----
    bool isPlaying() const { return isPlaying_; }
    double totalSeconds() const { return totalSeconds_; }
    const std::string& videoUrlStr() const { return videoUrlStr_; }
    double initialHeight() const { return initialHeight_; }
    const std::shared_ptr<platform::AVPlayerLayer>& playerLayer() const { return playerLayer_; }
    std::shared_ptr<platform::AVPlayer> viewAVplayer();  // made on first use
    std::shared_ptr<platform::AVPlayerItem> avplayerItem();  // made on first use
    const std::shared_ptr<platform::AVPlayer>& currentPlayer() const { return player_; }
    const std::shared_ptr<platform::AVPlayerItem>& currentItem() const { return item_; }
    const std::shared_ptr<platform::AVPictureInPictureController>& pipC() const { return pipC_; }
    unsigned long long controlType() const { return controlType_; }
    bool sliderValueChanging() const { return sliderValueChanging_; }
    bool isFullScreen() const { return isFullScreen_; }
    bool canFullScreen() const { return canFullScreen_; }
    const std::optional<TVProgram>& playTvProgram() const { return playTvProgram_; }
    const std::shared_ptr<platform::Timer>& verTimer() const { return verTimer_; }
    // Start of the current watch period, "yyyyMMddHHmmss"; empty before the first report point.
    const std::string& startTime() const { return startTime_; }
    void setStartTime(std::string t) { startTime_ = std::move(t); }

    // ---- outlets ----
    std::weak_ptr<platform::Button> exitOrInScreenBt, exitScreenBtn, playOrPauseBtn, pipBtn;
    std::weak_ptr<platform::ProgressView> videoProgressView;
    std::weak_ptr<platform::Slider> videoSlider;
    std::weak_ptr<platform::Label> totalTimeLabel, timeLabel, titleLabel;
    std::weak_ptr<platform::ActivityIndicatorView> actIndicator;
    std::weak_ptr<platform::View> topView, bottomView, clearView;
    std::shared_ptr<LRLLightView> lightView;
    std::shared_ptr<platform::View> effectView;
    std::shared_ptr<platform::Slider> volumeSlider;
    std::shared_ptr<TimeSheetView> timeView;

    // ---- controls, touches and rotation ----
    void seekToTheTimeValue(double seconds);
    void controlViewOutHidden();
    void controlViewHidden();
    void toOrientation(platform::InterfaceOrientation o);
    double moveProgressControllWithTempPoint(platform::Point p) const;
    void timeValueChangingWithValue(double seconds);
    void hideTheLightViewWithHidden(bool hidden);
    void bringLightViewToFront();
    void touchesBeganWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesMovedWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesEndedWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;
    bool gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch&) override;
    void pictureInPictureControllerDidStopPictureInPicture(platform::AVPictureInPictureController&) override;

    // ---- watch periods ----
    void uploadWatching();
    void uploadWatchRecord(const std::string& networkType);

    // The one format of every time shown: "00:05", "12:34", "01:02:03".
    static std::string timeText(long long seconds);

private:
    void initialSelfView();
    void reConfigSlider();
    void createVolumeView();
    void createLightView();
    void createTimeView();
    void addGesture();
    void progressTapAct(platform::GestureRecognizer& tap);
    void tapAct(platform::GestureRecognizer& tap);
    void sliderTouching();
    void sliderValueChanged();
    void exitOrInFullScreen();
    // The full-screen bar's own exit button: the same toggle.
    void exitFullScreen() { exitOrInFullScreen(); }
    void startPiP();

    void observeValueForKeyPath(const std::string& keyPath, const platform::KeyValueChange& change);
    void readyToPlay();
    void readyToPlayConfigPlayView();
    void updateAvailableDuration();
    void clockTick();
    void moviePlayEnd();
    void movieFailedPlay();
    void removeObserver();
    void removeItemObservations();
    void orientationChanged(const platform::Notification& n);
    platform::AffineTransform getOrientation();
    void toPortraitUpdate();
    void toLandscapeUpdate();
    void verUpdate() { uploadWatching(); }

    void makeWatchTimer();
    void suspendWatchTimer();
    void fireWatchTimerNow();
    void startIndicator();
    void stopIndicator();
    void startHideTimer();
    // The running label's text: in the form of the total (a leading "00:" next to a total of an hour or more).
    std::string runningTimeText(long long seconds) const;

    std::weak_ptr<LRLAVPlayDelegate> delegate_;
    bool isPlaying_ = false;
    double totalSeconds_ = 0;
    std::string videoUrlStr_;
    double initialHeight_ = 0;
    std::shared_ptr<platform::AVPlayerLayer> playerLayer_;
    std::shared_ptr<platform::AVPlayer> player_;
    std::shared_ptr<platform::AVPlayerItem> item_;
    std::shared_ptr<platform::AVPictureInPictureController> pipC_;
    unsigned long long controlType_ = kControlUndecided;
    bool sliderValueChanging_ = false;
    std::weak_ptr<platform::View> avplayerSuperView_;
    LayoutBlock portraitBlock_, landscapeBlock_;
    std::optional<unsigned long long> timerObserver_;
    std::string startTime_;

    std::shared_ptr<platform::Timer> hiddenTimer_;
    bool hasMoved_ = false, controlJudge_ = false;
    platform::Point touchBeginPoint_;
    double touchBeginValue_ = 0, touchBeginLightValue_ = 0, touchBeginVoiceValue_ = 0;
    double destoryTempTime_ = 0;
    bool destoryed_ = false;
    std::shared_ptr<platform::View> volumeView_;
    std::shared_ptr<platform::TapGestureRecognizer> tap_;
    bool isFullScreen_ = false, canFullScreen_ = false;
    std::shared_ptr<platform::Timer> verTimer_;
    std::optional<TVProgram> playTvProgram_;

    // Failures to play to the end since playback last went on for a while.
    int failureRestarts_ = 0;
    int playingTicks_ = 0;
};
