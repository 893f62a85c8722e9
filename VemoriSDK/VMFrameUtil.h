#pragma once
// The voice assistant's coding of requests and replies (gzip, then the first
// bytes scrambled with a key made of the request's time stamp and the body's
// length), the reading of a reply document into a dictionary, and small
// helpers: colours, the component's images, the time stamp, a debug file.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Image;
struct Color;
}  // namespace platform

class VMFrameUtil {
public:
    // Nothing when compression fails (logged); the caller sends nothing then.
    static std::optional<platform::Bytes> encodeDataAndXor(const platform::Bytes& data, const std::string& t);
    // Nothing when the bytes do not inflate, or inflate past the bound of a
    // reply read into memory ("net.max_reply_bytes"); an empty body gives empty data.
    static std::optional<platform::Bytes> decodeDataAndXor(const platform::Bytes& data, const std::string& t);
    static std::optional<platform::Bytes> compressData(const platform::Bytes& data);
    static std::optional<platform::Bytes> decompressData(const platform::Bytes& data);
    // The key's bytes over the first bytes of the data; the key is not repeated.
    static void scramble(platform::Bytes& data, const std::string& key);
    // A document as a dictionary: the root's children as keys, texts trimmed,
    // "__text" and "_"-prefixed attributes for elements that have more,
    // repeated elements as arrays, the root's name under "__name".
    static std::optional<platform::Value> dictionaryFromXmlData(const platform::Bytes& xml);

    static platform::Color hex2RGB(const std::string& text);
    static std::shared_ptr<platform::Image> imageOfColorWithSize(const platform::Color& colour, platform::Size size);
    static std::shared_ptr<platform::Image> imageofColor(const platform::Color& colour);
    // "VMFrameWork.bundle/<name>" of the application's resources.
    static std::shared_ptr<platform::Image> imageWithName(const std::string& name);
    // Now, local time, "yyyyMMddHHmmss".
    static std::string getCurDateString();
    static std::filesystem::path getCachePath(const std::string& name);
    static bool isFileExist(const std::filesystem::path& path);
    static std::string dictionaryToJson(const platform::Value& dictionary);
    static std::string getStringFromFile();
    static void writeDataToFile(const platform::Value& dictionary);
};
