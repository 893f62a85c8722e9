/*
 * Binds the album grid cell to its interface file: the class is registered by name, the file's
 * outlets fill the two weak view pointers, and reuse puts the cell back to blank.
 */
#include "space/GalleryCell.h"

#include "app/widgets/EMAsyncImageView.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"

using namespace platform;

namespace {
const RegisterView<GalleryCell> registeredGalleryCell(GalleryCell::kClassName);
}  // namespace

void GalleryCell::declareConnections(InterfaceConnections& c) {
    c.outlet("picView", picView_);
    c.outlet("checkView", checkView_);
}

void GalleryCell::prepareForReuse() {
    CollectionViewCell::prepareForReuse();
    // Both pointers are weak and may be empty, hence the checks before use.
    if (auto pic = picView()) pic->setImageUrl(std::nullopt);
    if (auto check = checkView()) check->setHidden(true);
}

std::shared_ptr<GalleryCell> GalleryCell::loadWithReuseIdentifier(const std::string& identifier) {
    // One name serves as file name and as the class to look for in it.
    auto cell = InterfaceFile::firstObject<GalleryCell>(InterfaceFile::loadNibNamedOwner(kClassName, nullptr), kClassName);
    cell->setReuseIdentifier(identifier);
    return cell;
}
