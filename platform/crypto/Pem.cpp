#include "platform/crypto/Pem.h"

#include <algorithm>

#include "platform/crypto/Base64.h"

namespace platform {
namespace {

constexpr std::string_view kBegin = "-----BEGIN ";
constexpr std::string_view kEnd = "-----END ";
constexpr std::string_view kDashes = "-----";

}  // namespace

std::string Pem::encode(std::string_view label, ByteView der) {
    std::string out;
    out.append(kBegin).append(label).append(kDashes).append("\n");
    out.append(Base64::encode(der, Base64::LineLength::Every64, "\n"));
    if (!der.empty()) out.append("\n");
    out.append(kEnd).append(label).append(kDashes).append("\n");
    return out;
}

CryptoResult<std::vector<PemBlock>> Pem::decode(std::string_view text) {
    std::vector<PemBlock> blocks;
    std::size_t pos = 0;
    while ((pos = text.find(kBegin, pos)) != std::string_view::npos) {
        const std::size_t labelStart = pos + kBegin.size();
        const std::size_t labelEnd = text.find(kDashes, labelStart);
        const std::size_t lineEnd = text.find('\n', labelStart);
        if (labelEnd == std::string_view::npos || (lineEnd != std::string_view::npos && labelEnd > lineEnd))
            return cryptoError(CryptoErrorCode::BadEncoding, "malformed PEM BEGIN line");
        std::string label(text.substr(labelStart, labelEnd - labelStart));
        const std::string endLine = std::string(kEnd) + label + std::string(kDashes);
        const std::size_t bodyStart = labelEnd + kDashes.size();
        const std::size_t bodyEnd = text.find(endLine, bodyStart);
        if (bodyEnd == std::string_view::npos)
            return cryptoError(CryptoErrorCode::BadEncoding, "PEM block \"" + label + "\" has no END line");
        std::string_view body = text.substr(bodyStart, bodyEnd - bodyStart);
        if (body.find(':') != std::string_view::npos)
            return cryptoError(CryptoErrorCode::BadEncoding,
                               "PEM block \"" + label + "\" carries headers (encrypted keys are not supported)");
        auto der = Base64::decode(body);
        if (!der) return cryptoError(CryptoErrorCode::BadEncoding, "PEM block \"" + label + "\": " + der.error().message);
        blocks.push_back({std::move(label), std::move(der).value()});
        pos = bodyEnd + endLine.size();
    }
    if (blocks.empty()) return cryptoError(CryptoErrorCode::BadEncoding, "no PEM block found");
    return blocks;
}

CryptoResult<PemBlock> Pem::find(std::string_view text, std::initializer_list<std::string_view> labels) {
    auto blocks = decode(text);
    if (!blocks) return blocks.error();
    for (auto& block : blocks.value())
        if (std::find(labels.begin(), labels.end(), block.label) != labels.end()) return std::move(block);
    std::string wanted;
    for (auto label : labels) wanted += (wanted.empty() ? "\"" : ", \"") + std::string(label) + "\"";
    return cryptoError(CryptoErrorCode::BadEncoding, "no PEM block " + wanted + " found");
}

}  // namespace platform
