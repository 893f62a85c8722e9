#pragma once
// The copy of a photo downloaded from the cloud into the phone's saved-photos
// album. The album may refuse it (no access, not an image, no room left), and
// the file may be gone or unreadable by then; either way the user is told,
// in one wording, with the photo's number in its batch. The file stays where
// it is: each caller clears its downloads in its own way.
#include <cstdint>
#include <functional>
#include <string>

namespace PhoneAlbum {

// Hears on the main thread whether the album took the photo.
using Done = std::function<void(bool saved)>;

// On the main thread.
void saveDownloadedPhoto(const std::string& path, std::int64_t number, Done done = nullptr);

}  // namespace PhoneAlbum
