#pragma once
// Live TV: the live player on top, the channel column (recently played and
// all channels, the guide's stations first, then the video platform's
// others) and beside it the selected station's programme screen, whose
// play requests it plays. The first play away from Wi-Fi after the module
// starts asks first; while visible it follows the network.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TelvixLibrary/LRLAVPlayer/LRLAVPlayerView.h"
#include "TelvixLibrary/live/ProgramViewController.h"
#include "TelvixLibrary/screens/TelvixBaseViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"

namespace platform {
class Control;
class GestureRecognizer;
class ImageView;
}  // namespace platform

class ChannelViewController : public TelvixBaseViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public LRLAVPlayDelegate,
                              public ProgramViewControllerDelegate,
                              public platform::AlertViewDelegate {
public:
    static constexpr const char* kClassName = "ChannelViewController";
    static constexpr double kPlayerHeight = 212, kColumnWidth = 80, kHeaderHeight = 50, kRowHeight = 62;
    static constexpr long kFirstPlayAlertTag = 9999;
    static constexpr const char* kAlertTitle = "Zorvel";
    static constexpr const char* kMobileDataMessage = "用4G,畅享高清视频\n您正在使用非wifi网络。是否继续播放?";
    static constexpr const char* kNoNetworkMessage = "当前没有网络，请检查你的网络设置";
    static constexpr const char* kHelpShownKey = "channelHelp";
    static constexpr const char* kHelpImage = "直播.png";
    static constexpr const char* kNoLogoImage = "channelNoLogo.png";

    ChannelViewController();
    ~ChannelViewController() override;
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    bool shouldAutorotate() const override { return false; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void PlayVideoWithTitleIsStreaming(const TVProgramPtr& program, const std::string& title,
                                       bool isStreaming) override;
    void destoryAVPlayer();
    void setTvsArray(std::vector<TVChannelEntry> channels);
    void startToCharge(platform::Control& sender);
    void viewTapped(platform::GestureRecognizer&);
    static void setExtraCellLineHidden(platform::TableView& table);

    void loadData();
    void channelHelp();
    void createAVPlayerView();
    void addNetWorkListen();
    // Removes every video-platform entry named like a guide station (in any
    // letter case) or excluded, walking the list once for each station.
    static std::vector<TVChannelEntry> mergedChannels(const std::vector<TVChannelEntry>& guide,
                                                      const platform::Value& videoPlatform);
    static bool isExcludedName(const std::string& name);

    const std::vector<TVChannelEntry>& tvsArray() const { return tvsArray_; }
    // The store's own live list of recently played stations.
    const std::vector<TVStation>& recentTvsArray() const;
    const std::shared_ptr<ProgramViewController>& programViewController() const { return programViewController_; }
    const std::shared_ptr<LRLAVPlayerView>& avplayerView() const { return avplayerView_; }
    std::shared_ptr<platform::TableView> channelTabView() const { return channelTabView_; }
    const TVProgramPtr& selectProgram() const { return selectProgram_; }
    bool recentlyOpen() const { return recently_open_; }
    bool channelOpen() const { return channel_open_; }
    const std::shared_ptr<platform::ImageView>& helpView() const { return helpView_; }

    // ---- table ----
    long numberOfSectionsInTableView(platform::TableView&) override { return 2; }
    long tableViewNumberOfRowsInSection(platform::TableView&, long section) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        return kRowHeight;
    }
    double tableViewHeightForHeaderInSection(platform::TableView&, long) override { return kHeaderHeight; }
    std::shared_ptr<platform::View> tableViewViewForHeaderInSection(platform::TableView&, long section) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

private:
    std::optional<TVChannelEntry> entryAt(const platform::IndexPath& path) const;
    void raiseAlert(const std::string& message, const std::string& cancel, std::vector<std::string> others, long tag);
    // The selected programme into the player; without an address nothing plays.
    void playSelectedProgram();
    void handleNetworkStatus(int status);

    bool recently_open_ = false, channel_open_ = false;
    TVProgramPtr selectProgram_;
    std::shared_ptr<ProgramViewController> programViewController_;
    std::shared_ptr<platform::TableView> channelTabView_;
    std::vector<TVChannelEntry> tvsArray_;
    std::shared_ptr<LRLAVPlayerView> avplayerView_;
    std::shared_ptr<platform::ImageView> helpView_;
};
