// The OAuth operations that are no requests of their own: the authorisation
// address, the code of a redirect, the token's state and the clean-up.
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXSchedule/X/Center/FXManagerCenter.h"
#include "ProvisionSDK/Manager/ProvisionSDKManager.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Utils/ProvisionSDKSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/web/WebAddress.h"

namespace {
using provision::items;

double numberItem(const NimbraConfigDictionary& dict, const char* key) {
    auto value = dict.objectForKey(key);
    if (!value) return 0;
    if (value->is_number()) return value->get<double>();
    if (value->is_string()) return std::atof(value->get_ref<const std::string&>().c_str());
    return 0;
}
}  // namespace

std::string ProvisionSDKManager::oAuthGenUrlWithAppIDRedirectURLState(const std::string& appID,
                                                                      const std::string& redirectURL,
                                                                      const std::string& state) {
    auto dict = items();
    std::string portal = dict ? dict->stringForKey("addr_oauth_portal") : std::string();
    return portal + "?response_type=code&client_id=" + appID + "&scope=nd_cloud&redirect_uri=" +
           encodeURL(redirectURL) + (state.empty() ? std::string() : "&state=" + state);
}

ProvisionSDKManager::Text ProvisionSDKManager::oAuthGetCodeFormRedirectURL(const std::string& url) {
    auto parameters = parseURLParms(url);
    auto it = parameters.find("code");
    if (it == parameters.end()) return std::nullopt;
    return it->second;
}

std::int64_t ProvisionSDKManager::oAuthState() {
    auto dict = items();
    if (!dict || !dict->hasNonEmptyString("user_token_oauth_access") ||
        !dict->hasNonEmptyString("user_token_oauth_refresh"))
        return 0;
    double expire = numberItem(*dict, "user_token_expire");
    double refreshed = numberItem(*dict, "user_token_refresh_time");
    return expire < platform::Clock::now().timeIntervalSince1970() - refreshed ? 2 : 1;
}

void ProvisionSDKManager::oAuthClean() {
    FXManagerCenter::defaultCenter()->triggerApplicationDidLogoutTask();
    platform::NotificationCenter::defaultCenter().post(COMMON_NTF_KEY_OAUTH_CLEAN);
    auto store = NimbraConfig::shareInstance();
    store->clearPersonalInfo();
    store->save();
}

std::string ProvisionSDKManager::encodeURL(const std::string& text) {
    // The unreserved set less "." and "~".
    std::string out;
    for (char c : platform::WebAddress::percentEscape(text)) {
        if (c == '.') out += "%2E";
        else if (c == '~') out += "%7E";
        else out += c;
    }
    return out;
}

ProvisionTextMap ProvisionSDKManager::parseURLParms(const std::string& url) {
    auto mark = url.rfind('?');
    std::string query = mark == std::string::npos ? url : url.substr(mark + 1);
    ProvisionTextMap out;
    std::size_t start = 0;
    for (;;) {
        auto amp = query.find('&', start);
        std::string piece = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        auto eq = piece.find('=');
        if (eq != std::string::npos && piece.find('=', eq + 1) == std::string::npos)
            out[piece.substr(0, eq)] = piece.substr(eq + 1);
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return out;
}
