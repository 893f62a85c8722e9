#pragma once
// What is in front of the camera: a machine-readable code that tests show
// (showCode), or the text of the file named by the setting
// "device.camera_scan_file" (a QR code). Running sessions recognise it.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/camera/AVCaptureMetadataOutput.h"

namespace platform {

class SimulatedCamera {
public:
    static SimulatedCamera& shared();

    void showCode(const std::string& type, const std::string& text);
    void removeCode();
    // The code in view now: the one shown, else the scan file's text.
    std::optional<AVMetadataMachineReadableCodeObject> codeInView() const;

    // Sessions register while they run.
    void sessionStarted(const std::shared_ptr<AVCaptureSession>& session);
    void sessionStopped(const AVCaptureSession* session);

private:
    SimulatedCamera() = default;
    mutable std::mutex mutex_;
    std::optional<AVMetadataMachineReadableCodeObject> shown_;
    std::vector<std::weak_ptr<AVCaptureSession>> running_;
};

}  // namespace platform
