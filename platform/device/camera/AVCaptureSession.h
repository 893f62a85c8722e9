#pragma once
// A capture session joining the camera input to the outputs. While it runs,
// the code shown to the camera (SimulatedCamera) reaches its metadata outputs.
#include <memory>
#include <string>
#include <vector>

#include "platform/device/camera/AVCaptureDevice.h"
#include "platform/device/camera/AVCaptureMetadataOutput.h"

namespace platform {

inline constexpr const char* AVCaptureSessionPresetHigh = "AVCaptureSessionPresetHigh";

class AVCaptureSession : public std::enable_shared_from_this<AVCaptureSession> {
public:
    static std::shared_ptr<AVCaptureSession> create();
    ~AVCaptureSession();

    const std::string& sessionPreset() const { return preset_; }
    void setSessionPreset(std::string preset) { preset_ = std::move(preset); }
    bool canAddInput(const std::shared_ptr<AVCaptureDeviceInput>& input) const;
    void addInput(const std::shared_ptr<AVCaptureDeviceInput>& input);
    bool canAddOutput(const std::shared_ptr<AVCaptureMetadataOutput>& output) const;
    void addOutput(const std::shared_ptr<AVCaptureMetadataOutput>& output);
    const std::vector<std::shared_ptr<AVCaptureDeviceInput>>& inputs() const { return inputs_; }
    const std::vector<std::shared_ptr<AVCaptureMetadataOutput>>& outputs() const { return outputs_; }

    void startRunning();
    void stopRunning();
    bool isRunning() const { return running_; }

    // From the camera: a code came into view.
    void codeInView(const AVMetadataMachineReadableCodeObject& code);

private:
    AVCaptureSession() = default;
    std::string preset_ = AVCaptureSessionPresetHigh;
    std::vector<std::shared_ptr<AVCaptureDeviceInput>> inputs_;
    std::vector<std::shared_ptr<AVCaptureMetadataOutput>> outputs_;
    bool running_ = false;
};

// What the camera shows a session's preview: the seam a view of platform/ui hosts.
class AVCaptureVideoPreviewLayer {
public:
    static std::shared_ptr<AVCaptureVideoPreviewLayer> layerWithSession(std::shared_ptr<AVCaptureSession> session) {
        auto layer = std::make_shared<AVCaptureVideoPreviewLayer>();
        layer->session_ = std::move(session);
        return layer;
    }
    const std::shared_ptr<AVCaptureSession>& session() const { return session_; }
    const std::string& videoGravity() const { return gravity_; }
    void setVideoGravity(std::string g) { gravity_ = std::move(g); }

private:
    std::shared_ptr<AVCaptureSession> session_;
    std::string gravity_ = "AVLayerVideoGravityResizeAspect";
};

}  // namespace platform
