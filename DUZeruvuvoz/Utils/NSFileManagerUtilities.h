#pragma once
// Class operations for finding, listing, making and removing files in the
// Documents folder, the application bundle or any folder, writing a
// photo-library asset to a file and loading an image from the bundle. Walking
// a folder means its deep enumeration, a folder's entry before its contents.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ALAsset;
class Image;
struct Error;
}  // namespace platform

class NSFileManagerUtilities {
public:
    using Text = std::optional<std::string>;

    // The full path of the first walked item whose last component is the name (case kept).
    static Text pathForItemNamedInFolder(const std::string& name, const std::string& folder);
    static Text pathForDocumentNamed(const std::string& name);
    static Text pathForBundleDocumentNamed(const std::string& name);
    // Relative paths of the walked items that are not folders.
    static std::vector<std::string> filesInFolder(const std::string& folder);
    // Full paths of the walked items whose extension is `extension`, case ignored.
    static std::vector<std::string> pathsForItemsMatchingExtensionInFolder(const std::string& extension,
                                                                          const std::string& folder);
    static std::vector<std::string> pathsForDocumentsMatchingExtension(const std::string& extension);
    static std::vector<std::string> pathsForBundleDocumentsMatchingExtension(const std::string& extension);
    // folder/name, made a folder when nothing is there; nothing when making it failed.
    static Text folderForItemNamedInFolder(const std::string& name, const std::string& folder);
    static Text folderForDocumentNamed(const std::string& name);
    // Copies the asset's bytes in 1 MiB pieces; NO only when the file cannot be opened.
    static bool exportDataToURLErrorAndAsset(const std::string& path, platform::Error* error,
                                             const std::shared_ptr<platform::ALAsset>& asset);
    static void removeItemsAtFolder(const std::string& folder);
    static std::shared_ptr<platform::Image> imageNamed(const std::string& name);
};
