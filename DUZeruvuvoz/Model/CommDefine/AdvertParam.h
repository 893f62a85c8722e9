/*
 * Carries the requests for push messages and adverts and the records that answer them. Each
 * request derives from NDRequestBase, while the answers are plain FXObject records held by shared
 * pointer inside an output. Adverts come in three kinds with a list each, and the kinds share no
 * advert base class, so code that reads them handles each list by its own type.
 */
#pragma once
// The records of the marketing service's push messages and adverts.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetPushMsgInput : public NDRequestBase {
public:
    GetPushMsgInput() = default;

    std::optional<std::string> account;

    std::string description() const override;
};

class PushMsgInfo : public FXObject {
public:
    PushMsgInfo() = default;

    // Wire "pushMsgId".
    std::optional<std::string> pushMsgID;
    std::optional<std::string> title;
    std::optional<std::string> content;
    std::optional<std::string> url;
    std::int64_t terminal = 0;
    std::optional<std::string> endTime;

    std::string description() const override;
};

class GetPushMsgOutput : public FXObject {
public:
    GetPushMsgOutput() = default;

    // Not optional, unlike the advert lists below: a reply without messages and one with an empty
    // list look the same here.
    std::vector<std::shared_ptr<PushMsgInfo>> pushMsgInfos;

    std::string description() const override;
};

class GetAdvertInput : public NDRequestBase {
public:
    GetAdvertInput() = default;

    // The one text that must be set: a new record has no position, so isInputValid returns false
    // until it gets one. The two codes may stay absent.
    std::optional<std::string> advertPos;
    std::optional<std::string> provCode;
    std::optional<std::string> areaCode;
    // The range starts as -1 to 0, not 0 to 0, and isInputValid accepts any values in both
    // numbers, so a caller who needs a certain range must set both.
    std::int64_t startNumber = -1;
    std::int64_t endNumber = 0;

    // A position of 1 to 64 characters, codes of at most 16; otherwise an
    // Error trace and false.
    bool isInputValid() const;
    std::string description() const override;
};

class AdvertInfo : public FXObject {
public:
    AdvertInfo() = default;

    std::int64_t id = 0;
    std::optional<std::string> title;
    std::optional<std::string> imgUrl;
    std::optional<std::string> imgDigest;
    std::optional<std::string> linkUrl;
    std::optional<std::string> tips;
    std::optional<std::string> content;
    std::optional<std::string> activeTime;
    std::optional<std::string> endTime;
    std::int64_t sort = 0;

    std::string description() const override;
};

// Has every field of AdvertInfo plus a background image with its digest and a background colour.
// It is a separate type, so a field added to one has to be added to the other by hand.
class WebHPAdvertInfo : public FXObject {
public:
    WebHPAdvertInfo() = default;

    std::int64_t id = 0;
    std::optional<std::string> title;
    std::optional<std::string> imgUrl;
    std::optional<std::string> imgDigest;
    std::optional<std::string> bgImgUrl;
    std::optional<std::string> bgImgDigest;
    std::optional<std::string> linkUrl;
    std::optional<std::string> bgColour;
    std::optional<std::string> tips;
    std::optional<std::string> content;
    std::optional<std::string> activeTime;
    std::optional<std::string> endTime;
    std::int64_t sort = 0;

    std::string description() const override;
};

// Extends the same basic set with an end state, a play count and a sharing switch, and has no
// background fields.
class MarketAdvertInfo : public FXObject {
public:
    MarketAdvertInfo() = default;

    std::int64_t id = 0;
    std::optional<std::string> title;
    std::optional<std::string> imgUrl;
    std::optional<std::string> imgDigest;
    std::optional<std::string> linkUrl;
    std::optional<std::string> tips;
    std::optional<std::string> content;
    // Held as an integer and not a bool, as is enableShare, so a value other than 0 or 1 is kept
    // unchanged.
    std::int64_t isEnd = 0;
    std::int64_t playCount = 0;
    std::int64_t enableShare = 0;
    std::optional<std::string> activeTime;
    std::optional<std::string> endTime;
    std::int64_t sort = 0;

    std::string description() const override;
};

class GetAdvertOutput : public FXObject {
public:
    GetAdvertOutput() = default;

    // Stored independently of the lists; nothing here keeps it equal to their sizes, so don't use
    // it as a bound for indexing them.
    std::int64_t totalCount = 0;
    // Each absent when the reply holds no advert of its kind.
    std::optional<std::vector<std::shared_ptr<AdvertInfo>>> advertInfos;
    std::optional<std::vector<std::shared_ptr<WebHPAdvertInfo>>> webHPAdvertInfos;
    std::optional<std::vector<std::shared_ptr<MarketAdvertInfo>>> marketAdvertInfos;

    std::string description() const override;
};
