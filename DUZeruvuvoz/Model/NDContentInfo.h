#pragma once
// One file (content) as the cloud service describes it. A new record has every
// text absent, every number 0 and every flag false; read from a reply, its
// texts are present (empty when the reply lacked them).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"

// The photo data of a content: the time the picture was taken, as sent.
class NDExif : public FXObject {
public:
    NDExif() = default;
    std::optional<std::string> createTime;
    std::string description() const override;
};

class NDContentInfo : public FXObject {
public:
    NDContentInfo() = default;

    std::optional<std::string> contentID;
    std::optional<std::string> contentName;
    std::optional<std::string> contentSuffix;
    std::int64_t contentSize = 0;
    std::optional<std::string> contentDesc;
    bool isShared = false;
    std::int64_t contentType = 0;
    std::int64_t contentOrigin = 0;
    std::optional<std::string> updateTime;
    std::int64_t commentCount = 0;
    std::optional<std::string> thumbnailURL;
    std::optional<std::string> bigthumbnailURL;
    std::optional<std::string> midthumbnailURL;
    std::optional<std::string> presentURL;
    std::optional<std::string> presentLURL;
    std::optional<std::string> presentHURL;
    std::optional<std::vector<std::string>> contentTAGList;
    std::int64_t shareDoneeCount = 0;
    std::int64_t safestate = 0;
    std::int64_t transferstate = 0;
    std::int64_t isFocusContent = 0;
    std::optional<std::string> updateShareTime;
    std::optional<std::string> uploadTime;
    std::int64_t ETagOprType = 0;
    std::int64_t openType = 0;
    std::int64_t auditResult = 0;
    std::optional<std::string> parentCatalogId;
    std::optional<std::string> channel;
    std::optional<std::string> geoLocFlag;
    std::optional<std::string> digest;
    std::optional<std::string> version;
    std::int64_t fileEtag = 0;
    std::int64_t fileVersion = 0;
    std::int64_t tombstoned = 0;
    std::int64_t moved = 0;
    std::optional<std::string> proxyID;
    std::optional<std::string> owner;
    std::optional<std::string> modifier;
    std::int64_t shareType = 0;
    std::optional<std::map<std::string, std::string>> extInfo;
    std::shared_ptr<NDExif> exif;

    std::string description() const override;
};
