/*
 * Declares the screen controller that runs the test and keeps the whole run in its own members.
 * The test home fills in the strings and the count through setters, and the run methods, which
 * mostly take no arguments, pass timings, byte counts and flags to one another through that shared
 * state. Order therefore matters: a step that reads a value needs the step that stores it to have
 * run first. Const getters expose the state without changing it, and the radio group reports back
 * through the second base class.
 */
#pragma once
// One graded network test: the server choice, the URL-open timing, the
// ten-range download for at most 20 s, the closing step and the grade; then
// one survey question and the upload of the test record.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "app/widgets/RVRadioButtonGroup.h"
#include "platform/foundation/Value.h"

// Forward declarations are enough because this header only holds these types through shared_ptr,
// which can be declared and destroyed while the type is incomplete. Code that calls into them must
// include their own headers.
class MultiDownload;
class NetTestDashCircleProgressView;
namespace platform {
class HttpTask;
class ImageView;
class Reachability;
class ScrollView;
class Timer;
}  // namespace platform

class NetTestingViewController : public PelixBaseViewController, public RVRadioButtonGroupDelegate {
public:
    static constexpr const char* kClassName = "NetTestingViewController";
    // The values start at 1, so a control whose tag is 0 matches none of them.
    enum Tag : long { kPopoutOkTag = 1, kPopoutCancelTag = 2, kErrorOkTag = 3 };
    static constexpr const char* kPopout = "popout";
    static constexpr const char* kNetTestError = "nettesterror";
    static constexpr double kDownloadLimit = 20;

    // Members are still alive while the destructor body runs and are released afterwards in
    // reverse order of declaration. Anything that keeps a plain pointer to this controller has to
    // be detached by then.
    ~NetTestingViewController() override;
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void leftButtonTouch(platform::Control& sender) override;
    void rightButtonTouch(platform::Control& sender) override;

    // ---- inputs from the test home ----
    const std::string& space() const { return space_; }
    // Like the other input setters, this only stores a copy. It refreshes no label and restarts
    // nothing, so set the inputs before a step reads them.
    void setSpace(const std::string& s) { space_ = s; }
    const std::string& net_type() const { return net_type_; }
    void setNet_type(const std::string& s) { net_type_ = s; }
    const std::string& carrier_operator() const { return carrier_operator_; }
    void setCarrier_operator(const std::string& s) { carrier_operator_ = s; }
    const std::string& position() const { return position_; }
    void setPosition(const std::string& s) { position_ = s; }
    int testCount() const { return testCount_; }
    // Stored without a range check; zero and negative counts are accepted as they are.
    void setTestCount(int n) { testCount_ = n; }

    // ---- the run ----
    void getServerIp();
    void URLStart();
    void HttpDownloadStart();
    void onMultidownloadProgressEnd(double received, std::int64_t total);
    void needStopHttpDownload();
    void HttpDownloadStop();
    // The state is free text, not an enum, so a misspelt value still compiles.
    void setProgressState(const std::string& state);
    // Takes no arguments, so its inputs come from the members. The static gradeFor has no access
    // to them unless they are passed in, and it expects bytes per second: 10,000,000 bytes in 20 s
    // is 500,000, not 4 megabits.
    void setTestResult();
    // The face picture and the result text key of a network type and bytes per second.
    static std::pair<std::string, std::string> gradeFor(const std::string& netType, double bytesPerSecond);
    void showNetTestAlert(const std::string& kind);
    void alertbuttonTouch(platform::Control& sender);

    // ---- the questionnaire and the upload ----
    void requestQuestionnaire();
    void showTestResultView();
    void showQuestionnaireView();
    // Callback of RVRadioButtonGroupDelegate. The group arrives by reference, which gives no
    // ownership; radioBtnGroup_ is what holds a share of it.
    void onRVRadioButtonSelected(RVRadioButtonGroup& group) override;
    void submitTestResult(platform::Control& sender);
    void myinfoIosTestUpload();
    // The record the upload sends.
    platform::Value testRecord() const;

    const std::string& downloadServerIp() const { return downloadServerIp_; }
    int nettestProgress() const { return nettestProgress_; }
    bool isOpenURL() const { return isOpenURL_; }
    double urlTime() const { return urlTime_; }
    double useTime() const { return useTime_; }
    std::int64_t hasDownload() const { return hasDownload_; }
    // Reads 0 until a speed is stored, so a zero alone cannot tell an unmeasured run from a
    // stalled one.
    double httpDownloadSpeed() const { return httpDownloadSpeed_; }
    bool hasFinishTest() const { return hasFinishTest_; }
    bool canPopout() const { return canPopout_; }
    bool hasChangeWifi() const { return hasChangeWifi_; }
    // Returns a reference to the member, which is null until assigned and follows later
    // reassignment. Copy the pointer to keep the object alive independently.
    const std::shared_ptr<MultiDownload>& multiDownloader() const { return multiDownloader_; }
    const std::string& questionTitle() const { return questionTitle_; }
    int questionId() const { return questionId_; }
    const std::vector<std::string>& choiceTitleArray() const { return choiceTitleArray_; }
    const std::shared_ptr<platform::Label>& nettestProgressNumLabel() const { return nettestProgressNumLabel_; }
    const std::shared_ptr<NetTestDashCircleProgressView>& circleProgressView() const { return circleProgressView_; }
    const std::shared_ptr<platform::View>& netTestingView() const { return netTestingView_; }
    const std::shared_ptr<platform::ScrollView>& mScrollView() const { return mScrollView_; }
    const std::shared_ptr<platform::ImageView>& statusFaceView() const { return statusFaceView_; }
    const std::shared_ptr<platform::Label>& resultLabel() const { return resultLabel_; }
    const std::shared_ptr<platform::View>& mQuestionnaireView() const { return mQuestionnaireView_; }
    const std::shared_ptr<RVRadioButtonGroup>& radioBtnGroup() const { return radioBtnGroup_; }
    const std::shared_ptr<platform::Button>& submitButton() const { return submitButton_; }
    const std::shared_ptr<platform::View>& codeView() const { return codeView_; }
    // The icon, title and status of step 0 (URL open), 1 (download) and 2 (DNS analysis).
    const std::shared_ptr<platform::ImageView>& stepImage(int step) const { return stepImages_[step]; }
    // The index is not checked, so step must be 0 to 2; 3 would read past the three-element array.
    const std::shared_ptr<platform::Label>& stepStatusLabel(int step) const { return stepStatus_[step]; }
    // The test file's path during the download step.
    static std::string testFilePath();

private:
    static double now();
    void initViews();
    void showProgress();
    void urlOpenProgressChange();
    void dnsAnalysisProgressChange();
    void dnsAnlysisStop();
    void stopDownload();
    // For example, setStep(1, 2) marks the download step as finished.
    void setStep(int step, int state);  // 0 waiting, 1 active, 2 finished
    void startRadAnimation();
    void stopRadAnimation();
    void startRotateAnimation(const std::shared_ptr<platform::View>& view);

    std::string space_, net_type_, carrier_operator_, position_;
    int testCount_ = 0;

    std::string downloadServerIp_;
    int nettestProgress_ = 0;
    bool isOpenURL_ = false;
    // startTime_ and endTime_ have no getters; outside code sees only urlTime_ and useTime_.
    double startTime_ = 0, endTime_ = 0, urlTime_ = 0, useTime_ = 0;
    // 64 bits wide, so the count can pass the 2,147,483,647 limit of a 32-bit int.
    std::int64_t hasDownload_ = 0;
    double httpDownloadPackageSize_ = 0, httpDownloadSpeed_ = 0;
    std::shared_ptr<MultiDownload> multiDownloader_;
    std::shared_ptr<platform::Timer> urlOpenTimer_, dnsAnalysisTimer_, downloadLimit_;
    std::shared_ptr<platform::HttpTask> pageRequest_;
    bool hasFinishTest_ = false, canPopout_ = false, hasChangeWifi_ = false, observing_ = false;
    std::shared_ptr<platform::Reachability> hostReach_;

    std::string questionTitle_;
    int questionId_ = 0;
    std::vector<std::string> choiceTitleArray_;
    // Starts as an empty array, so it can be treated as a list before a questionnaire has arrived,
    // whereas choiceId_ starts as a default Value.
    platform::Value choiceIdArray_ = platform::Value::array();
    platform::Value choiceId_;

    std::shared_ptr<platform::View> netTestingView_, netTestingDownView_, codeView_;
    std::shared_ptr<NetTestDashCircleProgressView> circleProgressView_;
    std::shared_ptr<platform::ImageView> rotateImage_;
    std::shared_ptr<platform::Label> nettestProgressNumLabel_;
    // The three step arrays share one index, so entry 1 of each belongs to the download step.
    std::shared_ptr<platform::ImageView> stepImages_[3];
    std::shared_ptr<platform::Label> stepTitles_[3], stepStatus_[3];
    std::shared_ptr<platform::ScrollView> mScrollView_;
    std::shared_ptr<platform::View> mTestResultView_, mQuestionnaireView_;
    std::shared_ptr<platform::Label> resultTitleLabel_, resultLabel_;
    std::shared_ptr<platform::ImageView> statusFaceView_;
    std::shared_ptr<RVRadioButtonGroup> radioBtnGroup_;
    std::shared_ptr<platform::Button> submitButton_;
};
