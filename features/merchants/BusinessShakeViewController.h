#pragma once
// Merchant shake, opened with {"cityCode"} as its exchange JSON. A shake (of
// the phone or the button on the radar) plays the radar animation while
// "4.15.1" looks for deals around the stored position; the shops found pop in
// as markers with their card, a prize opens the prize dialog and its share
// sheet, and the list button shows the shops found. "4.16.1" fills the notice
// ticker once. Card, prize dialog and sheet live in their own source files.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/merchants/BusinessShakeListViewController.h"
#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "platform/device/messaging/MFMessageComposeViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"

class EMAsyncImageView;
class EShakeScrollView;
namespace platform {
class ImageView;
class Label;
}  // namespace platform

class BusinessShakeViewController : public PelixBaseViewController,
                                    public PostCallBackDelegate,
                                    public platform::AnimationDelegate,
                                    public platform::GestureRecognizerDelegate,
                                    public platform::MFMessageComposeViewControllerDelegate {
public:
    static constexpr const char* kClassName = "BusinessShakeViewController";
    static constexpr const char* kShakeType = "getMerchantShakeWhitUserProperty";
    static constexpr const char* kShakeName = "4.15.1";
    static constexpr const char* kNoticeType = "4.16.1";
    static constexpr const char* kTitle = "商圈摇一摇";
    static constexpr const char* kShareContent = "爱上摇一摇，话费、流量、神秘礼包拿到手软";
    static constexpr const char* kShareTitleFormat = "我在Pelix摇到";
    // Button tags; markers are 20 + their index, and only the first eleven open the card.
    enum : long { kMyPrizesTag = 1, kListTag = 2, kShakeTag = 3, kViewPrizeTag = 4, kShowOffTag = 5,
                  kFirstMarkerTag = 20, kLastCardMarkerTag = 30 };
    // The radar animation: 34 frames of 0.05 s.
    static constexpr int kRadarFrames = 34;
    static constexpr double kRadarFrameSeconds = 0.05;
    static constexpr const char* kRadarAnimationKey = "radar";

    // Where a shake stands. Ready is the only state that accepts a shake.
    enum class ShakeState { Ready, Searching, WaitingForReply, WaitingForAnimation, Showing };

    using Prize = GetMerchantShakeWhitUserProperty::Reply::PrizeList;

    // A marker on the radar: its icon, its name tag and the tag's label, and the shop.
    struct Marker {
        std::shared_ptr<platform::Button> button, image;
        std::shared_ptr<platform::Label> label;
        ShakeShop buttonDic;
        std::string isPrize = "0";
    };

    BusinessShakeViewController();
    ~BusinessShakeViewController() override;
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- shaking ----
    void buttonTouch(platform::Control& sender);
    void motionBeganWithEvent(platform::EventSubtype motion, const platform::Event& event) override;
    void motionEndedWithEvent(platform::EventSubtype, const platform::Event&) override {}
    void motionCancelledWithEvent(platform::EventSubtype, const platform::Event&) override {}
    void rightButtonTouch(platform::Control& sender) override;
    void backgroundTap() override;
    void shakeAnimations();
    void stopRadioAnimation();
    void animationDidStopFinished(platform::Animation& animation, bool finished) override;
    // A marker's top-left corner on the radar for slot `index`.
    int getOrignX(std::size_t index);
    int getOrignY(std::size_t index);
    // The 32-bit random numbers of the marker offsets (tests seed them).
    void setRandomSource(std::function<std::uint32_t()> source) { random_ = std::move(source); }

    // ---- requests ----
    void getMerchantShakeWhitUserProperty();
    void getMerchantShakeLeftPrizeNum();
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }

    // ---- merchant card and prize dialog ----
    void showMerchantCard(std::size_t index);
    void detailBottomTouch();
    void showPrize(const Prize& prize);
    void closeLibaoView();
    void closeLibaoTouch(platform::Control&) { closeLibaoView(); }

    // ---- sharing ----
    void showSharePopView();
    void onShareButtonTouched(platform::Control& sender);
    void closeSharePopView();
    void closeShareTouch(platform::Control&) { closeSharePopView(); }
    void shareToOtherAndUrlAndTitleAndContentAndImgUrl(const std::string& channel, const std::string& url,
                                                       const std::string& title, const std::string& content,
                                                       const std::string& imageUrl);
    void messageComposeViewControllerDidFinishWithResult(platform::MFMessageComposeViewController& composer,
                                                         platform::MessageComposeResult result) override;
    // The sharing client's code of a channel name; 0 for an unknown one.
    static int platformCodeFor(const std::string& channel);

    bool gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer& g, const platform::Touch& touch) override;

    // ---- state, for the screen's readers ----
    ShakeState state() const { return state_; }
    bool canShake() const { return state_ == ShakeState::Ready; }
    // The radar animation of the current shake has run to its end.
    bool hasStopShakeAnimation() const {
        return state_ != ShakeState::Searching && state_ != ShakeState::WaitingForAnimation;
    }
    const std::string& cityCode() const { return cityCode_; }
    // Shared with the result list.
    const std::shared_ptr<ShakeShops>& productArray() const { return productArray_; }
    const std::vector<Prize>& prizeList() const { return prizeList_; }
    const std::vector<Marker>& huxiButtonArray() const { return huxiButtonArray_; }
    const std::string& showSound() const { return showSound_; }
    const std::shared_ptr<EShakeScrollView>& louderScroll() const { return louderScroll_; }
    const std::string& shareURL() const { return shareURL_; }
    const std::string& shareImageURL() const { return shareImageURL_; }
    const std::string& shareContent() const { return shareContent_; }
    const std::string& shareTitle() const { return shareTitle_; }
    const std::optional<std::string>& shareMobile() const { return shareMobile_; }
    std::size_t detailBottomClickTag() const { return detailBottomClickTag_; }
    platform::Point detailBottomViewCenter() const { return detailBottomViewCenter_; }
    const std::shared_ptr<platform::View>& firstView() const { return firstView_; }
    const std::shared_ptr<platform::ImageView>& louderView() const { return louderView_; }
    const std::shared_ptr<platform::ImageView>& shakeImage() const { return shakeImage_; }
    const std::shared_ptr<platform::Button>& shakeButton() const { return shakeButton_; }
    const std::shared_ptr<platform::View>& detailBottomView() const { return detailBottomView_; }
    const std::shared_ptr<platform::View>& libaoBacView() const { return libaoBacView_; }
    const std::shared_ptr<platform::View>& circleBacView() const { return circleBacView_; }
    const std::shared_ptr<platform::View>& shareBgView() const { return shareBgView_; }
    const std::shared_ptr<platform::View>& sharePopView() const { return sharePopView_; }
    const std::shared_ptr<platform::ImageView>& soundImageview() const { return soundImageview_; }

    // The card's and the dialog's parts, for the screen's readers.
    const std::shared_ptr<EMAsyncImageView>& detailBottomImage() const { return detailBottomImage_; }
    const std::shared_ptr<platform::Label>& detailBottomTitleLabel() const { return detailBottomTitleLabel_; }
    const std::shared_ptr<platform::Label>& detailBottomDescriLabel() const { return detailBottomDescriLabel_; }
    const std::shared_ptr<platform::Label>& detailBottomDistanceLabel() const { return detailBottomDistanceLabel_; }
    const std::shared_ptr<platform::View>& detailBottomDistanceImage() const { return detailBottomDistanceImage_; }
    const std::shared_ptr<platform::Label>& detailBottomHuiLabel() const { return detailBottomHuiLabel_; }
    const std::shared_ptr<platform::Label>& detailBottomGuaLabel() const { return detailBottomGuaLabel_; }
    const std::shared_ptr<platform::ImageView>& detailBottomHuiImage() const { return detailBottomHuiImage_; }
    const std::shared_ptr<platform::ImageView>& detailBottomGuaImage() const { return detailBottomGuaImage_; }
    const std::shared_ptr<platform::Label>& detailBottomGoinShopButton() const { return detailBottomGoinShopButton_; }
    const std::shared_ptr<platform::Label>& libaoNameLabel() const { return libaoNameLabel_; }
    const std::shared_ptr<platform::Label>& libaoTimeLabel() const { return libaoTimeLabel_; }
    const std::shared_ptr<platform::ImageView>& ballonImage() const { return ballonImage_; }

private:
    void initViews();
    void initDetailBottomView();
    void initLibaoView();
    void startShake();
    void clearMarkers();
    void placeMarker(std::size_t index, const ShakeShop& shop);
    void animationEnded();
    void setState(ShakeState s) { state_ = s; }
    // r(f, S): a random whole number below ⌊f × S / 2⌋.
    int randomBelowHalf(double fraction, double size);
    static constexpr std::size_t kMarkerPlaces = 13;
    static std::size_t markerPlace(std::size_t index);
    void hideMerchantCard();
    void soundAnimations();
    void pushAwardRecord(const std::string& address);
    void pushResultList();

    // ---- shake ----
    std::string cityCode_;
    std::shared_ptr<ShakeShops> productArray_;
    std::vector<Prize> prizeList_;
    std::vector<Marker> huxiButtonArray_;
    ShakeState state_ = ShakeState::Ready;
    // This shake's radar animation, and whether something stopped it before its end.
    std::shared_ptr<platform::Animation> radarAnimation_;
    bool radarStoppedEarly_ = false;
    std::function<std::uint32_t()> random_;
    std::string showSound_;
    std::shared_ptr<EShakeScrollView> louderScroll_;

    // ---- sharing ----
    std::string shareURL_, shareImageURL_, shareContent_, shareTitle_;
    std::optional<std::string> shareMobile_;
    std::shared_ptr<platform::View> shareBgView_, sharePopView_;
    std::shared_ptr<platform::MFMessageComposeViewController> composer_;

    // ---- views ----
    std::shared_ptr<platform::View> firstView_;
    std::shared_ptr<platform::ImageView> louderView_, shakeImage_, soundImageview_;
    std::shared_ptr<platform::Button> shakeButton_;

    // ---- merchant card ----
    std::size_t detailBottomClickTag_ = 0;
    platform::Point detailBottomViewCenter_;
    std::shared_ptr<platform::View> detailBottomView_, detailBottomDistanceImage_;
    std::shared_ptr<EMAsyncImageView> detailBottomImage_;
    std::shared_ptr<platform::Label> detailBottomTitleLabel_, detailBottomDescriLabel_, detailBottomDistanceLabel_,
        detailBottomHuiLabel_, detailBottomGuaLabel_, detailBottomGoinShopButton_;
    std::shared_ptr<platform::ImageView> detailBottomLocationImage_, detailBottomHuiImage_, detailBottomGuaImage_;

    // ---- prize dialog ----
    std::shared_ptr<platform::View> libaoBacView_, circleBacView_;
    std::shared_ptr<platform::ImageView> cloudImage1_, ballonImage_, cloudLeftImage_, cloudRightImage_;
    std::shared_ptr<platform::Label> libaoNameLabel_, libaoTimeLabel_, libaoTipsLabel_;

};
