#pragma once
// Watch-to-earn ("赚流量"): how far the unexchanged watching time has come
// along the level scale, today's and this month's claimed coupons, the rules
// text, and the claim of the highest packet (70M, 150M, 500M) that the time
// reached and the remaining allowance of 500 still permits. The box-interface
// server decides every claim again. The view comes from the interface file
// of the same name.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TelvixLibrary/earn/FlowPacketView.h"
#include "TelvixLibrary/earn/LevelInfoEntity.h"
#include "TelvixLibrary/models/CoinHistoryEntity.h"
#include "TelvixLibrary/models/CoinInfoEntity.h"
#include "TelvixLibrary/screens/MyBaseNetRaidersViewController.h"

namespace platform {
class Button;
class Control;
class ImageView;
class Label;
class ScrollView;
class View;
}  // namespace platform

class ScheduleInfoView;

class NetRaidersViewController : public MyBaseNetRaidersViewController, public FlowPacketViewDelegate {
public:
    static constexpr const char* kClassName = "NetRaidersViewController";
    static constexpr const char* kBoxPath = "/box_api/integration/pelix/";
    static constexpr double kAllowance = 500;

    NetRaidersViewController();
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void updateNavigationBackButton();
    void backButtonTapped() override;
    void test();
    void homeButtonTapped();
    void initUI();
    void initPaket();
    void initUIWithLevels();
    void packetInfo();
    void setInfo();
    void addLookHere();
    void lookHereButtonClick();
    void getIt();
    void showAlertWithMessage(const std::string& message);

    // The box interface.
    void getLevelInfoRequest();
    void getCoinInfoRequest();
    void getCoinHistoryRequest();
    void refrashUI() { getCoinHistoryRequest(); }
    void setExchangeData(const platform::Value& info);
    // The highest packet the remaining allowance still covers, as the coin record keeps it.
    static std::string exchangeLevelFor(const platform::Value& exchangeCoin);

    // FlowPacketViewDelegate
    void flowImageClick() override;
    void gotoKaquan() override { MyBaseNetRaidersViewController::gotoKaquan(); }

    int level() const { return level_; }
    const std::vector<LevelInfoEntity>& levelsArray() const { return levelsArray_; }
    const std::optional<CoinInfoEntity>& coinInfoEntity() const { return coinInfoEntity_; }
    const std::vector<CoinHistoryEntity>& datasArray() const { return datasArray_; }
    const std::vector<CoinHistoryEntity>& monthDatasArray() const { return monthDatasArray_; }
    const std::vector<std::shared_ptr<ScheduleInfoView>>& controlArray() const { return controlArray_; }
    const std::vector<std::shared_ptr<platform::ImageView>>& pointArray() const { return pointArray_; }
    const std::vector<std::shared_ptr<FlowPacketView>>& paketsArray() const { return paketsArray_; }
    const std::vector<std::shared_ptr<FlowPacketView>>& monthPaketsArray() const { return monthPaketsArray_; }
    const std::shared_ptr<platform::ImageView>& greenView() const { return greenView_; }
    const std::shared_ptr<platform::ImageView>& buleLineImg() const { return buleLineImg_; }
    const std::shared_ptr<platform::Label>& lb() const { return lb_; }
    std::shared_ptr<platform::Button> getItButton() const { return getItButton_.lock(); }
    std::shared_ptr<platform::ScrollView> scrView() const { return scrView_.lock(); }
    std::shared_ptr<platform::ImageView> lastWhiteImg() const { return lastWhiteImg_.lock(); }
    const std::shared_ptr<platform::Button>& lookHereButton() const { return lookHere_; }

private:
    void computeClaimState();
    void postForm(const std::string& operation, std::function<void(const platform::Value&)> completion);

    int level_ = 0;
    std::shared_ptr<platform::View> contentView_;
    std::weak_ptr<platform::ImageView> lightBgView_, whiteLineImg_, firstWhiteImg_, lastWhiteImg_;
    std::shared_ptr<platform::ImageView> greenView_, buleLineImg_;
    std::weak_ptr<platform::Label> today_M_, month_M_;
    std::vector<LevelInfoEntity> levelsArray_;
    std::optional<CoinInfoEntity> coinInfoEntity_;
    std::vector<std::shared_ptr<ScheduleInfoView>> controlArray_;
    std::weak_ptr<platform::ScrollView> scrView_;
    std::vector<CoinHistoryEntity> datasArray_, monthDatasArray_;
    // The history asked last: an earlier one's reply that comes after it is older than what it shows.
    std::uint64_t historyAsked_ = 0;
    std::shared_ptr<platform::Label> lb_;
    std::vector<std::shared_ptr<platform::ImageView>> pointArray_;
    std::weak_ptr<platform::Button> getItButton_;
    std::vector<std::shared_ptr<FlowPacketView>> paketsArray_, monthPaketsArray_;
    std::shared_ptr<platform::Button> lookHere_;
};
