#include "platform/device/photos/ALAsset.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "platform/device/photos/ALAssetsLibrary.h"
#include "platform/foundation/Value.h"

namespace platform {

Value ALAsset::valueForProperty(const std::string& property) const {
    if (property == ALAssetPropertyType) return type_;
    if (property == ALAssetPropertyDate) return date_.timeIntervalSince1970();
    if (property == ALAssetPropertyAssetURL) return url_;
    return nullptr;
}

std::int64_t ALAssetRepresentation::size() const {
    std::error_code ec;
    const auto s = std::filesystem::file_size(file_, ec);
    return ec ? 0 : static_cast<std::int64_t>(s);
}

std::string ALAssetRepresentation::UTI() const {
    std::string ext = file_.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".jpg" || ext == ".jpeg") return "public.jpeg";
    if (ext == ".png") return "public.png";
    if (ext == ".gif") return "com.compuserve.gif";
    if (ext == ".heic") return "public.heic";
    if (ext == ".mov") return "com.apple.quicktime-movie";
    if (ext == ".mp4") return "public.mpeg-4";
    return "";
}

std::size_t ALAssetRepresentation::getBytesFromOffsetLength(std::uint8_t* buffer, std::int64_t offset,
                                                            std::size_t length, Error* error) const {
    const auto fail = [error](std::string message) -> std::size_t {
        if (error) *error = Error{ALAssetsLibraryErrorDomain, ALAssetsLibraryDataUnavailableError, std::move(message)};
        return 0;
    };
    if (!buffer || length == 0) return fail("nothing to read into");
    if (offset < 0 || offset >= size()) return fail("offset beyond the asset");
    std::ifstream in(file_, std::ios::binary);
    if (!in) return fail("the asset's file cannot be read");
    in.seekg(offset);
    in.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(length));
    const auto got = static_cast<std::size_t>(in.gcount());
    return got ? got : fail("the asset's file cannot be read");
}

}  // namespace platform
