// The service's content and catalog records as the path-based file API's
// nodes, and back.
#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDTextChecks.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "platform/foundation/Text.h"

namespace {
std::optional<std::string> lowercased(const std::optional<std::string>& text) {
    if (!text) return text;
    return platform::Text::lowercase(*text);
}
using ndtext::given;
}  // namespace

std::shared_ptr<FileNode> NDUtils::changeNDContentInfoTofileNode(const std::shared_ptr<NDContentInfo>& content) {
    if (!content) return std::make_shared<FileNode>();
    return changeNDContentInfoTofileNode(content, fileNodesCarryExtInfo());
}

bool NDUtils::fileNodesCarryExtInfo() { return getConfigInfo()->orlenta_File_ExtInfo == 1; }

std::shared_ptr<FileNode> NDUtils::changeNDContentInfoTofileNode(const std::shared_ptr<NDContentInfo>& content,
                                                                 bool withExtInfo) {
    auto node = std::make_shared<FileNode>();
    if (!content) return node;
    node->isFile = true;
    node->name = content->contentName;
    node->nameSort = lowercased(content->contentName);
    node->fileNodeID = content->contentID;
    node->parentID = content->parentCatalogId;
    node->size = content->contentSize;
    node->type = static_cast<std::int32_t>(content->contentType);
    node->thumbURL = content->thumbnailURL;
    node->updateTime = content->updateTime;
    node->createTime = content->uploadTime;
    node->digest = content->digest;
    node->eTag = content->fileEtag;
    node->version = content->fileVersion;
    node->remotePath = std::string();
    node->suffix = content->contentSuffix;
    node->safestate = content->safestate;
    node->fileDescription = content->contentDesc;
    node->origin = std::to_string(content->contentOrigin);
    node->openType = static_cast<std::int32_t>(content->openType);
    node->eTagOprType = static_cast<std::int32_t>(content->ETagOprType);
    node->presentURL = content->presentURL;
    node->presentLURL = content->presentLURL;
    node->presentHURL = content->presentHURL;
    node->proxyID = content->proxyID;
    node->shareType = content->shareType;
    node->bigThumbURL = content->bigthumbnailURL;
    node->transferstate = content->transferstate;
    if (withExtInfo) {
        if (!node->fields) node->fields.emplace();
        auto& fields = *node->fields;
        if (given(content->presentURL)) fields["presentURL"] = *content->presentURL;
        if (given(content->presentLURL)) fields["presentLURL"] = *content->presentLURL;
        if (given(content->presentHURL)) fields["presentHURL"] = *content->presentHURL;
        if (content->exif && given(content->exif->createTime)) fields["ExifCreateTime"] = *content->exif->createTime;
    }
    return node;
}

std::shared_ptr<FileNode> NDUtils::changeNDCatalogInfoTofileNode(const std::shared_ptr<CatalogInfo>& catalog) {
    auto node = std::make_shared<FileNode>();
    if (!catalog) return node;
    node->isFile = false;
    node->fileNodeID = catalog->catalogID;
    node->parentID = catalog->parentCatalogId;
    node->isFixed = catalog->isFixedDir != 0;
    node->name = catalog->catalogName;
    node->nameSort = lowercased(catalog->catalogName);
    node->type = static_cast<std::int32_t>(catalog->catalogType);
    node->createTime = catalog->createTime;
    node->updateTime = catalog->updateTime;
    node->dirLevel = static_cast<std::int32_t>(catalog->catalogLevel);
    node->eTag = catalog->dirEtag;
    node->dirEtagOld = std::to_string(catalog->dirEtag);
    node->remotePath = std::string();
    node->openType = static_cast<std::int32_t>(catalog->openType);
    node->eTagOprType = static_cast<std::int32_t>(catalog->ETagOprType);
    node->shareType = catalog->shareType;
    return node;
}

std::shared_ptr<NDContentInfo> NDUtils::changeFileNodeToNDContentInfo(const std::shared_ptr<FileNode>& node) {
    auto content = std::make_shared<NDContentInfo>();
    if (!node) return content;
    content->contentName = node->name;
    content->contentID = node->fileNodeID;
    content->parentCatalogId = node->parentID;
    content->contentSize = node->size;
    content->contentType = node->type;
    content->thumbnailURL = node->thumbURL;
    content->updateTime = node->updateTime;
    content->uploadTime = node->createTime;
    content->digest = node->digest;
    content->fileEtag = node->eTag;
    content->version = std::to_string(node->version);
    return content;
}

std::shared_ptr<CatalogInfo> NDUtils::changeFileNodeNDCatalogInfo(const std::shared_ptr<FileNode>& node) {
    auto catalog = std::make_shared<CatalogInfo>();
    if (!node) return catalog;
    catalog->catalogID = node->fileNodeID;
    catalog->parentCatalogId = node->parentID;
    catalog->isFixedDir = node->isFixed ? 1 : 0;
    catalog->catalogName = node->name;
    catalog->catalogType = node->type;
    catalog->updateTime = node->updateTime;
    catalog->catalogLevel = node->dirLevel;
    catalog->dirEtag = node->eTag;
    return catalog;
}
