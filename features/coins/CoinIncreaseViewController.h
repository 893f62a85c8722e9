#pragma once
// The user's flow-coin earnings: today, this month and (for subscribers) in
// total, with a line chart of the last 30 days. Users of other networks get
// buttons to the donation and exchange screens instead of the total.
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "platform/foundation/Value.h"

class PNLineNewChartView;
namespace platform {
class Control;
class Date;
class Label;
}  // namespace platform

class CoinIncreaseViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "CoinIncreaseViewController";
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void getFlowEarningList();
    void btnAction(platform::Control& sender);
    // The chart series of the 30 days ending today from a map date -> count.
    void initArraysData(const platform::Value& byDate);
    void liuLiangHistory(const std::vector<std::string>& values, int maxValue);
    // "%04d-%02d-%02d" of the day `daysBack` days before today, in the device's zone.
    static std::string dayText(int daysBack);
    static std::string weekdayText(long weekday);
    static std::string hintFor(const std::string& day);

    bool isSubscriberVariant() const { return subscriber_; }
    const std::vector<std::string>& coinArray() const { return coinArray_; }
    const platform::Value& timeArray() const { return timeArray_; }
    float coinMax() const { return coinMax_; }
    const std::shared_ptr<platform::Label>& coinLabel() const { return coinLabel_; }
    const std::shared_ptr<platform::Label>& monthCoinLabel() const { return monthCoinLabel_; }
    const std::shared_ptr<platform::Label>& historyCoinLabel() const { return historyCoinLabel_; }
    const std::shared_ptr<platform::View>& tipsView() const { return tipsView_; }
    const std::shared_ptr<platform::Label>& tipsLabel() const { return tipsLabel_; }
    const std::shared_ptr<platform::View>& historyCaption() const { return historyCaption_; }
    const std::shared_ptr<platform::View>& zhexianView() const { return zhexianView_; }
    const std::shared_ptr<PNLineNewChartView>& lineChartView() const { return lineChartView_; }

private:
    void buildSubscriberTop(double& y);
    void buildOtherNetworkTop(double& y);
    void buildChartBlock(double y);
    void handleReply(const platform::Value* reply, const std::string& code);

    bool subscriber_ = true;
    std::vector<std::string> coinArray_;
    platform::Value timeArray_ = platform::Value::array();
    float coinMax_ = 0;
    std::shared_ptr<platform::Label> coinLabel_, monthCoinLabel_, historyCoinLabel_, tipsLabel_;
    std::shared_ptr<platform::View> tipsView_, historyCaption_, zhexianView_;
    std::shared_ptr<PNLineNewChartView> lineChartView_;
};
