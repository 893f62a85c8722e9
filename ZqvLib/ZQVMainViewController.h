#pragma once
// The pay-code screen: the user's code as a Code 128 bar code and a QR code,
// the number in groups beneath, refreshed every five seconds while the pay
// code is open; the month's no-password limit; a tap enlarges either code;
// a menu leads to bank cards, the monthly limit, help and closing the code.
// The last code and its amounts are kept in the keychain under the user.
#include <memory>
#include <optional>
#include <string>

#include "ZqvLib/ZendalBaseViewController.h"

class ZendalLoadingBar;
namespace platform {
class Button;
class Image;
class ImageView;
class Label;
class ScrollView;
class Timer;
class GestureRecognizer;
}  // namespace platform

class ZQVMainViewController : public ZendalBaseViewController {
public:
    static constexpr const char* kCacheService = "ZqvBarcode";
    static constexpr const char* kNoCode = "000000000000000000";

    ~ZQVMainViewController() override;
    const char* className() const override { return "ZQVMainViewController"; }

    const std::string& PASSWORDURL() const { return passwordUrl_; }
    void setPASSWORDURL(std::string url) { passwordUrl_ = std::move(url); }
    const std::string& CHARGEURL() const { return chargeUrl_; }
    void setCHARGEURL(std::string url) { chargeUrl_ = std::move(url); }
    const std::string& CARDMNGURL() const { return cardMngUrl_; }
    void setCARDMNGURL(std::string url) { cardMngUrl_ = std::move(url); }

    long long barpayState() const { return barpayState_; }
    const std::string& usrmlyamt() const { return usrmlyamt_; }
    const std::string& restamt() const { return restamt_; }
    const std::string& barcode() const { return barcode_; }
    const std::string& barcode_temp() const { return barcodeTemp_; }
    const std::shared_ptr<platform::Image>& ivBarImage() const { return ivBarImage_; }
    const std::shared_ptr<platform::Image>& qrCodeImage() const { return qrCodeImage_; }
    const std::shared_ptr<platform::ImageView>& imageViewOfBarcode() const { return imageViewOfBarcode_; }
    const std::shared_ptr<platform::ImageView>& imageViewOfQRcode() const { return imageViewOfQRcode_; }
    const std::shared_ptr<platform::Label>& labeOfBarcodeNumber() const { return labeOfBarcodeNumber_; }
    const std::shared_ptr<platform::Label>& labelOfRestamt() const { return labelOfRestamt_; }
    // Under the codes while their refresh fails: the codes on show are no longer new.
    const std::shared_ptr<platform::Label>& refreshFailureLabel() const { return refreshFailure_; }
    const std::shared_ptr<platform::Button>& menuButton() const { return menu_; }
    const std::shared_ptr<platform::View>& ivBarView() const { return ivBarView_; }
    const std::shared_ptr<platform::Label>& labelInIvBarView() const { return labelInIvBarView_; }
    const std::shared_ptr<platform::View>& QRCodeView() const { return qrCodeView_; }

    // The code with `blanks` blanks put in at `positions` of the growing text.
    static std::string grouped(const std::string& code, int blanks, std::initializer_list<std::size_t> positions);
    // The image redrawn: 1 a half turn, 2 a quarter turn counter-clockwise,
    // 3 a quarter turn clockwise (width and height swapped); else unchanged.
    static std::shared_ptr<platform::Image> imageRotation(const std::shared_ptr<platform::Image>& image, int orientation);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void refreshUIWithResultWithActionResponseWithErrorAtProgress(const std::string& name, int result,
                                                                  const std::shared_ptr<DavedActionResponse>& response,
                                                                  const std::exception_ptr& error, int progress) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

    void loopToRefreshBarcode();
    void displayBarpayInfoUsrmlyamtRestamt(const std::string& code, const std::string& usrmlyamt,
                                           const std::string& restamt);
    void openCfgDlg(platform::Control& control);
    void tapMenuItem(const std::string& title);
    void doChangeBarpayState();
    void clearBarcodeCache();
    void suspendTimer();
    void restarTimer();
    void goback(platform::Control&);

private:
    std::string cacheKey(const char* suffix) const;
    std::optional<std::string> cached(const char* suffix) const;
    void stateResult(const std::any& data);
    void refreshResult(const std::any& data);
    // Whether a refused refresh may be told now: the codes are on top and the
    // last refusal told is no longer up.
    bool mayTellRefusal() const;
    void closeResult(const std::any& data);
    void tapBarcode();
    void tapQRCode();
    void followChanges();
    void leave();

    std::string passwordUrl_, chargeUrl_, cardMngUrl_;
    long long barpayState_ = 0;
    std::string sysmlyamt_, usrmlyamt_, restamt_, outdt_;
    std::string barcode_ = kNoCode, barcodeTemp_;
    std::shared_ptr<platform::Image> ivBarImage_, qrCodeImage_;
    std::shared_ptr<platform::Timer> timer_;
    std::shared_ptr<ZendalLoadingBar> loading_;
    std::weak_ptr<platform::AlertView> refusal_;
    std::optional<double> brightnessFound_;

    std::shared_ptr<platform::Label> labelOfTopTip_, labeOfBarcodeNumber_, labelOfRestamt_, labeOfOuttime_, refreshFailure_;
    std::shared_ptr<platform::ImageView> imageViewOfBarcode_, imageViewOfQRcode_;
    std::shared_ptr<platform::ScrollView> scrollview_;
    std::shared_ptr<platform::Button> back_, menu_;
    std::shared_ptr<platform::View> ivBarView_, qrCodeView_;
    std::shared_ptr<platform::Label> labelInIvBarView_;
    std::shared_ptr<platform::ImageView> IVInIvBarView_, IVInQRCodeView_;
};
