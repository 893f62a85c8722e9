/*
 * Reads a photo file and hands its bytes to the phone's album; each outcome ends in one shared
 * closure, which tells the user of a failure and then answers the caller.
 */
#include "space/PhoneAlbum.h"

#include <optional>

#include "app/MyAlertManager.h"
#include "platform/device/photos/ALAssetsLibrary.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"

using namespace platform;

namespace PhoneAlbum {

void saveDownloadedPhoto(const std::string& path, std::int64_t number, Done done) {
    auto finish = [number, done = std::move(done)](bool saved) {
        if (!saved)
            MyAlertManager::showAlertMessage("第" + std::to_string(number) + "张照片未能存入相册");
        // Done defaults to null, and calling an empty std::function would throw.
        if (done) done(saved);
    };
    auto bytes = path.empty() ? std::nullopt : Files::read(path);
    if (!bytes) {
        Log::system().warn("a downloaded photo could not be read for the album");
        // Here done runs before this function returns, on the caller's thread; the album's answer
        // comes later.
        return finish(false);
    }
    ALAssetsLibrary().writeImageDataToSavedPhotosAlbumMetadataCompletionBlock(
        *bytes, Value::object(), [finish](const std::string&, const std::optional<Error>& error) {
            if (error) Log::system().warn("the album refused a downloaded photo: {}", error->message);
            // The flag is worked out before the hop, because error is only a reference lent to
            // this callback.
            Dispatch::main().async([finish, saved = !error] { finish(saved); });
        });
}

}  // namespace PhoneAlbum
