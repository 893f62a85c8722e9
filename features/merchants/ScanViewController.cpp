/*
 * Runs a camera session that looks for QR codes and decides what a reading does. The fixed views
 * and the line's timer are built once, in viewDidLoad; the session is built anew at each
 * appearance unless the camera is refused, and stopped at each disappearance. A reading goes to
 * the scanner delegate and closes the screen, or goes through openResult to a web page or an
 * alert. The session is stopped before either, so a path that leaves this screen in front has to
 * start it again.
 */
#include "features/merchants/ScanViewController.h"

#include <utility>

#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "features/merchants/MerchantLinks.h"
#include "features/merchants/MerchantText.h"
#include "features/merchants/MerchantWebPage.h"
#include "platform/device/camera/AVCaptureDevice.h"
#include "platform/device/camera/AVCaptureSession.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {

// Constructed during static initialisation for its side effect; nothing else uses the object.
const RegisterViewController<ScanViewController> registeredScanViewController(ScanViewController::kClassName);

using merchanttext::localized;

constexpr double kLineX = 50, kLineTop = 50, kLineWidth = 220;

std::shared_ptr<Label> hint(const Rect& frame, const std::string& key, const Color& colour) {
    auto label = std::make_shared<Label>(frame);
    label->setBackgroundColor(Color::clear());
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(colour);
    label->setFont(Font::systemFontOfSize(16));
    label->setText(localized(key));
    return label;
}

}  // namespace

ScanViewController::~ScanViewController() {
    // The timer repeats until it is invalidated, so it is ended along with the screen.
    if (timer_) timer_->invalidate();
    if (session_) session_->stopRunning();
}

bool ScanViewController::cameraRefused() {
    const auto status = AVCaptureDevice::authorizationStatusForMediaType(AVMediaTypeVideo);
    // Any other status, such as one not yet decided, counts as not refused, and the caller goes on
    // to set up the camera.
    if (status != AVAuthorizationStatusRestricted && status != AVAuthorizationStatusDenied) return false;
    auto alert = std::make_shared<AlertView>(localized("friendly_hint"), localized("business_camera_auth"),
                                             std::weak_ptr<AlertViewDelegate>(), localized("confirm"));
    alert->show();
    return true;
}

// ---- views ----

void ScanViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    const double W = width(), H = height();
    setTitleString(localized("scan_to_pay"));
    setLeftButtonHiden(false);
    view()->setBackgroundColor(UIColorExtend::getColor("6b5e55"));

    margin_ = 30;
    // At width 320 the square is 260 wide and ends at y 310, while the line spans x 50 to 270.
    scannerSize_ = float(W - 2 * margin_);
    auto frame = std::make_shared<ImageView>(Rect{margin_, 50, scannerSize_, scannerSize_});
    frame->layer()->setBorderWidth(3);
    frame->layer()->setBorderColor(Color::rgb(43, 175, 247).withAlpha(0.4));
    view()->addSubview(frame);

    upOrdown_ = false;
    num_ = 0;
    line_ = std::make_shared<ImageView>(Rect{kLineX, kLineTop, kLineWidth, 2});
    line_->setImage(Image::named("icon_scan_line.png"));
    // Its sweep runs 20 points past the frame, over the hints under it.
    LayoutCheck::allow(line_, LayoutCheck::MayCover, "the scan line sweeps over the frame and the hints below it");
    view()->addSubview(line_);
    // The weak capture keeps the timer from holding the screen alive. 140 steps of 20 ms make a
    // sweep of 2.8 seconds each way.
    timer_ = Timer::scheduled(std::chrono::milliseconds(kLineIntervalMs), true, [weak = weakSelf<ScanViewController>()](Timer&) {
                                  if (auto self = weak.lock()) self->animation1();
                              });

    const double bottom = frame->frame().maxY();
    view()->addSubview(hint(Rect{0, bottom - buttonMargin(), W, 30}, "scan_tips", Color::white()));
    view()->addSubview(hint(Rect{0, bottom, W, 30}, "scan_tips1", UIColorExtend::getColor("0abdde")));

    auto bar = std::make_shared<View>(Rect{0, H - 134, W, 70});
    bar->setBackgroundColor(UIColorExtend::getColor("513f33"));
    auto history = std::make_shared<Button>(Rect{(W - 80) / 2, 0, 80, bar->frame().height()});
    // buttonTouch acts on this tag alone, so a button without it would do nothing there.
    history->setTag(kBillHistoryTag);
    history->addTargetActionForControlEvents(weakSelf<ScanViewController>(), &ScanViewController::buttonTouch,
                                             ControlEventTouchUpInside);
    auto icon = std::make_shared<ImageView>(Rect{15, 5, 50, 37});
    icon->setImage(Image::named("icon_1_06"));
    history->addSubview(icon);
    auto caption = hint(Rect{0, 48, 80, 22}, "history_bill", Color::white());
    history->addSubview(caption);
    bar->addSubview(history);
    view()->addSubview(bar);
}

// num_ runs between 0 and 140, and upOrdown_ is true on the way up. The step that reaches 140
// turns the flag, so the next tick gives 139; at 2 points a step, y goes from 50 to 330 and back.
void ScanViewController::animation1() {
    if (!line_) return;
    if (!upOrdown_) {
        if (++num_ >= kLineSteps) upOrdown_ = true;
    } else {
        if (--num_ <= 0) upOrdown_ = false;
    }
    line_->setFrame(Rect{kLineX, kLineTop + 2.0 * num_, kLineWidth, 2});
}

// Only viewDidLoad creates the timer, so an invalidated one leaves the line still for good: call
// this where the screen is closing.
void ScanViewController::stopTimer() {
    if (timer_) timer_->invalidate();
}

// ---- camera ----

void ScanViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    // Asked at each appearance, after the base class has had its turn; a refusal shows the alert
    // and skips the camera setup.
    if (cameraRefused()) return;
    setupCamera();
}

void ScanViewController::viewWillDisappear(bool animated) {
    PelixBaseViewController::viewWillDisappear(animated);
    // Only the view is detached here; setupCamera makes a new one at the next appearance.
    if (previewView_) previewView_->removeFromSuperview();
    // A scanner no longer shown reads nothing (it is set up again when it
    // shows): popped by the phone's back, it would otherwise act on codes
    // meant for whatever screen is in front.
    if (session_) session_->stopRunning();
}

void ScanViewController::setupCamera() {
    // The members below are replaced one by one, so a session left from an earlier appearance is
    // stopped while it can still be reached.
    if (session_) session_->stopRunning();
    device_ = AVCaptureDevice::defaultDeviceWithMediaType(AVMediaTypeVideo);
    input_ = device_ ? AVCaptureDeviceInput::deviceInputWithDeviceError(device_) : nullptr;
    output_ = std::make_shared<AVCaptureMetadataOutput>();
    output_->setMetadataObjectsDelegateQueue(
        std::weak_ptr<AVCaptureMetadataOutputObjectsDelegate>(sharedAs<ScanViewController>()));
    session_ = AVCaptureSession::create();
    session_->setSessionPreset(AVCaptureSessionPresetHigh);
    if (input_ && session_->canAddInput(input_)) session_->addInput(input_);
    if (session_->canAddOutput(output_)) session_->addOutput(output_);
    // Without a camera input no code type is available: the session runs and reads nothing.
    for (const auto& type : output_->availableMetadataObjectTypes())
        if (type == AVMetadataObjectTypeQRCode) output_->setMetadataObjectTypes({AVMetadataObjectTypeQRCode});
    preview_ = AVCaptureVideoPreviewLayer::layerWithSession(session_);
    preview_->setVideoGravity("AVLayerVideoGravityResizeAspectFill");
    if (previewView_) previewView_->removeFromSuperview();
    previewView_ = std::make_shared<View>(Rect{0, 0, double(width()), double(height())});
    view()->insertSubviewAtIndex(previewView_, 0);
    // Started last, when input, output, delegate and preview are all in place.
    session_->startRunning();
}

// An empty list gives no text, which is still a reading: a delegate receives it as nullopt, and
// openResult shows it as an alert with an empty message.
void ScanViewController::captureOutputDidOutputMetadataObjectsFromConnection(
    AVCaptureMetadataOutput&, const std::vector<AVMetadataMachineReadableCodeObject>& objects) {
    std::optional<std::string> text;
    if (!objects.empty()) text = objects.front().stringValue;
    if (auto delegate = scannerDelegate()) {
        // Stopped before the delegate is called, so the session is not left reading while the
        // result is handled and the screen pops. handled_ plays no part in this mode.
        if (session_) session_->stopRunning();
        delegate->scannerResultWithString(text);
        stopTimer();
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        return;
    }
    // The code just opened (or refused) is still in front of the camera when
    // the user comes back to this screen: reading it again would send them
    // straight back, for ever. The camera goes on looking for the next code.
    if (handled_ && *handled_ == text) return;
    if (session_) session_->stopRunning();
    // A code without text is stored as a set outer optional holding nullopt. That differs from the
    // unset state before the first reading, which matches no code.
    handled_ = text;
    openResult(text);
}

void ScanViewController::openResult(const std::optional<std::string>& text) {
    // The web container shares the session with its page: only the operator's
    // own HTTPS pages open there; other codes are shown, not followed.
    if (!text || !MerchantLinks::mayOpenInWebContainer(*text)) {
        // Kept in a member so that the dismissal handler can tell this alert from others; until it
        // is dismissed the session stays stopped.
        refusedAlert_ = std::make_shared<AlertView>(localized("friendly_hint"), text.value_or(""),
                                                    std::weak_ptr<AlertViewDelegate>(sharedAs<ScanViewController>()),
                                                    localized("confirm"));
        refusedAlert_->show();
        return;
    }
    auto id = MerchantLinks::terminalId(UserContext::getInstance()->userTelNumber());
    if (!id) {
        Log::system().warn("scan: no terminal id, the scanned page is not opened");
        // No page covers the screen in this case, so no new appearance would restart the camera.
        // The same code stays held off by handled_.
        if (session_) session_->startRunning();
        return;
    }
    // The session is left stopped; coming back to this screen sets up a new one through
    // viewWillAppear.
    MerchantWebPage::push(*this, localized("scan_result_title"), MerchantLinks::appendTerminalId(*text, *id), "scan");
}

void ScanViewController::alertViewDidDismissWithButtonIndex(AlertView& alert, long) {
    if (&alert != refusedAlert_.get()) return;
    refusedAlert_.reset();
    // The alert may outlast the screen's time in front: without a window, scanning stays off until
    // the next appearance.
    if (session_ && isViewLoaded() && view()->window()) session_->startRunning();
}

// ---- buttons ----

void ScanViewController::buttonTouch(Control& sender) {
    if (sender.tag() != kBillHistoryTag) return;
    // The terminal id goes only to the mall, and is never logged.
    if (auto url = MerchantLinks::mallPageWithTerminalId(MerchantLinks::kBillsPage))
        MerchantWebPage::push(*this, localized("history_bill"), *url);
}

void ScanViewController::leftButtonTouch(Control& sender) {
    // Timer and camera are both ended before the base class handles the button.
    stopTimer();
    if (session_) session_->stopRunning();
    PelixBaseViewController::leftButtonTouch(sender);
}
