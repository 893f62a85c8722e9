#pragma once
// The phone's photo library: the saved-photos album, kept as files in the
// sandbox folder Media/DCIM with an index of their dates and kinds. Assets are
// addressed as "assets-library://asset/asset.JPG?id=<identifier>&ext=JPG".
// Lookups and writes answer on a thread of the global queue. Access starts as
// the setting "device.photos_authorization".
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/photos/ALAsset.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/ValueForward.h"

namespace platform {

enum ALAuthorizationStatus {
    ALAuthorizationStatusNotDetermined = 0,
    ALAuthorizationStatusRestricted = 1,
    ALAuthorizationStatusDenied = 2,
    ALAuthorizationStatusAuthorized = 3,
};

inline constexpr const char* ALAssetsLibraryErrorDomain = "ALAssetsLibraryErrorDomain";
inline constexpr long ALAssetsLibraryWriteFailedError = -3300;
inline constexpr long ALAssetsLibraryDataUnavailableError = -3310;
inline constexpr long ALAssetsLibraryAccessUserDeniedError = -3311;
// Posted on the main loop after an asset has been saved to the album.
inline constexpr const char* ALAssetsLibraryChangedNotification = "ALAssetsLibraryChangedNotification";

class ALAssetsLibrary {
public:
    using ResultBlock = std::function<void(std::shared_ptr<ALAsset>)>;  // null: the address names nothing
    using FailureBlock = std::function<void(const Error&)>;
    using WriteCompletion = std::function<void(const std::string& assetURL, const std::optional<Error>& error)>;

    static ALAuthorizationStatus authorizationStatus();
    static void setAuthorizationStatus(ALAuthorizationStatus status);  // the user's choice (tests)

    void assetForURLResultBlockFailureBlock(const std::string& assetURL, ResultBlock result, FailureBlock failure);
    // The bytes must be an image (JPEG, PNG or GIF); the album keeps them as they are.
    void writeImageDataToSavedPhotosAlbumMetadataCompletionBlock(const Bytes& imageData, const Value& metadata,
                                                                 WriteCompletion completion);
    // The same without metadata, which the album does not keep anyway: callers need no value for it.
    void writeImageDataToSavedPhotosAlbumCompletionBlock(const Bytes& imageData, WriteCompletion completion);
    void writeVideoAtPathToSavedPhotosAlbumCompletionBlock(const std::string& path, WriteCompletion completion);

    // The album's assets, oldest first: the asset picker's source. Empty without access.
    std::vector<std::shared_ptr<ALAsset>> savedPhotos() const;

    // Blocking forms of the above, for the asynchronous calls and for tests.
    static std::optional<std::string> saveToAlbum(const Bytes& data, const std::string& ext, const std::string& type,
                                                  Error* error = nullptr);
    static std::shared_ptr<ALAsset> find(const std::string& assetURL);
};

}  // namespace platform
