#pragma once
// The programme screen of one station, embedded beside the channel column:
// the station's guide day by day in the date pager, and a programme picked
// there turned into a play request to the delegate (the channel list),
// with a live or replay address fetched first for a video-platform channel.
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "TelvixLibrary/live/BaseProgramViewController.h"
#include "TelvixLibrary/live/TVDetailProgramListViewController.h"
#include "TelvixLibrary/live/TVStation.h"
#include "TelvixLibrary/live/TVStationDetail.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

class TVDetailDateViewController;
namespace platform {
struct Notification;
}

// A guide station, or a video-platform channel entry as its list gave it.
using TVChannelEntry = std::variant<TVStation, platform::Value>;

class ProgramViewControllerDelegate {
public:
    virtual ~ProgramViewControllerDelegate() = default;
    // Play the programme's address; the title and the live flag go along.
    virtual void PlayVideoWithTitleIsStreaming(const TVProgramPtr&, const std::string&, bool) {}
};

class ProgramViewController : public BaseProgramViewController {
public:
    static constexpr const char* kClassName = "ProgramViewController";
    static constexpr const char* kLoadingText = "加载中...";
    static constexpr double kRefreshSeconds = 300;

    ProgramViewController();
    ~ProgramViewController() override;
    static std::shared_ptr<ProgramViewController> initWithTVStation(std::optional<TVChannelEntry> station);
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void refashProgramList();
    void p_refreshProgramList();
    void setTvDateArray(std::vector<TVStationDetail> days);
    void setBoxDateArray(std::vector<TVStationDetail> days);
    void p_playProgramFromNotification(const platform::Notification& note);
    void p_playProgramInListFromUI(const TVProgramPtr& program, const TVProgramList& list, bool fromUI);
    void p_selectCurrentPlayingProgram();

    // "yyyy-MM-dd HH:mm" on the device's clock; nothing when it does not parse.
    static std::optional<platform::Date> dateFromString(const std::string& text);
    // On air now: strictly after the start and strictly before the end.
    static bool isLivePlayWithStartTimeEndTime(const std::optional<std::string>& start,
                                               const std::optional<std::string>& end);
    // "yyyy-MM-dd HH:mm" as "yyyyMMddHHmmss"; nothing when it does not parse.
    static std::optional<std::string> dateConvert(const std::optional<std::string>& text);

    // ---- next and previous (the list shows the latest programme first) ----
    bool hasNextVideo() override;
    bool hasPrevVideo() override;
    void playNextVideo() override;
    void playPrevVideo() override;

    bool isOnline() const { return isOnline_; }
    const std::optional<TVChannelEntry>& station() const { return station_; }
    void setStation(std::optional<TVChannelEntry> station) { station_ = std::move(station); }
    std::weak_ptr<ProgramViewControllerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ProgramViewControllerDelegate> d) { delegate_ = std::move(d); }
    const std::optional<std::vector<TVStationDetail>>& tvDateArray() const { return tvDateArray_; }
    const std::vector<TVStationDetail>& boxDateArray() const { return boxDateArray_; }
    const std::shared_ptr<TVDetailDateViewController>& detailDateController() const { return detailDateController_; }
    const TVProgramList& playableListArray() const { return playableListArray_; }
    const TVProgramPtr& currentPlayingProgram() const { return currentPlayingProgram_; }
    const std::optional<platform::Date>& lastRefreshDate() const { return lastRefreshDate_; }
    void setLastRefreshDate(std::optional<platform::Date> d) { lastRefreshDate_ = d; }

private:
    const TVStation* guideStation() const;
    void showLoading();
    void hideLoading();
    void askDelegate(const TVProgramPtr& program, const std::string& title);
    void playFromVideoPlatform(const TVProgramPtr& program, const platform::Value& entry);
    std::optional<std::size_t> currentIndex() const;

    bool isOnline_ = false;
    std::optional<TVChannelEntry> station_;
    std::weak_ptr<ProgramViewControllerDelegate> delegate_;
    std::optional<std::vector<TVStationDetail>> tvDateArray_;
    std::vector<TVStationDetail> boxDateArray_;
    std::shared_ptr<TVDetailDateViewController> detailDateController_;
    TVProgramList playableListArray_;
    TVProgramPtr currentPlayingProgram_;
    std::optional<platform::Date> lastRefreshDate_;
};
