// Reading replies of the cloud XML interface: the outcome, the generic element
// readers and the texts of the service's result codes.
#include <libxml/tree.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>

#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDReplyReader.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "FXSchedule/X/Common/FXDictionary.h"

namespace {

using NodePtr = std::shared_ptr<FXXmlNode>;

// Child nodes with a name of their own: elements, and text nodes named "text".
bool isNamed(xmlNodePtr child) {
    return child->type == XML_ELEMENT_NODE || child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE;
}

std::string nodeName(xmlNodePtr node) {
    if (node->type != XML_ELEMENT_NODE) return "text";
    return node->name ? reinterpret_cast<const char*>(node->name) : "";
}

std::string nodeString(xmlNodePtr node) { return FXXmlNode::textOf(node); }

NodePtr lastChildNamed(const NodePtr& element, const std::string& name) {
    auto all = element ? element->xmlNodes(name) : std::nullopt;
    return all && !all->empty() ? all->back() : nullptr;
}

}  // namespace

std::int64_t NDUtils::resultCodeValue(const std::string& text) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
    long long v = std::strtoll(p, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return v;
}

std::int64_t NDUtils::parseRootelementOutputElementOutputDict(const Text& xml, std::shared_ptr<FXXmlNode>* root,
                                                              const std::shared_ptr<FXDictionary>& output) {
    if (!xml || !output) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "BaseService::parseRootelement():strXml or dict is null.");
        return -1;
    }
    FXXmlParser parser(*xml);
    auto element = parser.rootNode();
    if (!element) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory,
                "BaseService::parseRootelement():create document for xml faild,error[%d].", -1);
        return -1;
    }
    if (root) *root = element;
    return checkXmlResultOutput(element, output);
}

std::int64_t NDUtils::checkXmlResultOutput(const std::shared_ptr<FXXmlNode>& root,
                                           const std::shared_ptr<FXDictionary>& output) {
    if (!root) return 0;
    auto code = ndreply::read(root, ndreply::frame::resultCode);
    if (!code) return 0;
    if (output) output->setObjectForKey(*code, kNDReplyResultCode);
    auto value = resultCodeValue(*code);
    if (value != 0 && output)
        if (auto desc = ndreply::last(root, ndreply::frame::descChild)) output->setObjectForKey(*desc, kNDReplyDesc);
    return value;
}

void NDUtils::parseElementStringValueWithNameOutput(const std::shared_ptr<FXXmlNode>& element, const std::string& name,
                                                    const std::shared_ptr<FXDictionary>& output) {
    if (!output) return;
    if (auto last = lastChildNamed(element, name)) output->setObjectForKey(last->stringValue(), name);
}

void NDUtils::getXmlNodeOutputForKey(const std::shared_ptr<FXXmlNode>& element,
                                     const std::shared_ptr<FXDictionary>& output, const std::string& key) {
    if (!output || !element) return;
    if (auto first = element->xmlNode(key)) output->setObjectForKey(first->stringValue(), key);
}

void NDUtils::parseElementWithKeyWithXMLElement(const std::shared_ptr<FXDictionary>& output, const std::string& key,
                                                const std::shared_ptr<FXXmlNode>& element) {
    getXmlNodeOutputForKey(element, output, key);
}

void NDUtils::parseElementStringValueOutput(const std::shared_ptr<FXXmlNode>& element,
                                            const std::shared_ptr<FXDictionary>& output) {
    if (!output || !element || !element->xmlElement()) return;
    for (xmlNodePtr child = element->xmlElement()->children; child; child = child->next)
        if (isNamed(child)) output->setObjectForKey(nodeString(child), nodeName(child));
}

std::shared_ptr<FXDictionary> NDUtils::parseNodeListToDict(const std::shared_ptr<FXXmlNode>& element) {
    bool any = false;
    if (element && element->xmlElement())
        for (xmlNodePtr child = element->xmlElement()->children; child && !any; child = child->next) any = isNamed(child);
    if (!any) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory,
                "BaseService::parseNodeListToDict():can't find the any data in list.");
        return nullptr;
    }
    auto dict = FXDictionary::dictionary();
    parseElementStringValueOutput(element, dict);
    return dict;
}

std::optional<FXArray> NDUtils::parseNodeToDictListSubnodeName(const std::shared_ptr<FXXmlNode>& element,
                                                               const std::string& subnodeName) {
    auto children = element ? element->xmlNodes(subnodeName) : std::nullopt;
    if (!children) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "BaseService::parseNodeToDictList():can't find the array.");
        return std::nullopt;
    }
    FXArray list;
    for (const auto& child : *children)
        if (auto dict = parseNodeListToDict(child)) list.push_back(FXWrap(dict));
    return list;
}

std::optional<std::vector<std::string>> NDUtils::parseElementToArrayWithKeyWithAttrKey(
    const std::shared_ptr<FXXmlNode>& element, const std::string& key, const std::string& attrKey) {
    if (!element) return std::nullopt;
    auto count = resultCodeValue(element->attributeValue(attrKey).value_or(""));
    if (count < 1) return std::nullopt;
    // Nothing is reserved from the count: it comes from the reply.
    std::vector<std::string> list;
    if (auto children = element->xmlNodes(key))
        for (const auto& child : *children) {
            if (static_cast<std::int64_t>(list.size()) >= count) break;
            list.push_back(child->stringValue());
        }
    return list;
}

namespace {

// Whole trees come this way, thousands of nodes: the libxml2 nodes are read in
// place (no node wrappers), each node's children once from the end (the last
// of each name counts), and each dictionary is sized for what it gets.
void catalogNodeListInto(xmlNodePtr list, FXArray& output);

void catalogNodeInto(xmlNodePtr element, FXDictionary& output) {
    static const std::string idKey = "catalogID", nameKey = "catalogName", listKey = "childNodeList";
    xmlNodePtr id = nullptr, name = nullptr, list = nullptr;
    for (xmlNodePtr child = element->last; child && !(id && name && list); child = child->prev) {
        if (child->type != XML_ELEMENT_NODE || !child->name) continue;
        const char* tag = reinterpret_cast<const char*>(child->name);
        if (!id && !std::strcmp(tag, "catalogID")) id = child;
        else if (!name && !std::strcmp(tag, "catalogName")) name = child;
        else if (!list && !std::strcmp(tag, "childNodeList")) list = child;
    }
    output.reserve(output.count() + (id != nullptr) + (name != nullptr) + (list != nullptr));
    if (id) output.setObjectForKey(FXId(FXXmlNode::textOf(id)), idKey);
    if (name) output.setObjectForKey(FXId(FXXmlNode::textOf(name)), nameKey);
    if (list) {
        FXArray children;
        catalogNodeListInto(list, children);
        output.setObjectForKey(FXId(std::move(children)), listKey);
    }
}

void catalogNodeListInto(xmlNodePtr list, FXArray& output) {
    std::size_t count = 0;
    for (xmlNodePtr child = list->children; child; child = child->next) count += isNamed(child);
    output.reserve(output.size() + count);
    for (xmlNodePtr child = list->children; child; child = child->next) {
        if (!isNamed(child)) continue;
        auto dict = FXDictionary::dictionary();
        if (child->type == XML_ELEMENT_NODE) catalogNodeInto(child, *dict);
        output.emplace_back(std::shared_ptr<FXObject>(std::move(dict)));
    }
}

}  // namespace

void NDUtils::parseCatalogNodeOutput(const std::shared_ptr<FXXmlNode>& element,
                                     const std::shared_ptr<FXDictionary>& output) {
    if (!output || !element || !element->xmlElement()) return;
    catalogNodeInto(element->xmlElement(), *output);
}

void NDUtils::parseCatalogNodeListOutput(const std::shared_ptr<FXXmlNode>& element, FXArray& output) {
    if (!element || !element->xmlElement()) return;
    catalogNodeListInto(element->xmlElement(), output);
}

namespace {
void parseLsList(const std::shared_ptr<FXXmlNode>& element, const std::shared_ptr<FXDictionary>& output,
                 const char* childName, const char* key) {
    auto children = element ? element->xmlNodes(childName) : std::nullopt;
    if (!children || !output) return;
    FXArray list;
    for (const auto& child : *children) {
        auto dict = FXDictionary::dictionary();
        NDUtils::parseElementStringValueOutput(child, dict);
        list.push_back(FXWrap(dict));
    }
    output->setObjectForKey(std::move(list), key);
}
}  // namespace

void NDUtils::parseLsCatalogListOutput(const std::shared_ptr<FXXmlNode>& element,
                                       const std::shared_ptr<FXDictionary>& output) {
    parseLsList(element, output, ndreply::catalog::element.name, ndreply::disk::catalogList.name);
}

void NDUtils::parseLsContentListOutput(const std::shared_ptr<FXXmlNode>& element,
                                       const std::shared_ptr<FXDictionary>& output) {
    parseLsList(element, output, ndreply::content::element.name, ndreply::disk::contentList.name);
}

NDUtils::Text NDUtils::descriptionFromErrorCode(std::int32_t code) {
    static const std::map<std::int32_t, const char*> texts = {
        {-1, "网络错误"},
        {200000500, "Server operation failure"},
        {200000501, "Service Unavailable"},
        {200000502, "DB Error"},
        {200000504, "Beyond system limitation"},
        {200049101, "参数为空"},
        {200049102, "参数过长"},
        {200049103, "输入参数不合法"},
        {200049104, "请求XML消息体非法"},
        {200049105, "请求IP非法"},
        {200049106, "客户端类型错误"},
        {200049107, "此ip请求太频繁，上了黑名单"},
        {200049108, "此账号请求过于频繁，上了黑名单"},
        {200049109, "CpID请求太频繁，上了黑名单"},
        {200049430, "号码不存在"},
        {200049431, "手机号码不合法"},
        {200049432, "手机号码和密码不正确"},
        {200049433, "获取验证码次数过多"},
        {200049434, "登录版本号不可用"},
        {200049435, "验证码无效"},
        {200049436, "功能未订阅"},
        {200049437, "记录不存在"},
        {200049438, "记录已存在"},
        {200049439, "动态密码不正确"},
        {204009134, "非法的内容名"},
        {204009151, "子目录名称包含非法字符"},
        {204009156, "目录名称为空或长度非法"},
        {204009203, "插入失败"},
        {204009403, "栏目深度达到系统限制"},
        {204009404, "父目录不存在"},
        {204009405, "子目录名称已经存在"},
        {204009406, "目录不存在"},
        {204009438, "内容不存在"},
        {204009513, "文件名已经存在"},
    };
    if (code == 0) return std::nullopt;
    auto it = texts.find(code);
    return std::string(it == texts.end() ? "other error" : it->second);
}
