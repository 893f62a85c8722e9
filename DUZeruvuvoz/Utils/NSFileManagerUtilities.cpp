#include "DUZeruvuvoz/Utils/NSFileManagerUtilities.h"

#include <filesystem>
#include <fstream>

#include "platform/device/photos/ALAsset.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Image.h"

namespace fs = std::filesystem;

namespace {

// The walked items of a folder, relative to it, a folder before its contents.
std::vector<fs::path> walkFolder(const std::string& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        out.push_back(it->path().lexically_relative(folder));
    return out;
}

std::string documents() { return platform::Files::documentsDir().string(); }
std::string bundle() { return platform::Bundle::main()->bundlePath().string(); }

}  // namespace

NSFileManagerUtilities::Text NSFileManagerUtilities::pathForItemNamedInFolder(const std::string& name,
                                                                            const std::string& folder) {
    for (const auto& item : walkFolder(folder))
        if (item.filename().string() == name) return (fs::path(folder) / item).string();
    return std::nullopt;
}

NSFileManagerUtilities::Text NSFileManagerUtilities::pathForDocumentNamed(const std::string& name) {
    return pathForItemNamedInFolder(name, documents());
}

NSFileManagerUtilities::Text NSFileManagerUtilities::pathForBundleDocumentNamed(const std::string& name) {
    return pathForItemNamedInFolder(name, bundle());
}

std::vector<std::string> NSFileManagerUtilities::filesInFolder(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& item : walkFolder(folder)) {
        std::error_code ec;
        if (!fs::is_directory(fs::path(folder) / item, ec)) out.push_back(item.string());
    }
    return out;
}

std::vector<std::string> NSFileManagerUtilities::pathsForItemsMatchingExtensionInFolder(const std::string& extension,
                                                                                       const std::string& folder) {
    std::vector<std::string> out;
    const auto wanted = platform::Text::lowercase(extension);
    for (const auto& item : walkFolder(folder)) {
        auto ext = item.extension().string();
        if (!ext.empty() && platform::Text::lowercase(ext.substr(1)) == wanted) out.push_back((fs::path(folder) / item).string());
    }
    return out;
}

std::vector<std::string> NSFileManagerUtilities::pathsForDocumentsMatchingExtension(const std::string& extension) {
    return pathsForItemsMatchingExtensionInFolder(extension, documents());
}

std::vector<std::string> NSFileManagerUtilities::pathsForBundleDocumentsMatchingExtension(const std::string& extension) {
    return pathsForItemsMatchingExtensionInFolder(extension, bundle());
}

NSFileManagerUtilities::Text NSFileManagerUtilities::folderForItemNamedInFolder(const std::string& name,
                                                                              const std::string& folder) {
    auto path = fs::path(folder) / name;
    std::error_code ec;
    if (fs::exists(path, ec)) return path.string();
    if (!fs::create_directories(path, ec) || ec) return std::nullopt;
    return path.string();
}

NSFileManagerUtilities::Text NSFileManagerUtilities::folderForDocumentNamed(const std::string& name) {
    return folderForItemNamedInFolder(name, documents());
}

bool NSFileManagerUtilities::exportDataToURLErrorAndAsset(const std::string& path, platform::Error* error,
                                                          const std::shared_ptr<platform::ALAsset>& asset) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    if (!asset) return true;
    auto representation = asset->defaultRepresentation();
    std::vector<std::uint8_t> buffer(1048576, 0);
    std::int64_t offset = 0;
    for (;;) {
        auto read = representation->getBytesFromOffsetLength(buffer.data(), offset, buffer.size(), error);
        if (read == 0) break;
        out.write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(read));
        offset += static_cast<std::int64_t>(read);
    }
    return true;
}

void NSFileManagerUtilities::removeItemsAtFolder(const std::string& folder) {
    for (const auto& entry : filesInFolder(folder)) {
        if (auto found = pathForItemNamedInFolder(entry, folder)) {
            std::error_code ec;
            fs::remove_all(*found, ec);
        }
    }
}

std::shared_ptr<platform::Image> NSFileManagerUtilities::imageNamed(const std::string& name) {
    auto path = pathForBundleDocumentNamed(name);
    auto data = path ? platform::Files::read(*path) : std::nullopt;
    return data ? platform::Image::imageWithData(*data) : nullptr;
}
