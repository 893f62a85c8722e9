// Bodies and replies of the content requests: listings by type and by
// suffix, content updates and thumbnail addresses.
#include <libxml/tree.h>

#include "DUZeruvuvoz/Model/GetAllContentInfosBySuffixParam.h"
#include "DUZeruvuvoz/Model/GetContentInfosByTypeParam.h"
#include "DUZeruvuvoz/Model/GetMultiCtnThbnlURLsParam.h"
#include "DUZeruvuvoz/Model/UpdateContentInfoParam.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDReplyReader.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "FXCore/X/XmlParser/FXXmlComposer.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "FXSchedule/X/Common/FXDictionary.h"

namespace {

using C = NDXmlCodec;
using Node = std::shared_ptr<FXXmlNode>;
namespace ctf = ndreply::content;
namespace uf = ndreply::contentUpdate;
namespace tf = ndreply::thumbnail;

// The page of a listing by type or suffix: the total and the contents.
std::shared_ptr<NDGetDiskResult> contentPage(const Node& root) {
    auto result = std::make_shared<NDGetDiskResult>();
    namespace f = ndreply::disk;
    if (auto v = ndreply::firstOnPath(root, f::result, f::nodeCount)) result->nodeCount = C::int32Of(v->stringValue());
    if (auto list = ndreply::firstOnPath(root, f::result, f::contentList)) {
        result->contentList.emplace();
        for (const auto& content : ndreply::all(list, ndreply::content::element))
            result->contentList->push_back(NDUtils::parseContentInfoFromXml(content));
    }
    return result;
}

// The children both content listings begin with.
template <class Input>
NDXmlCodec::Element listingHead(const char* name, const Input& in) {
    auto root = C::element(name);
    C::addText(root, "MSISDN", in.msisdn);
    C::addNumber(root, "isSumnum", in.isSumnum);
    C::addNumber(root, "contentType", in.contentType);
    C::addNumber(root, "contentSortType", in.contentSortType);
    C::addNumber(root, "sortDirection", in.sortDirection);
    C::addNumber(root, "startNumber", in.startNumber);
    C::addNumber(root, "endNumber", in.endNumber);
    C::addText(root, "channelList", in.channelList);
    return root;
}

// The content fields these listings hand on under their names.
constexpr const char* kContentFieldNames[] = {
    ctf::contentID.name,
    ctf::digest.name,
    ctf::contentName.name,
    ctf::parentCatalogId.name,
    ctf::contentSize.name,
    ctf::contentDesc.name,
    ctf::contentType.name,
    ctf::isShared.name,
    ctf::thumbnailURL.name,
    ctf::updateTime.name,
    ctf::contentOrigin.name,
    ctf::safestate.name,
    ctf::bigthumbnailURL.name,
    ctf::presentURL.name,
    ctf::presentHURL.name,
    ctf::presentLURL.name,
    ctf::commentCount.name,
    ctf::phyFileID.name,
    ctf::uploadTime.name,
    ctf::shareDoneeCount.name,
    ctf::isFocusContent.name,
    ctf::eTagOprType.name,
    ctf::contentSuffix.name,
    ctf::transferstate.name,
    ctf::realContentID.name,
    ctf::shareFlag.name,
    ctf::readFlag.name,
    ctf::ownerUserId.name,
    ctf::ownerMSISDN.name,
    ctf::isCancel.name,
    ctf::openType.name,
    ctf::storagePlatformId.name,
    ctf::auditResult.name,
    ctf::channel.name,
};

void storeContentFields(const Node& content, const std::shared_ptr<FXDictionary>& into, bool withDigest) {
    for (const char* name : kContentFieldNames) {
        if (!withDigest && std::string_view(name) == ctf::digest.name) continue;
        if (auto text = C::firstChildText(content, name)) into->setObjectForKey(*text, name);
    }
}

}  // namespace

// ============================================================ type 1, by type

std::string NDUtils::createGetFilesByTypeXmlRequest(const std::shared_ptr<GetContentInfosByTypeInput>& input) {
    auto in = input ? input : std::make_shared<GetContentInfosByTypeInput>();
    auto root = listingHead("getContentInfosByType", *in);
    C::addText(root, "tag", in->tag);
    return C::documentText(root);
}

void NDUtils::parseGetFilesByTypeXmlResponseWithDic(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    auto root = C::readRootAttributes(reply, output);
    if (!root) return;
    auto out = std::make_shared<GetContentInfosByTypeOutput>();
    out->getDiskResult = contentPage(root);
    output->setObjectForKey(FXWrap(out), "GetContentInfosByTypeOutput");
}

// ============================================================ type 2, by suffix

std::string NDUtils::createGetFileBySuffixXmlRequest(const std::shared_ptr<GetAllContentInfosBySuffixInput>& input) {
    auto in = input ? input : std::make_shared<GetAllContentInfosBySuffixInput>();
    auto root = listingHead("getAllContentInfosBySuffix", *in);
    C::addText(root, "contentSuffix", in->contentSuffix);
    C::addText(root, "catalogID", in->catalogID);
    return C::documentText(root);
}

void NDUtils::parseGetFilesBySuffixXmlResponseWithDic(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    auto root = C::readRootAttributes(reply, output);
    if (!root) return;
    auto out = std::make_shared<GetAllContentInfosBySuffixOutput>();
    out->getDiskResult = contentPage(root);
    output->setObjectForKey(FXWrap(out), "GetAllContentInfosBySuffixOutput");
}

// ============================================================ type 4, update

std::string NDUtils::createUpdateFileXmlRequestFor(const std::shared_ptr<UpdateContentInfoInput>& input) {
    auto root = C::element("updateContentInfo");
    auto in = input ? input : std::make_shared<UpdateContentInfoInput>();
    C::addText(root, "MSISDN", in->msisdn);
    C::addText(root, "contentID", in->contentID);
    C::addText(root, "contentName", in->contentName);
    C::addText(root, "Desc", in->Desc);
    C::add(root, C::list("tagList", "tag", in->tagList));
    C::addTextIfPresent(root, "path", in->path);
    return C::documentText(root);
}

void NDUtils::parseUpdateContentResponseWithDic(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    auto root = C::readRootAttributes(reply, output);
    if (!root) return;
    auto found = ndreply::first(root, uf::result);
    auto etag = C::firstChild(found, uf::fileEtag.name);
    if (!etag) return;
    auto res = std::make_shared<UpdateContentInfoRes>();
    res->fileEtag = C::int64Of(etag->stringValue());
    res->contentName = ndreply::last(found, uf::contentName);
    auto out = std::make_shared<UpdateContentInfoOutput>();
    out->updateContentInfoRes = res;
    output->setObjectForKey(FXWrap(out), "UpdateContentInfoOutput");
}

// ============================================================ type 5, thumbnails

std::string NDUtils::createGetMutiCtnThbnlURLsXmlRequestFor(const std::shared_ptr<GetMultiCtnThbnlURLsInput>& input) {
    auto root = C::element("getMutiCtnThbnlURLs");
    auto in = input ? input : std::make_shared<GetMultiCtnThbnlURLsInput>();
    C::addText(root, "MSISDN", in->msisdn);
    C::add(root, C::list("array", "contentid", in->contentID));
    C::add(root, C::list("array", "picSize", in->picSize));
    C::addNumber(root, "cutType", in->cutType);
    C::addNumber(root, "filterType", in->filterType);
    C::addText(root, "suffix", in->suffix);
    C::addNumber(root, "needType", in->needType);
    return C::bareText(root);
}

void NDUtils::parseGetMutiCtnThbnlURLsResponseWithDic(const Text& reply,
                                                      const std::shared_ptr<FXDictionary>& output) {
    auto root = C::readRootAttributes(reply, output);
    if (!root) return;
    auto out = std::make_shared<GetMultiCtnThbnlURLsOutput>();
    out->thbnlURL.emplace();
    // Only the first content's addresses: the record keeps no content IDs.
    auto url = ndreply::first(ndreply::first(ndreply::first(root, tf::array), tf::thbnlURL), tf::url);
    for (const auto& item : ndreply::all(url, tf::item)) out->thbnlURL->push_back(item->stringValue());
    output->setObjectForKey(FXWrap(out), "GetMultiCtnThbnlURLsOutput");
}

// ============================================================ the dictionary-form readers

std::int64_t NDUtils::parseFilesXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    std::shared_ptr<FXXmlNode> root;
    auto code = parseRootelementOutputElementOutputDict(reply, &root, output);
    if (code != 0) return code;
    namespace f = ndreply::disk;
    auto result = ndreply::first(root, f::result);
    if (!result) return 0;
    parseElementWithKeyWithXMLElement(output, f::nodeCount.name, result);
    auto list = ndreply::first(result, f::contentList);
    if (!list || C::int32Of(ndreply::read(list, ndreply::listLength).value_or("")) <= 0) return 0;
    FXArray contents;
    for (const auto& content : ndreply::all(list, ndreply::content::element)) {
        auto dict = FXDictionary::dictionary();
        storeContentFields(content, dict, true);
        contents.push_back(FXWrap(dict));
    }
    output->setObjectForKey(contents, f::contentList.name);
    return 0;
}

std::int64_t NDUtils::parseFileInfoXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    std::shared_ptr<FXXmlNode> root;
    auto code = parseRootelementOutputElementOutputDict(reply, &root, output);
    if (code != 0) return code;
    if (auto content = ndreply::first(root, ndreply::content::element)) storeContentFields(content, output, false);
    return 0;
}

std::int64_t NDUtils::parseThumbnailXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    std::shared_ptr<FXXmlNode> root;
    auto code = parseRootelementOutputElementOutputDict(reply, &root, output);
    if (code != 0) return code;
    auto array = ndreply::first(root, tf::array);
    if (!array || C::int32Of(ndreply::read(array, ndreply::listLength).value_or("")) <= 0) return 0;
    FXArray entries;
    for (const auto& thumbnail : ndreply::all(array, tf::thbnlURL)) {
        auto dict = FXDictionary::dictionary();
        if (auto id = ndreply::first(thumbnail, tf::contentID)) dict->setObjectForKey(*id, tf::contentID.name);
        if (auto urls = parseElementToArrayWithKeyWithAttrKey(ndreply::first(thumbnail, tf::url), tf::item.name, ndreply::listLength.name))
            dict->setObjectForKey(*urls, tf::url.name);
        entries.push_back(FXWrap(dict));
    }
    output->setObjectForKey(entries, tf::array.name);
    return 0;
}
