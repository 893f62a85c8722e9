#include "ZqvLib/ZendalStart.h"

#include "RuvexSession/RuvexSession.h"
#include "ZqvLib/ZendalDao.h"
#include "ZqvLib/ZendalRequestData.h"
#include "ZqvLib/ZendalTools.h"
#include "framework/DavedActionRequest.h"
#include "framework/DavedClassRegistry.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Image.h"

namespace {

const RegisterDavedClass<ZendalStart> registeredZendalStart("ZendalStart");

constexpr const char* kLegacyUser = "login_user";
constexpr const char* kLegacyPassword = "login_pwd";
constexpr const char* kLegacyGesture = "KeyForCurrentPatternToUnlock";

std::any start() {
    ZendalDao dao;
    if (dao.open() != 0) return {};
    if (dao.zendal_init() != 0) {
        dao.close();
        return {};
    }
    auto& defaults = platform::UserDefaults::standard();
    std::string user = defaults.stringForKey(kLegacyUser).value_or("");
    if (!user.empty()) {
        if (!dao.getInfoFromUser(user))
            dao.saveUserInfoWithGesturePwdWithLoginPwd(user, defaults.stringForKey(kLegacyGesture).value_or(""),
                                                       defaults.stringForKey(kLegacyPassword).value_or(""));
    }
    if (!user.empty()) defaults.removeObjectForKey(kLegacyUser);
    // The earlier client's passwords never stay in clear, whether or not a number came with them.
    defaults.removeObjectForKey(kLegacyPassword);
    defaults.removeObjectForKey(kLegacyGesture);
    auto last = dao.getLastOppUser();
    dao.close();
    return last ? std::any(*last) : std::any();
}

void logoPage(const std::any& data) {
    const auto* session = std::any_cast<std::shared_ptr<RuvexSession>>(&data);
    if (!session || !*session) return;
    auto reply = (*session)->ruvex_2100010();
    if (!reply || !reply->isSuccess()) return;
    auto& defaults = platform::UserDefaults::standard();
    std::string urlKey = std::string(ZendalStart::kLogoPageKey) + "Url";
    auto address = reply->text("MARKETINGSTARTPAGE");
    if (!address || address->empty()) {
        defaults.removeObjectForKey(urlKey);
        defaults.removeObjectForKey(std::string(ZendalStart::kLogoPageKey) + "LocalPath");
        return;
    }
    if (defaults.stringForKey(urlKey) == address) return;
    ZendalStart::doDownloadLogoPageWithCachedKey(*address, ZendalStart::kLogoPageKey);
}

}  // namespace

std::shared_ptr<platform::Image> ZendalStart::doDownloadLogoPageWithCachedKey(const std::string& url,
                                                                               const std::string& cacheKey) {
    // Images come only over a verified connection.
    if (!ZendalTools::matchStrWithRegex(url, "(?i)https://.+")) {
        platform::Log::system().warn("wallet image not fetched: not an HTTPS address");
        return nullptr;
    }
    platform::HttpRequest request;
    request.url = url;
    request.replyKind = platform::HttpReplyKind::Picture;
    auto result = platform::HttpClient::fetch(std::move(request));
    if (!result.ok() || result.response->status < 200 || result.response->status > 299 || result.response->body.empty())
        return nullptr;
    auto image = platform::Image::imageWithData(result.response->body);
    if (!image) return nullptr;
    saveCacheImageSourceUrlWithCachedKey(*image, url, cacheKey);
    return image;
}

void ZendalStart::saveCacheImageSourceUrlWithCachedKey(const platform::Image& image, const std::string& url,
                                                       const std::string& cacheKey) {
    auto folder = platform::Files::cachesDir() / kCacheFolder;
    std::error_code ec;
    platform::fs::create_directories(folder, ec);
    std::string extension;
    if (ZendalTools::matchStrWithRegex(url, "(?i).*\\.png"))
        extension = "png";
    else if (ZendalTools::matchStrWithRegex(url, "(?i).*\\.(jpg|jpeg)"))
        extension = "jpg";
    else
        return;
    auto file = folder / (ZendalTools::createUUID() + "." + extension);
    if (platform::fs::exists(file, ec)) return;
    auto bytes = extension == "png" ? image.pngData() : image.jpegData(0.5);
    if (bytes.empty() || !platform::Files::writeAtomically(file, bytes)) return;
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObjectForKey(url, cacheKey + "Url");
    defaults.setObjectForKey(file.string(), cacheKey + "LocalPath");
}

std::any ZendalStart::serve(const DavedActionRequest& request) {
    const std::string& name = request.actionName();
    if (name == "ZendalStart") return start();
    if (name == "zendalGetLogoUrl") {
        logoPage(request.requestData());
        return {};
    }
    if (name == "downloadUserLogo") {
        const ZendalList& data = zendal::list(request.requestData());
        std::string owner = zendal::text(data, 1).value_or("");
        auto image = doDownloadLogoPageWithCachedKey(zendal::text(data, 0).value_or(""), owner + "UserLogo");
        ZendalList answer{owner};
        if (image) answer.emplace_back(image);
        return answer;
    }
    return {};
}
