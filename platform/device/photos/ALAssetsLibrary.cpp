#include "platform/device/photos/ALAssetsLibrary.h"

#include <algorithm>
#include <cctype>

#include "platform/crypto/Uuid.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

namespace platform {

namespace {

std::mutex& photosMutex() {
    static std::mutex m;
    return m;
}
std::optional<ALAuthorizationStatus>& photosAnswer() {
    static std::optional<ALAuthorizationStatus> a;
    return a;
}

fs::path albumDir() {
    const auto dir = Files::sandboxRoot() / "Media" / "DCIM";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

fs::path indexFile() { return albumDir() / "album.json"; }

Value loadIndex() {
    auto text = Files::readText(indexFile());
    Value v = text ? Value::parse(*text, nullptr, false) : Value::array();
    if (!v.is_array()) {
        Log::system().warn("photos: the album index is damaged; moved aside");
        Files::moveAside(indexFile());
        return Value::array();
    }
    return v;
}

bool readable() { return ALAssetsLibrary::authorizationStatus() == ALAuthorizationStatusAuthorized; }

// An asset's identifier names a file: only identifiers the library could have made are looked at.
std::optional<std::string> identifierOf(const std::string& url) {
    if (url.rfind("assets-library://asset/", 0) != 0) return std::nullopt;
    const auto at = url.find("id=");
    if (at == std::string::npos) return std::nullopt;
    std::string id = url.substr(at + 3, url.find('&', at) == std::string::npos ? std::string::npos : url.find('&', at) - at - 3);
    if (id.empty() || !std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c) || c == '-'; }))
        return std::nullopt;
    return id;
}

std::string imageExtension(const Bytes& d) {
    if (d.size() > 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return "JPG";
    if (d.size() > 8 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G') return "PNG";
    if (d.size() > 6 && d[0] == 'G' && d[1] == 'I' && d[2] == 'F') return "GIF";
    return "";
}

std::shared_ptr<ALAsset> assetOf(const Value& entry) {
    const std::string id = entry.value("id", ""), ext = entry.value("ext", "");
    const std::string url = "assets-library://asset/asset." + ext + "?id=" + id + "&ext=" + ext;
    return std::make_shared<ALAsset>(entry.value("type", ALAssetTypePhoto),
                                     Date::fromTimeIntervalSince1970(entry.value("date", 0.0)), url,
                                     albumDir() / (id + "." + ext), entry.value("filename", id + "." + ext));
}

}  // namespace

ALAuthorizationStatus ALAssetsLibrary::authorizationStatus() {
    std::lock_guard lock(photosMutex());
    if (photosAnswer()) return *photosAnswer();
    const std::string s = Settings::shared().string("device.photos_authorization");
    if (s == "denied") return ALAuthorizationStatusDenied;
    if (s == "restricted") return ALAuthorizationStatusRestricted;
    if (s == "notDetermined") return ALAuthorizationStatusNotDetermined;
    return ALAuthorizationStatusAuthorized;
}

void ALAssetsLibrary::setAuthorizationStatus(ALAuthorizationStatus status) {
    std::lock_guard lock(photosMutex());
    photosAnswer() = status;
}

std::optional<std::string> ALAssetsLibrary::saveToAlbum(const Bytes& data, const std::string& ext,
                                                        const std::string& type, Error* error) {
    const auto fail = [error](long code, std::string message) -> std::optional<std::string> {
        if (error) *error = Error{ALAssetsLibraryErrorDomain, code, std::move(message)};
        return std::nullopt;
    };
    if (!readable()) return fail(ALAssetsLibraryAccessUserDeniedError, "the user denied access to the photos");
    std::lock_guard lock(photosMutex());
    std::string id = Uuid::create();
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::toupper(c); });
    if (!Files::writeAtomically(albumDir() / (id + "." + ext), data))
        return fail(ALAssetsLibraryWriteFailedError, "the album could not be written");
    Value index = loadIndex();
    const Value entry = {{"id", id}, {"ext", ext}, {"type", type}, {"date", Date::now().timeIntervalSince1970()},
                         {"filename", "IMG_" + std::to_string(1000 + index.size()) + "." + ext}};
    index.push_back(entry);
    if (!Files::writeAtomically(indexFile(), index.dump(2))) return fail(ALAssetsLibraryWriteFailedError, "the album index could not be written");
    // Whoever shows the album (a picker opened meanwhile) learns of the new asset.
    Dispatch::main().async([] { NotificationCenter::defaultCenter().post(ALAssetsLibraryChangedNotification); });
    return assetOf(entry)->url();
}

std::shared_ptr<ALAsset> ALAssetsLibrary::find(const std::string& assetURL) {
    auto id = identifierOf(assetURL);
    if (!id) return nullptr;
    std::lock_guard lock(photosMutex());
    for (const auto& entry : loadIndex())
        if (entry.is_object() && entry.value("id", "") == *id) return assetOf(entry);
    return nullptr;
}

void ALAssetsLibrary::assetForURLResultBlockFailureBlock(const std::string& assetURL, ResultBlock result,
                                                         FailureBlock failure) {
    Dispatch::global().async([assetURL, result = std::move(result), failure = std::move(failure)] {
        if (!readable()) {
            if (failure) failure(Error{ALAssetsLibraryErrorDomain, ALAssetsLibraryAccessUserDeniedError, "User denied access"});
            return;
        }
        if (result) result(find(assetURL));
    });
}

void ALAssetsLibrary::writeImageDataToSavedPhotosAlbumMetadataCompletionBlock(const Bytes& imageData, const Value&,
                                                                              WriteCompletion completion) {
    writeImageDataToSavedPhotosAlbumCompletionBlock(imageData, std::move(completion));
}

void ALAssetsLibrary::writeImageDataToSavedPhotosAlbumCompletionBlock(const Bytes& imageData,
                                                                      WriteCompletion completion) {
    Dispatch::global().async([imageData, completion = std::move(completion)] {
        Error error;
        const std::string ext = imageExtension(imageData);
        std::optional<std::string> url;
        if (ext.empty())
            error = Error{ALAssetsLibraryErrorDomain, ALAssetsLibraryWriteFailedError, "the data is not an image"};
        else
            url = saveToAlbum(imageData, ext, ALAssetTypePhoto, &error);
        if (completion) completion(url.value_or(""), url ? std::nullopt : std::optional<Error>(error));
    });
}

void ALAssetsLibrary::writeVideoAtPathToSavedPhotosAlbumCompletionBlock(const std::string& path,
                                                                        WriteCompletion completion) {
    Dispatch::global().async([path, completion = std::move(completion)] {
        Error error{ALAssetsLibraryErrorDomain, ALAssetsLibraryWriteFailedError, "no video at that path"};
        std::optional<std::string> url;
        if (auto data = Files::read(path)) {
            std::string ext = fs::path(path).extension().string();
            ext = ext.empty() ? "MOV" : ext.substr(1);
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
            url = saveToAlbum(*data, ext, ALAssetTypeVideo, &error);
        }
        if (completion) completion(url.value_or(""), url ? std::nullopt : std::optional<Error>(error));
    });
}

std::vector<std::shared_ptr<ALAsset>> ALAssetsLibrary::savedPhotos() const {
    if (!readable()) return {};
    std::lock_guard lock(photosMutex());
    std::vector<std::shared_ptr<ALAsset>> out;
    for (const auto& entry : loadIndex())
        if (entry.is_object()) out.push_back(assetOf(entry));
    return out;
}

}  // namespace platform
