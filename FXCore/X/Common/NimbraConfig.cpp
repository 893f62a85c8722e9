#include "FXCore/X/Common/NimbraConfig.h"

#include <filesystem>

#include "FXCore/X/Common/CommonUtils.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXCore/X/Crypto/FXAesUtil.h"
#include "FXCore/X/Foundation/FXUtils.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"

namespace fs = std::filesystem;

namespace {
const char* const kPersonalKeys[] = {
    "user_account",     "user_pass_sha",         "user_token",          "user_author_key",
    "user_sysid",       "user_pintype",          "user_secure1",        "user_secure2",
    "Info_virid",       "Info_loginid",          "user_token_oauth_access", "user_token_oauth_refresh",
    "user_oauth_appid", "user_oauth_appkey",     "user_token_expire",   "user_token_refresh_time",
};
constexpr const char* kExtraUserPrefix = "userext_";
}  // namespace

std::shared_ptr<NimbraConfig> NimbraConfig::shareInstance() {
    static auto* instance = new std::shared_ptr<NimbraConfig>(std::make_shared<NimbraConfig>());
    return *instance;
}

NimbraConfig::NimbraConfig() : itemsDic_(std::make_shared<NimbraConfigDictionary>()) {
    loadDefaultConfig(*itemsDic_);
}

void NimbraConfig::loadDefaultConfig(NimbraConfigDictionary& items) {
    bool iphone = CommonUtils::isDeviceIPhone();
    std::string base = "3.3_" + CommonUtils::getBuildDateTime("yyyyMMdd");
    items.withLock([&](platform::Value& d) {
        auto fill = [&d](const char* key, const std::string& value) {
            auto it = d.find(key);
            if (it == d.end() || (it->is_string() && it->get<std::string>().empty())) d[key] = value;
        };
        fill("Orlenta_Service_Channel", CommonUtils::getChannelValue());
        d["Nimbra_SDK_Version_Base"] = base;
        fill("Nimbra_Application_Version", base);
        fill("Nimbra_Application_ClientType", iphone ? "411" : "412");
        fill("Nimbra_Application_Platform", iphone ? "iPhone" : "iPad");
        fill("nimbra_Login_CPID", "55");
    });
}

std::shared_ptr<NimbraConfigDictionary> NimbraConfig::itemsDic() const {
    std::lock_guard lock(lock_);
    return itemsDic_;
}

void NimbraConfig::setItemsDic(std::shared_ptr<NimbraConfigDictionary> items) {
    std::lock_guard lock(lock_);
    itemsDic_ = std::move(items);
}

std::string NimbraConfig::archivePath() const {
    fs::path folder = fs::path(FXUtils::documentPath()) / kNimbraConfigArchiveFolder;
    FXUtils::makeSurePathExisted(folder.string());
    return (folder / kNimbraConfigArchiveName).string();
}

void NimbraConfig::save() {
    platform::Value copy;
    {
        std::lock_guard lock(lock_);
        if (!itemsDic_) return;
        copy = itemsDic_->snapshot();
    }
    auto key = CommonUtils::getSafeWorkerKey();
    if (!key.empty() && platform::PropertyList::isPropertyList(copy)) {
        auto archived = platform::PropertyList::serialize(copy, platform::PropertyList::Format::Binary);
        auto sealed = FXAesUtil::encryptWithRawKey(archived, key);
        platform::Files::writeAtomically(archivePath(), sealed.data(), sealed.size(),
                                         fs::perms::owner_read | fs::perms::owner_write);
    }
    platform::NotificationCenter::defaultCenter().post(COMMON_NTF_KEY_NIMBRACONFIG_CHANGED);
}

void NimbraConfig::load() {
    std::string path = archivePath();
    platform::Files::removeLeftovers(path);
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    auto sealed = platform::Files::read(path);
    auto key = CommonUtils::getSafeWorkerKey();
    if (!sealed || key.empty()) return;
    auto archived = FXAesUtil::decryptWithRawKey(*sealed, key);
    auto items = archived ? platform::PropertyList::tryParse(*archived) : std::nullopt;
    if (!items || !items->is_object()) {
        // Kept for inspection; the entries stay as they are and the next save writes a sound archive.
        const auto aside = platform::Files::moveAside(path);
        platform::Log::system().warn("NimbraConfig: {} does not open ({}); moved aside to {}", path,
                                     archived ? "not a dictionary" : "cannot be deciphered",
                                     aside ? aside->string() : std::string("(could not move)"));
        return;
    }
    auto dictionary = std::make_shared<NimbraConfigDictionary>(std::move(*items));
    loadDefaultConfig(*dictionary);
    setItemsDic(std::move(dictionary));
}

void NimbraConfig::clearPersonalInfo() {
    auto items = itemsDic();
    if (!items) return;
    items->withLock([](platform::Value& d) {
        for (const char* key : kPersonalKeys) d.erase(key);
        for (auto it = d.begin(); it != d.end();) {
            if (it.key().rfind(kExtraUserPrefix, 0) == 0)
                it = d.erase(it);
            else
                ++it;
        }
    });
}

void NimbraConfig::recoverToInitializeState() { setItemsDic(nullptr); }
