// The two feedback forms (the upload slot for an attachment and the feedback
// itself) and their replies, whose result is the first "code" element.
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Model/FeedbackFileUploadParam.h"
#include "DUZeruvuvoz/Model/FeedbackParam.h"
#include "DUZeruvuvoz/Utils/NDReplyReader.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpFormDataEntity.h"

namespace {

using C = NDXmlCodec;
using Node = std::shared_ptr<FXXmlNode>;
namespace fbf = ndreply::feedback;

// Fields in the order given; an absent value goes as an empty one.
std::shared_ptr<NDHttpRequest> formRequest(const C::Text& url,
                                           std::initializer_list<std::pair<const char*, std::string>> fields) {
    auto form = FXHttpFormDataEntity::entity();
    for (const auto& field : fields) form->addPostValueForKey(FXId(field.second), field.first);
    auto request = std::make_shared<NDHttpRequest>();
    request->strUrl = url;
    request->formData = form;
    return request;
}

std::string value(const C::Text& text) { return text.value_or(""); }

// The root, or nothing for a reply that is not XML.
Node rootOf(const C::Text& reply) { return C::parse(reply, nullptr); }

}  // namespace

std::shared_ptr<NDHttpRequest> NDUtils::createFeedbackFileUploadXmlRequest(
    const std::shared_ptr<FeedbackFileUploadInput>& input) {
    return formRequest(input->feedbackFileUploadURL, {{"Product", value(input->product)},
                                                      {"TokenType", value(input->tokenType)},
                                                      {"Token", value(input->token)},
                                                      {"FileName", value(input->fileName)},
                                                      {"FileSize", std::to_string(input->fileSize)},
                                                      {"UploadType", value(input->uploadType)}});
}

std::shared_ptr<NDHttpRequest> NDUtils::createFeedbackXmlRequest(const std::shared_ptr<FeedbackInput>& input) {
    return formRequest(input->feedbackURL, {{"Product", value(input->product)},
                                            {"clientType", value(input->clientType)},
                                            {"clientVersion", value(input->clientVersion)},
                                            {"Device", value(input->device)},
                                            {"Os", value(input->os)},
                                            {"Browser", value(input->browser)},
                                            {"Title", value(input->title)},
                                            {"Content", value(input->content)},
                                            {"fileId", value(input->fileId)},
                                            {"tokenType", value(input->tokenType)},
                                            {"token", value(input->token)}});
}

std::int32_t NDUtils::parseFeedbackFileUploadXmlOutput(Reply reply, Output output) {
    auto root = rootOf(reply);
    if (!root) return -1;
    auto out = std::make_shared<FeedbackFileUploadOutput>();
    auto code = ndreply::first(root, fbf::code);
    out->code = C::int64Of(code.value_or(""));
    auto result = static_cast<std::int32_t>(code ? C::int32Of(*code) : 0);
    out->msg = ndreply::first(root, fbf::msg);
    out->result = std::make_shared<Result>();
    if (auto slot = ndreply::first(root, fbf::result)) {
        out->result->url = ndreply::first(slot, fbf::url);
        out->result->fileId = ndreply::first(slot, fbf::fileId);
        out->result->taskId = ndreply::first(slot, fbf::taskId);
    }
    if (output) {
        output->setObjectForKey(std::to_string(result), kNDReplyResultCode);
        output->setObjectForKey(FXWrap(out), ND_COMPONET_KEY_RESPONSE_INFO);
    }
    return result;
}

std::int32_t NDUtils::parseFeedbackXmlOutput(Reply reply, Output output) {
    auto root = rootOf(reply);
    if (!root) return -1;
    auto out = std::make_shared<FeedbackOutput>();
    out->code = ndreply::first(root, fbf::code);
    auto result = static_cast<std::int32_t>(out->code ? C::int32Of(*out->code) : 0);
    out->msg = ndreply::first(root, fbf::msg);
    if (output) {
        output->setObjectForKey(std::to_string(result), kNDReplyResultCode);
        output->setObjectForKey(FXWrap(out), ND_COMPONET_KEY_RESPONSE_INFO);
    }
    return result;
}
