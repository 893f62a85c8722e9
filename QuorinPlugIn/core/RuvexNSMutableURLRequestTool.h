#pragma once
// The photo upload of the payment plug-in: a multipart/form-data POST to
// "/upload/v0" on the plug-in server in which every picture travels with a
// policy (Base64 of pretty-printed JSON) and its signature (MD5 of the
// policy, "&" and the upload signing key). Stateless; any thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QuorinPlugIn/core/RuvexPicDataModel.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

namespace platform {
class Image;
}
class QuorinHttpRequest;

class RuvexNSMutableURLRequestTool {
public:
    static constexpr const char* kBoundary = "AaB03x";
    static constexpr const char* kUploadFailedTitle = "上传失败";
    static constexpr const char* kUploadFailedText = "系统出错啦，请稍候重试";

    // What the service answered: accepted (status 200, a JSON object whose
    // "msg_cd" ends in "00000") with its "msg_inf", or refused with the text
    // to show under kUploadFailedTitle: the service's "msg_inf" when it gave
    // one, else kUploadFailedText.
    struct UploadOutcome {
        bool accepted = false;
        std::string message;
    };
    static UploadOutcome uploadOutcomeWithStatusCodeData(int status, const platform::Bytes& body);
    // Encodes and signs the policy, posts the pictures and hands the status
    // (0 without a response) and body to the completion on the main queue.
    // The loading window the caller showed for it (PopLoadingDialog) goes
    // first, also when the completion has nothing left to do.
    static void startUploadWithPolicyPicturesCompletion(
        const platform::Value& policy, const std::vector<std::shared_ptr<RuvexPicDataModel>>& pictures,
        std::function<void(int status, const platform::Bytes& body)> completion);

    // The ready request (not sent): method, address, headers, body, 30 s.
    static std::shared_ptr<QuorinHttpRequest> upLoadPicWithSignatureWithPicData(
        const std::string& policy, const std::string& signature,
        const std::vector<std::shared_ptr<RuvexPicDataModel>>& pictures);
    // Each picture's head text and bytes, then "\r\n--AaB03x--".
    static platform::Bytes setupRequestDataWithPicDatasWithSignaturePolocy(
        const std::vector<std::shared_ptr<RuvexPicDataModel>>& pictures, const std::string& signature,
        const std::string& policy);
    // The head text of one picture (its bytes are not part of it).
    static std::string picDataNSMutableURLRequestBodyWithPicDataWithSignatureStrenPolocyMpboundary(
        const platform::Bytes& picData, const std::string& signature, const std::string& filename,
        const std::string& policy, const std::string& boundaryLine);
    static std::string encodeMd5(const std::string& text);
    // Seconds since 1970 as a whole number.
    static std::string getCureentTime();
    // JPEG at quality 0.1, halved while 1,014,000 bytes or more, stopping
    // after the first encoding at a quality of 0.005 or less.
    static platform::Bytes processPictureSizeWithimage(const platform::Image& image);
    static platform::Bytes processPictureSizeWithEncoder(const std::function<platform::Bytes(float quality)>& encode);

    // The policies the uploading screens send, and their wire form.
    // Keys present in every policy, with the number of pictures.
    static platform::Value basePolicy(std::size_t pictureCount);
    static platform::Value identityCardPolicy(std::size_t pictureCount, const std::string& idNo, const std::string& name);
    static platform::Value feedbackPolicy(std::size_t pictureCount, const std::string& text);
    static std::string encodedPolicy(const platform::Value& policy);
    // The signature of an encoded policy under "quorin.upload_signing_key".
    static std::string policySignature(const std::string& encodedPolicy);
};
