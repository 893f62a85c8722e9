#pragma once
// Signs an input stream with the enrolled user's private key and writes the
// sign text: [cerID "#"] code "#" signature, where the signed text is
// [cerID "#"] digest(identity fields each followed by "#", content digest).
#include <memory>
#include <optional>
#include <string>

#include "SekvoSDK/LocalDataModel.h"
#include "SekvoSDK/SekvoStreamOperation.h"

class SignOperation : public SekvoStreamOperation {
public:
    void operationDidStart() override;
    // The sign text over the whole input stream; nothing when no signature can
    // be made (no private key stored, or the signing failed).
    std::optional<std::string> sign(const std::string& digestName);

    // The sign text for a content digest (Base64) already computed, as the
    // sign-and-encrypt job needs it.
    static std::optional<std::string> signTextForContentDigest(const LocalDataModel& model,
                                                               const std::string& contentDigest,
                                                               const std::string& digestName);
    // "00" md5, "01" sha1, "02" anything else (SHA-256).
    static std::string digestCode(const std::string& digestName);
};
