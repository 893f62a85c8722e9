#pragma once
// The cloud-disk client's configuration record: the signed-in user, the
// service addresses, the HTTPS switches and the retry, cache and transfer
// settings. Readers get copies (NDUtils::getConfigInfo); a change counts only
// once the record is saved again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

// The settings as plain values, so that a record copies them in one step.
struct NDConfigSettings {
    using Text = std::optional<std::string>;

    Text strUserID;
    Text strToken;
    Text strRifUrl;
    Text strHttpsRifUrl;
    Text strMarketUrl;
    Text strUserSysId;
    Text strVirid;
    Text wapUrl;
    // HTTPS is the default: the plain base would carry the user's credential in the clear.
    bool use_https_orlenta_file = true;
    bool use_https_orlenta_msg = true;
    bool use_https_orlenta_share = true;
    bool use_https_orlenta_trans = true;
    bool use_https_orlenta_contact = true;
    bool use_https_all = true;
    std::int64_t orlenta_SyncCacheTimeout = 60;
    std::int64_t orlenta_SyncCacheOperation = 1;
    std::int64_t orlenta_FileOprListDirSyncType = 0;
    bool orlenta_flashupload = true;
    std::int64_t orlenta_ProgressInterval = 1000;
    bool orlenta_GZip_Download = true;
    bool orlenta_GZip_Upload = false;
    std::int64_t orlenta_Upload_ExpireTime = 7;
    std::int64_t orlenta_Upload_Size_MAX = 20971520;
    std::int64_t orlenta_File_ExtInfo = 0;
    bool orlenta_GZip_Request = true;
    bool orlenta_GZip_Response = true;
    std::int64_t orlenta_Network_RetryCount = 3;
    std::int64_t orlenta_Network_RetryDelay = 15000;
    Text orlenta_Http_RetryCode = std::string();
    std::int64_t orlenta_Http_RetryCount = 3;
    std::int64_t orlenta_Http_RetryDelay = 15000;
    Text orlenta_Service_RetryCode =
        std::string("9400,9402,9404,9406,9138,204029400,204029402,204029404,204029406,204029138");
    std::int64_t orlenta_Service_RetryCount = 3;
    std::int64_t orlenta_Service_RetryDelay = 15000;
    std::int64_t orlenta_Request_Timeout = 30;
    std::int64_t orlenta_Net_StableDelay_WIFI = 1000;
    std::int64_t orlenta_Net_StableDelay_Mobile = 1000;
    std::int64_t orlenta_Net_StableSignal_WIFI = 1000;
    std::int64_t orlenta_Net_StableSignal_Mobile = 1000;
    bool orlenta_Operation_SkipNetCheck = false;
    std::int64_t orlenta_TransTask_MaxTotal = 10;
    std::int64_t orlenta_TransTask_PhotoQuality = 0;
    bool orlenta_TransTask_Order_Start = false;
    bool orlenta_TransTask_Order_Pause = false;
    bool orlenta_TransTask_Order_Fail = true;
    bool orlenta_TransTask_DelTmpFile = true;
    bool orlenta_FileTask_Overwrite = false;
    bool orlenta_BakTask_Overwrite = false;
    Text NET_DETECT_URL;
    Text NET_DETECT_MAGIC = std::string("network-alive");
    std::int64_t NET_DETECT_TIMEOUT = 2000;
    Text NET_SNIFFER_DELAYS = std::string("500,2000,5000,30000,60000,120000,300000,600000");
    std::int64_t NET_PING_CYCLE = 10;
    std::int64_t NET_PING_PACKET_INTERVAL = 500;
    Text strPingUrl;
};

class NDConfigInfo : public FXObject, public NDConfigSettings {
public:
    NDConfigInfo() = default;  // the defaults

    // The root catalog ID; when none is kept, the user's catalog of the preset
    // root folder, remembered once found. Read and written from several
    // threads, under the preset-ID cache's lock.
    Text getStrNdUserRootid();
    void setStrNdUserRootid(Text rootID);

    std::shared_ptr<NDConfigInfo> copy();
    std::shared_ptr<FXObject> copyObject() override { return copy(); }

private:
    Text strNdUserRootid_;
};
