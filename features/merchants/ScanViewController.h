#pragma once
// Scan to pay: the camera screen that reads one QR code. With a scanner
// delegate the text goes to it and the screen closes; without one the text,
// when it is a page the web container may open, opens there with the user's
// terminal id. The bottom button opens the user's bill history in the mall.
#include <memory>
#include <optional>
#include <string>

#include "shell/PelixBaseViewController.h"
#include "shell/ScannerDelegate.h"
#include "platform/device/camera/AVCaptureMetadataOutput.h"
#include "platform/ui/AlertView.h"

namespace platform {
class AVCaptureDevice;
class AVCaptureDeviceInput;
class AVCaptureSession;
class AVCaptureVideoPreviewLayer;
class ImageView;
class Timer;
}  // namespace platform

class ScanViewController : public PelixBaseViewController,
                           public platform::AVCaptureMetadataOutputObjectsDelegate,
                           public platform::AlertViewDelegate,
                           public ScannerScreen {
public:
    static constexpr const char* kClassName = "ScanViewController";
    static constexpr long kBillHistoryTag = 1;
    // The scan line's steps each way, and its timer's interval.
    static constexpr int kLineSteps = 140;
    static constexpr int kLineIntervalMs = 20;

    ~ScanViewController() override;
    const char* className() const override { return kClassName; }

    // True, after showing the "friendly_hint" alert, when the user has refused
    // the camera (restricted or denied): the scan screen has nothing to show.
    static bool cameraRefused();

    void setScannerDelegate(std::weak_ptr<ScannerDelegate> d) override { scannerDelegate_ = std::move(d); }
    std::shared_ptr<ScannerDelegate> scannerDelegate() const { return scannerDelegate_.lock(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void leftButtonTouch(platform::Control& sender) override;

    void setupCamera();
    void animation1();
    void buttonTouch(platform::Control& sender);
    void captureOutputDidOutputMetadataObjectsFromConnection(
        platform::AVCaptureMetadataOutput& output,
        const std::vector<platform::AVMetadataMachineReadableCodeObject>& objects) override;
    void alertViewDidDismissWithButtonIndex(platform::AlertView& alert, long index) override;

    // ---- state, for the screen's readers ----
    int num() const { return num_; }
    bool upOrdown() const { return upOrdown_; }
    float scannerSize() const { return scannerSize_; }
    const std::shared_ptr<platform::AVCaptureSession>& session() const { return session_; }
    const std::shared_ptr<platform::AVCaptureVideoPreviewLayer>& preview() const { return preview_; }
    const std::shared_ptr<platform::View>& previewView() const { return previewView_; }
    const std::shared_ptr<platform::ImageView>& line() const { return line_; }
    const std::shared_ptr<platform::Timer>& timer() const { return timer_; }

private:
    void stopTimer();
    void openResult(const std::optional<std::string>& text);

    std::weak_ptr<ScannerDelegate> scannerDelegate_;
    int num_ = 0;
    bool upOrdown_ = false;
    float margin_ = 30, scannerSize_ = 0;
    std::shared_ptr<platform::Timer> timer_;
    std::shared_ptr<platform::AVCaptureDevice> device_;
    std::shared_ptr<platform::AVCaptureDeviceInput> input_;
    std::shared_ptr<platform::AVCaptureMetadataOutput> output_;
    std::shared_ptr<platform::AVCaptureSession> session_;
    std::shared_ptr<platform::AVCaptureVideoPreviewLayer> preview_;
    // Hosts the preview under every other view while the screen shows.
    std::shared_ptr<platform::View> previewView_;
    std::shared_ptr<platform::ImageView> line_;
    // The text of the last code this screen opened or refused (a code without
    // text counts too); the same code is not taken again.
    std::optional<std::optional<std::string>> handled_;
    // The refused-text alert: scanning resumes when it goes.
    std::shared_ptr<platform::AlertView> refusedAlert_;
};
