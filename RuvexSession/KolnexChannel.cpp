#include "RuvexSession/KolnexChannel.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>


#include "RuvexSession/RuvexTools.h"
#include "framework/ZoridOzodOreraverad.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Log.h"

namespace {

const xmlNode* firstAt(xmlDoc* doc, const char* path) {
    xmlXPathContext* context = xmlXPathNewContext(doc);
    if (!context) return nullptr;
    xmlXPathObject* found = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path), context);
    const xmlNode* node = nullptr;
    if (found && found->nodesetval && found->nodesetval->nodeNr > 0) node = found->nodesetval->nodeTab[0];
    xmlXPathFreeObject(found);
    xmlXPathFreeContext(context);
    return node;
}

}  // namespace

std::string KolnexChannel::elements(const Elements& elements) {
    std::string text;
    for (const auto& e : elements)
        text += "<" + e.first + ">" + (e.second ? RuvexTools::xmlEscaped(*e.second) : "(null)") + "</" + e.first + ">";
    return text;
}

std::string KolnexChannel::requestText(const std::string& head, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ROOT>" + head + body + "</ROOT>";
}

std::string KolnexChannel::md5(const std::string& text) {
    return platform::Hex::encode(platform::Digest::md5(platform::toBytes(text)), platform::Hex::Case::Upper);
}

std::string KolnexChannel::timestampNow() {
    static const platform::DateFormatter format("yyyyMMddHHmmss");
    return format.stringFromDate(platform::Date::now());
}

std::string KolnexChannel::body(const Elements& elements, bool inTransInfo) {
    std::string run = KolnexChannel::elements(elements);
    return inTransInfo ? "<BODY><transInfo>" + run + "</transInfo></BODY>" : "<BODY>" + run + "</BODY>";
}

std::string KolnexChannel::serialNumber(const std::string& timestamp, const std::string& channel, int counter) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06d", counter);
    return timestamp + channel + digits;
}

std::optional<KolnexReply> KolnexChannel::exchange(const std::string& url, const std::string& request,
                                                   const std::string& funId, const std::string& label) {
    // The request and reply texts hold identity numbers and payments: only the function and result are logged.
    platform::Log::system().debug("######## [{}]发送数据-> ######## {}", label, funId);
    ZoridOzodOreraverad connection;
    connection.setTimeout(30);
    auto bytes = connection.doPostWithDataNotifyProgress(url, platform::toBytes(request), nullptr);
    auto reply = read(bytes ? platform::toString(*bytes) : std::string());
    std::string result = "none";
    if (reply) {
        auto code = reply->head.is_object() ? reply->head.find("ERR_NO") : reply->head.end();
        result = code != reply->head.end() && code->is_string() ? code->get<std::string>() : "";
    }
    platform::Log::system().debug("######## [{}]接收数据-> ######## {} ERR_NO {}", label, funId, result);
    return reply;
}

std::optional<KolnexReply> KolnexChannel::read(const std::string& text) {
    if (text.empty()) return std::nullopt;
    xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                XML_PARSE_NOBLANKS | XML_PARSE_NOCDATA | XML_PARSE_NONET | XML_PARSE_NOERROR |
                                    XML_PARSE_NOWARNING);
    if (!doc) return std::nullopt;
    const xmlNode* head = firstAt(doc, "//ROOT/HEAD");
    if (!head) {
        xmlFreeDoc(doc);
        return std::nullopt;
    }
    platform::Log::system().debug("####### 存在HEAD节点 ###### ");
    KolnexReply reply{RuvexTools::getPropsFromNode(head), std::nullopt};
    if (const xmlNode* body = firstAt(doc, "//ROOT/BODY")) {
        platform::Log::system().debug("####### 存在BODY节点 ###### ");
        auto props = RuvexTools::getPropsFromNode(body);
        if (!props.is_null()) reply.body = std::move(props);
    }
    xmlFreeDoc(doc);
    return reply;
}
