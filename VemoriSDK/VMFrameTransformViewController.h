#pragma once
// The voice translation screen: a tap on the microphone starts listening in
// the direction's language, a second tap (or the 30-second limit, or an
// incoming call) stops it; the recognised sentence and its translation are
// added to the list as a pair of cards. A hint card offers two sample
// phrases; the right bar button switches the direction. Nothing is spoken.
#include <memory>
#include <string>
#include <vector>

#include "VemoriSDK/MSCManager.h"
#include "VemoriSDK/VMFrameHeadHelpCell.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class TipView;
namespace platform {
class Button;
class CTCallCenter;
class Image;
class Timer;
}  // namespace platform

class VMFrameTransformViewController : public platform::ViewController,
                                       public HeadHelpCellDelegate,
                                       public MSCManagerDelegate,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "VMFrameTransformViewController";
    static constexpr double kRecordingLimitSeconds = 30;

    ~VMFrameTransformViewController() override;
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void enterBackGround();

    void callMonitor();
    void netMornitor();
    void tempGetRlt();
    void changeTransStyle();
    void askBtnClicked();
    void stopBtnClicked();
    void cancelBtnClicked();
    bool canRecord();
    void invalidateTime();
    void getTranslateResultIsNeedRefreshBtn(const std::string& text, bool refreshButton);
    void addTwoCell();
    void resetAskBtn();
    void delayMethod();

    // MSCManagerDelegate
    void onVolumeChangedDelegate(int volume) override;
    void onEndOfSpeechDelegate() override;
    void onResultsDelegate(const std::string& text) override;
    void onCancelDelegte() override;
    void onErrorDelegte() override;
    void onSpeakBeginDelegate() override;
    void onCompletedErrorDelegate() override;
    // HeadHelpCellDelegate
    void upBtnClickedDelegate() override;
    void translateBtnClickedDelegate(const std::string& phrase) override;

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForHeaderInSection(platform::TableView&, long) override { return 0.1; }
    double tableViewHeightForFooterInSection(platform::TableView&, long) override;
    std::shared_ptr<platform::View> tableViewViewForFooterInSection(platform::TableView&, long) override;

    int curTransType() const { return curTransType_; }
    bool isHeadStreth() const { return isHeadStreth_; }
    bool isListen() const { return isListen_; }
    bool timerRunning() const;
    const std::shared_ptr<platform::TableView>& rltTableView() const { return rltTableView_; }
    const std::shared_ptr<platform::Button>& askBtn() const { return askBtn_; }
    const std::shared_ptr<platform::Button>& cancelBtn() const { return cancelBtn_; }
    const std::shared_ptr<TipView>& tipView() const { return tipView_; }
    // The talk button's action now: true while a tap would stop listening.
    bool askBtnStops() const { return stops_; }

private:
    void askBtnTouched(platform::Control&);
    void showTip(const std::string& text);
    void toast(const std::string& text);

    int curTransType_ = 0;
    bool isHeadStreth_ = true, isListen_ = false, isCancel_ = false, stops_ = false;
    std::shared_ptr<platform::Timer> timer_;
    std::string translateResult_;
    std::vector<std::shared_ptr<platform::Image>> loadImageArr_, waveImageArr_;
    std::shared_ptr<TipView> tipView_;
    std::shared_ptr<platform::CTCallCenter> callCenter_;
    std::shared_ptr<platform::TableView> rltTableView_;
    std::shared_ptr<platform::Button> askBtn_, cancelBtn_;
    double height_ = 0;
};
