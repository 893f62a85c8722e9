#pragma once
// Recognises machine-readable codes in the camera picture and tells its
// delegate, on the delegate's queue, while its session runs.
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Dispatch.h"

namespace platform {

class AVCaptureSession;

inline constexpr const char* AVMetadataObjectTypeQRCode = "org.iso.QRCode";
inline constexpr const char* AVMetadataObjectTypeEAN13Code = "org.gs1.EAN-13";
inline constexpr const char* AVMetadataObjectTypeCode128Code = "org.iso.Code128";

struct AVMetadataMachineReadableCodeObject {
    std::string type;
    std::string stringValue;
};

class AVCaptureMetadataOutput;

class AVCaptureMetadataOutputObjectsDelegate {
public:
    virtual ~AVCaptureMetadataOutputObjectsDelegate() = default;
    virtual void captureOutputDidOutputMetadataObjectsFromConnection(
        AVCaptureMetadataOutput& output, const std::vector<AVMetadataMachineReadableCodeObject>& objects) = 0;
};

class AVCaptureMetadataOutput : public std::enable_shared_from_this<AVCaptureMetadataOutput> {
public:
    // `queue` null: the main queue.
    void setMetadataObjectsDelegateQueue(std::weak_ptr<AVCaptureMetadataOutputObjectsDelegate> delegate,
                                         DispatchQueue* queue = nullptr);
    // Empty until the output belongs to a session with a camera input.
    std::vector<std::string> availableMetadataObjectTypes() const;
    // Raises Exception "NSInvalidArgumentException" for a type that is not available.
    void setMetadataObjectTypes(const std::vector<std::string>& types);
    const std::vector<std::string>& metadataObjectTypes() const { return types_; }

    // From the session: a code is in the picture.
    void deliver(const AVMetadataMachineReadableCodeObject& code);

private:
    friend class AVCaptureSession;
    std::weak_ptr<AVCaptureMetadataOutputObjectsDelegate> delegate_;
    DispatchQueue* queue_ = nullptr;
    std::vector<std::string> types_;
    std::weak_ptr<AVCaptureSession> session_;
};

}  // namespace platform
