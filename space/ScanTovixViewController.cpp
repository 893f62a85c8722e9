/*
 * Runs a QR scanner screen: viewDidLoad draws the mask, frame and moving line, and viewWillAppear
 * starts the capture session unless camera access is refused. The session's metadata callback
 * takes the first report, stops everything, passes the text to scannerDelegate and pops the
 * screen. The timer drives animation1 every 20 ms, independently of the camera, so the line also
 * moves when no session was made. stop() ends both the timer and the session, and is reached from
 * the back button, the first report and the destructor.
 */
#include "space/ScanTovixViewController.h"

#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "platform/device/camera/AVCaptureDevice.h"
#include "platform/device/camera/AVCaptureSession.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ShapeLayer.h"
#include "space/ScannerTovixDelegate.h"
#include "space/SpaceViews.h"

using namespace platform;
using spaceui::localized;

namespace {
// Nothing refers to this object by name; constructing it during static initialisation is its whole
// use.
const RegisterViewController<ScanTovixViewController> registeredScanTovixViewController(
    ScanTovixViewController::kClassName);
}

// Covers ways of leaving that pass through neither the back button nor a scan; after either of
// those, stop() simply runs a second time.
ScanTovixViewController::~ScanTovixViewController() { stop(); }

void ScanTovixViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    userContext = UserContext::getInstance();
    setTitleString("扫码登陆");
    setLeftButtonHiden(false);
    view()->setBackgroundColor(UIColorExtend::getColor("6b5e55"));
    margin_ = 30;
    // The 60 is the 30 margin on both sides, so the two values have to change together. A width of
    // 320 gives a square of 260, from x 30 to 290 and y 50 to 310.
    scannerSize = float(width()) - 60;

    auto overlay = ShapeLayer::layer();
    BezierPath path = BezierPath::bezierPathWithRect(view()->frame());
    path.appendPath(BezierPath::bezierPathWithRect({margin_, 50, scannerSize, scannerSize}));
    overlay->path = path;
    // The path holds the whole view and the square inside it. Under the even-odd rule a point in
    // the square lies within two rectangles and stays clear, while one outside lies within one and
    // is darkened.
    overlay->evenOddFill = true;
    overlay->fillColor = UIColorExtend::getColorAlpha("000000", 0.7);
    view()->layer()->addSublayer(overlay);

    auto frame = std::make_shared<ImageView>(Rect{margin_, 50, scannerSize + 2, scannerSize + 2});
    frame->setImage(Image::named("扫一扫"));
    view()->addSubview(frame);
    line = std::make_shared<ImageView>(Rect{margin_ + 10, 60, frame->frame().width() - 20, 2});
    line->setImage(Image::named("icon_scan_line.png"));
    view()->addSubview(line);
    num = 0;
    upOrdown = false;
    auto weak = weakSelf<ScanTovixViewController>();
    // Scheduled after line exists, because animation1 uses it unchecked. The weak capture keeps
    // the repeating timer from holding the screen alive, which would keep the destructor from
    // running.
    timer = Timer::scheduled(std::chrono::milliseconds(20), true, [weak](Timer&) {
        if (auto self = weak.lock()) self->animation1();
    });
    auto caption = spaceui::label({0, frame->frame().maxY() + 15, double(width()), 40},
                                  "请扫描Tovix中“Nimbra相册”App的登陆二维码", 16, "ffffff", TextAlignment::Center);
    caption->setNumberOfLines(0);
    caption->setBackgroundColor(Color{0, 0, 0, 0});
    view()->addSubview(caption);
}

void ScanTovixViewController::animation1() {
    if (!upOrdown) {
        ++num;
        if (2 * num > line->frame().width()) upOrdown = true;
    } else {
        --num;
        if (num < 0) upOrdown = false;
    }
    auto f = line->frame();
    line->setFrame({f.x(), 60 + 2.0 * num, f.width(), f.height()});
}

void ScanTovixViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    auto status = AVCaptureDevice::authorizationStatusForMediaType(AVMediaTypeVideo);
    // Only a refusal stops here; an undetermined status goes on to the camera set-up.
    if (status == AVAuthorizationStatusRestricted || status == AVAuthorizationStatusDenied) {
        auto alert = std::make_shared<AlertView>(localized("friendly_hint"), localized("business_camera_auth"),
                                                 std::weak_ptr<AlertViewDelegate>(), localized("confirm"));
        alert->show();
        return;
    }
    setupCamera();
}

void ScanTovixViewController::setupCamera() {
    device = AVCaptureDevice::defaultDeviceWithMediaType(AVMediaTypeVideo);
    input = device ? AVCaptureDeviceInput::deviceInputWithDeviceError(device) : nullptr;
    output = std::make_shared<AVCaptureMetadataOutput>();
    output->setMetadataObjectsDelegateQueue(
        std::weak_ptr<AVCaptureMetadataOutputObjectsDelegate>(sharedAs<ScanTovixViewController>()));
    session = AVCaptureSession::create();
    session->setSessionPreset(AVCaptureSessionPresetHigh);
    if (input && session->canAddInput(input)) session->addInput(input);
    if (session->canAddOutput(output)) session->addOutput(output);
    // AVFoundation lists the types an output can read only once it is in a session with a suitable
    // input, and setting an unlisted type raises an exception. So input and output are added first
    // and QR is looked up in the list; without a camera no type is set.
    auto types = output->availableMetadataObjectTypes();
    if (std::find(types.begin(), types.end(), AVMetadataObjectTypeQRCode) != types.end())
        output->setMetadataObjectTypes({AVMetadataObjectTypeQRCode});
    preview = AVCaptureVideoPreviewLayer::layerWithSession(session);
    preview->setVideoGravity("AVLayerVideoGravityResizeAspectFill");
    session->startRunning();
}

void ScanTovixViewController::viewWillDisappear(bool animated) {
    PelixBaseViewController::viewWillDisappear(animated);
    preview.reset();
}

void ScanTovixViewController::stop() {
    if (timer) timer->invalidate();
    if (session) session->stopRunning();
}

void ScanTovixViewController::leftButtonTouch(Control&) {
    stop();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void ScanTovixViewController::captureOutputDidOutputMetadataObjectsFromConnection(
    AVCaptureMetadataOutput&, const std::vector<AVMetadataMachineReadableCodeObject>& objects) {
    // A session can report the same code many times; only the first report counts, and the flag is
    // not cleared again. An empty list also counts, and is delivered as nullopt.
    if (delivered_) return;
    delivered_ = true;
    std::optional<std::string> text;
    if (!objects.empty()) text = objects.front().stringValue;
    stop();
    // The delegate may let go of this screen during its call; this reference keeps the object
    // valid for the navigation call that follows.
    auto keep = sharedAs<ScanTovixViewController>();
    if (scannerDelegate) scannerDelegate->scannerTovixResultWithString(text);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
