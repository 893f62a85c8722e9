/*
 * Builds a sign text from two digests and one signature. The job hashes its input stream;
 * signTextForContentDigest() hashes that digest together with the stored identity fields, signs
 * the result and puts the certificate identifier and digest code in front. The second step is
 * static, so a caller that already has the content digest can enter there. The job itself signs
 * with md5 and reports its failures as WriteFailed.
 */
#include "SekvoSDK/SignOperation.h"

#include "SekvoSDK/Base64.h"
#include "SekvoSDK/HashTool.h"
#include "SekvoSDK/LocalDataLogic.h"
#include "SekvoSDK/OpensslUtil.h"
#include "SekvoSDK/OpensslWapper.h"

std::string SignOperation::digestCode(const std::string& digestName) {
    if (digestName == "md5") return "00";
    if (digestName == "sha1") return "01";
    return "02";
}

namespace {
// Falls back to SHA-256 just as digestCode() and sign() do; the three must agree, or the code in
// the sign text would name another digest than the one used.
const char* digestFor(const std::string& digestName) {
    if (digestName == "md5") return "md5";
    if (digestName == "sha1") return "sha1";
    return "sha256";
}
}  // namespace

std::optional<std::string> SignOperation::signTextForContentDigest(const LocalDataModel& model,
                                                                   const std::string& contentDigest,
                                                                   const std::string& digestName) {
    if (!model.userPrivateKeyStr || model.userPrivateKeyStr->empty()) return std::nullopt;
    std::string identity;
    // Absent fields are left out along with their "#": appID "a" and userName "u" alone give
    // "a#u#" before the content digest.
    for (const auto* field : {&model.appID, &model.userName, &model.deviceIdentity, &model.simIdentity})
        if (*field) identity += **field + "#";
    identity += contentDigest;

    // The same prefix goes into the signed text and the output, so the signature covers the
    // identifier shown. With cerID "SC1" and md5 the output is "SC1#00#" followed by the
    // signature.
    std::string prefix = model.cerID ? *model.cerID + "#" : "";
    std::string toSign = prefix + sekvo::Base64::encode(sekvo::OpensslWapper::digest(platform::toBytes(identity),
                                                                                      digestFor(digestName)));
    auto signature = OpensslUtil::sharedOpensslUtil().signDataHashAlg(*model.userPrivateKeyStr, toSign, digestName);
    if (!signature) return std::nullopt;
    return prefix + digestCode(digestName) + "#" + *signature;
}

std::optional<std::string> SignOperation::sign(const std::string& digestName) {
    LocalDataModel model = LocalDataLogic::sharedLocalData().snapshot();
    std::string contentDigest;
    if (digestName == "md5")
        contentDigest = HashTool::md5WithInputStream(*inputStream_);
    else if (digestName == "sha1")
        contentDigest = HashTool::sha1WithInputStream(*inputStream_);
    else
        contentDigest = HashTool::sha256WithInputStream(*inputStream_);
    return signTextForContentDigest(model, contentDigest, digestName);
}

void SignOperation::operationDidStart() {
    std::lock_guard guard(lock());
    setResultCode(sekvo::code::Success);
    if (!hasStreamsElseComplete(sekvo::code::WriteFailed)) return;
    outputStream_->open();
    // The input is not opened here: the HashTool stream digests take an unopened stream and leave
    // it closed.
    auto text = sign("md5");
    if (inputStream_->streamError()) setError(inputStream_->streamError());
    // No signature, an unreadable input or a write that does not take the whole
    // text: the job fails rather than hand out a sign text that cannot be checked.
    if (!text || inputStream_->streamError() || !outputStream_->writeFully(*text))
        setResultCode(sekvo::code::WriteFailed);
    outputStream_->close();
    complete();
}
