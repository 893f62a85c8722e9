/*
 * Reads loosely typed reply values and formats small texts for the life screens. A reply counts
 * only with code "1" and a head that reports success; succeeded answers that silently, while
 * succeededOrTold also alerts the user. The field helpers take their key from the schema's
 * descriptor, so a null descriptor yields false or nothing instead of a lookup.
 */
#include "features/life-home/bills/LifeText.h"

#include <cstdio>

#include <google/protobuf/descriptor.h>

#include "app/MyAlertManager.h"
#include "app/PXModelObject.h"
#include "app/UserContext.h"
#include "messages/reply/PortReply.h"
#include "platform/foundation/Bundle.h"

namespace lifetext {


// "%@" is looked for first and "%s" only when there is none, so one placeholder at most is filled.
// The argument is not scanned again: a "%s" inside it stays as it is.
std::string format(const std::string& format, const std::string& argument) {
    std::string out = format;
    auto at = out.find("%@");
    if (at == std::string::npos) at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, argument);
    return out;
}

std::optional<std::string> text(const platform::Value& object, const std::string& key) {
    return PXModelObject::textFromItem(object, key);
}

std::string textOrEmpty(const platform::Value& object, const std::string& key) { return text(object, key).value_or(""); }

bool present(const platform::Value& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && UserContext::isNormalString(&*it);
}

bool succeeded(const platform::Value* reply, const std::string& code) {
    if (code != "1" || !reply || !reply->is_object()) return false;
    return messages::readReplyHead(messages::replyContent(reply)).resultCode() == messages::kReplySucceeded;
}

bool succeededOrTold(const platform::Value* reply, const std::string& code, std::string (*refusal)(const ReplyHead& head)) {
    if (code != "1" || !reply) {
        MyAlertManager::showAlertMessage(localized("network_fail"));
        return false;
    }
    const ReplyHead head = messages::readReplyHead(messages::replyContent(reply));
    if (head.resultCode() != messages::kReplySucceeded) {
        MyAlertManager::showAlertMessage(refusal ? refusal(head) : head.resultMsg());
        return false;
    }
    return true;
}

bool names(const platform::Value* reply, const google::protobuf::FieldDescriptor* field) {
    return field && messages::replyContent(reply).contains(field->name());
}

// A field that is left out is not odd; only one that is there with another kind of value is.
bool oddList(const platform::Value* reply, const google::protobuf::FieldDescriptor* field) {
    if (!field) return false;
    const platform::Value& content = messages::replyContent(reply);
    const auto it = content.find(field->name());
    return it != content.end() && !it->is_array();
}

const platform::Value* listIn(const platform::Value& content, const google::protobuf::FieldDescriptor* field) {
    if (!field || !content.is_object()) return nullptr;
    const auto it = content.find(field->name());
    return it != content.end() && it->is_array() ? &*it : nullptr;
}

// Empty pieces are kept: "a//b" by '/' gives "a", "" and "b", and an empty text gives one empty
// piece, so callers that want no pieces must test for emptiness first.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(by, from)) != std::string::npos; from = at + 1) out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

std::string yuan(double amount) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", amount);
    return buffer;
}

}  // namespace lifetext
