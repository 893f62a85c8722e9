#include "QuorinPlugIn/core/RuvexNSMutableURLRequestTool.h"

#include <cmath>

#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/core/QuorinHttpRequest.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"

using platform::Bytes;
using platform::Value;

namespace {

// A session value that is absent (empty here) leaves its key out.
void addIfSet(Value& policy, const char* key, const std::string& value) {
    if (!value.empty()) policy[key] = value;
}

}  // namespace

std::shared_ptr<QuorinHttpRequest> RuvexNSMutableURLRequestTool::upLoadPicWithSignatureWithPicData(
    const std::string& policy, const std::string& signature, const std::vector<std::shared_ptr<RuvexPicDataModel>>& pictures) {
    Bytes body = setupRequestDataWithPicDatasWithSignaturePolocy(pictures, signature, policy);
    auto request = std::make_shared<QuorinHttpRequest>(VeltoHttpRequest::serverOrigin() + "/upload/v0");
    request->setRequestMethod("POST");
    request->addRequestHeader("Content-Type", std::string("multipart/form-data; boundary=") + kBoundary);
    request->addRequestHeader("Content-Length", std::to_string(body.size()));
    request->setPostBody(std::move(body));
    request->setTimeOutSeconds(30);
    return request;
}

RuvexNSMutableURLRequestTool::UploadOutcome RuvexNSMutableURLRequestTool::uploadOutcomeWithStatusCodeData(
    int status, const Bytes& body) {
    const Value reply = body.empty() ? Value() : Value::parse(platform::toString(body), nullptr, false);
    const auto text = [&reply](const char* key) {
        return reply.is_object() && reply.contains(key) && reply[key].is_string() ? reply[key].get<std::string>()
                                                                                 : std::string();
    };
    const std::string code = text("msg_cd");
    const bool accepted = status == 200 && code.size() >= 5 && code.compare(code.size() - 5, 5, "00000") == 0;
    std::string message = text("msg_inf");
    if (!accepted && message.empty()) message = kUploadFailedText;
    return UploadOutcome{accepted, std::move(message)};
}

void RuvexNSMutableURLRequestTool::startUploadWithPolicyPicturesCompletion(
    const Value& policy, const std::vector<std::shared_ptr<RuvexPicDataModel>>& pictures,
    std::function<void(int, const Bytes&)> completion) {
    const std::string encoded = encodedPolicy(policy);
    auto request = upLoadPicWithSignatureWithPicData(encoded, policySignature(encoded), pictures);
    auto done = [completion = std::move(completion)](const std::shared_ptr<QuorinHttpRequest>& r) {
        PopLoadingDialog::requestEnded();
        PopLoadingDialog::dismiss();
        if (completion) completion(r->responseStatusCode(), r->responseData());
    };
    request->startAsynchronous(done, done);
}

Bytes RuvexNSMutableURLRequestTool::setupRequestDataWithPicDatasWithSignaturePolocy(
    const std::vector<std::shared_ptr<RuvexPicDataModel>>& pictures, const std::string& signature,
    const std::string& policy) {
    const std::string boundaryLine = std::string("--") + kBoundary;
    Bytes body;
    for (const auto& picture : pictures) {
        if (!picture) continue;
        const std::string head = picDataNSMutableURLRequestBodyWithPicDataWithSignatureStrenPolocyMpboundary(
            picture->picData, signature, picture->filename, policy, boundaryLine);
        body.insert(body.end(), head.begin(), head.end());
        body.insert(body.end(), picture->picData.begin(), picture->picData.end());
    }
    const std::string end = "\r\n" + boundaryLine + "--";
    body.insert(body.end(), end.begin(), end.end());
    return body;
}

std::string RuvexNSMutableURLRequestTool::picDataNSMutableURLRequestBodyWithPicDataWithSignatureStrenPolocyMpboundary(
    const Bytes&, const std::string& signature, const std::string& filename, const std::string& policy,
    const std::string& boundaryLine) {
    std::string head = "\r\n\r\n" + boundaryLine + "\r\n";
    head += "Content-Disposition: form-data; name=\"policy\"\r\n\r\n";
    head += policy + "\r\n";
    head += boundaryLine + "\r\n";
    head += "Content-Disposition: form-data; name=\"signature\"\r\n\r\n";
    head += signature + "\r\n";
    head += boundaryLine + "\r\n";
    head += "Content-Disposition: form-data; name=\"file\";filename=\"" + filename + "\"\r\n";
    head += "Content-Type:image/jpeg\r\n\r\n";
    return head;
}

std::string RuvexNSMutableURLRequestTool::encodeMd5(const std::string& text) {
    return platform::Digest::hex(platform::DigestAlgorithm::MD5, text);
}

std::string RuvexNSMutableURLRequestTool::getCureentTime() {
    return std::to_string(std::llround(platform::Date::now().timeIntervalSince1970()));
}

Bytes RuvexNSMutableURLRequestTool::processPictureSizeWithimage(const platform::Image& image) {
    return processPictureSizeWithEncoder([&image](float quality) { return image.jpegData(quality); });
}

Bytes RuvexNSMutableURLRequestTool::processPictureSizeWithEncoder(const std::function<Bytes(float)>& encode) {
    float quality = 0.1f;
    Bytes data = encode(quality);
    while (data.size() > 1013999) {
        quality /= 2;
        data = encode(quality);
        if (quality <= 0.005f) break;
    }
    return data;
}

Value RuvexNSMutableURLRequestTool::basePolicy(std::size_t pictureCount) {
    auto session = Session::Instance();
    Value policy = Value::object();
    policy["bucket"] = platform::Settings::shared().string("quorin.upload_bucket");
    policy["timestamp"] = getCureentTime();
    policy["callback-url"] = platform::Settings::shared().string("quorin.upload_callback_url");
    policy["notify-url-ext"] = "OCLIPUB2/CLI0015118.dow";
    policy["notify-url"] = "";
    addIfSet(policy, "ext-session_id", session->strSessionID);
    policy["ext-PLAT"] = "4";
    policy["ext-PIC_NUM"] = std::to_string(pictureCount);
    return policy;
}

Value RuvexNSMutableURLRequestTool::identityCardPolicy(std::size_t pictureCount, const std::string& idNo,
                                                      const std::string& name) {
    Value policy = basePolicy(pictureCount);
    const std::string flag = Session::Instance()->userUpdateFlage;
    if (!flag.empty()) {
        policy["ext-RST_AUTH_ID"] = flag;
        addIfSet(policy, "ext-ID_NO", idNo);
        addIfSet(policy, "ext-CUS_NM", name);
    }
    return policy;
}

Value RuvexNSMutableURLRequestTool::feedbackPolicy(std::size_t pictureCount, const std::string& text) {
    auto session = Session::Instance();
    auto& device = platform::Device::currentDevice();
    Value policy = basePolicy(pictureCount);
    policy["ext-QST_DESC"] = text;
    policy["ext-VALID_TYPE"] = "qstfeedback";
    policy["ext-MBL_NO"] = !session->strMobileNo.empty() ? session->strMobileNo : session->strNetMobileNo;
    addIfSet(policy, "ext-ORD_NO", session->strOrderNO);
    addIfSet(policy, "ext-VERSION", session->strVer);
    policy["ext-UA"] = device.machineName();
    policy["ext-MBL_OS"] = device.systemVersion();
    addIfSet(policy, "ext-DEVICE_ID", session->strUUID);
    return policy;
}

std::string RuvexNSMutableURLRequestTool::encodedPolicy(const Value& policy) {
    return platform::Base64::encode(platform::bytesOf(policy.dump(2)));
}

std::string RuvexNSMutableURLRequestTool::policySignature(const std::string& encodedPolicy) {
    return encodeMd5(encodedPolicy + "&" + platform::Settings::shared().string("quorin.upload_signing_key"));
}
