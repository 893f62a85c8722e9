#pragma once
// One photo or video of the library and its one representation: the stored
// file, read in pieces.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/ValueForward.h"

namespace platform {

inline constexpr const char* ALAssetPropertyType = "ALAssetPropertyType";
inline constexpr const char* ALAssetPropertyDate = "ALAssetPropertyDate";
inline constexpr const char* ALAssetPropertyAssetURL = "ALAssetPropertyAssetURL";
inline constexpr const char* ALAssetTypePhoto = "ALAssetTypePhoto";
inline constexpr const char* ALAssetTypeVideo = "ALAssetTypeVideo";

class ALAssetRepresentation {
public:
    ALAssetRepresentation(std::filesystem::path file, std::string url, std::string filename)
        : file_(std::move(file)), url_(std::move(url)), filename_(std::move(filename)) {}

    std::int64_t size() const;
    // Copies up to `length` bytes from `offset` into `buffer`; 0, with an
    // error, when nothing can be read there.
    std::size_t getBytesFromOffsetLength(std::uint8_t* buffer, std::int64_t offset, std::size_t length,
                                         Error* error = nullptr) const;
    const std::string& url() const { return url_; }
    const std::string& filename() const { return filename_; }
    // The uniform type identifier of the stored file ("public.jpeg",
    // "public.png", "com.compuserve.gif", "com.apple.quicktime-movie"...),
    // from its kind as the album stored it; empty when unknown.
    std::string UTI() const;

private:
    std::filesystem::path file_;
    std::string url_;
    std::string filename_;
};

class ALAsset {
public:
    ALAsset(std::string type, Date date, std::string url, std::filesystem::path file, std::string filename)
        : type_(std::move(type)), date_(date), url_(std::move(url)), file_(std::move(file)),
          filename_(std::move(filename)) {}

    // ALAssetPropertyType (text), ALAssetPropertyDate (seconds since 1970),
    // ALAssetPropertyAssetURL (text); null for other names.
    Value valueForProperty(const std::string& property) const;
    const std::string& type() const { return type_; }
    Date date() const { return date_; }
    const std::string& url() const { return url_; }
    std::shared_ptr<ALAssetRepresentation> defaultRepresentation() const {
        return std::make_shared<ALAssetRepresentation>(file_, url_, filename_);
    }

private:
    std::string type_;
    Date date_;
    std::string url_;
    std::filesystem::path file_;
    std::string filename_;
};

}  // namespace platform
