#pragma once
// The family album's grid cell, from the interface file "GalleryCell": a
// picture filling the cell and a choice mark above it, hidden until chosen.
#include <memory>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/InterfaceFile.h"

class EMAsyncImageView;
namespace platform {
class ImageView;
}

class GalleryCell : public platform::CollectionViewCell, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "GalleryCell";
    explicit GalleryCell(std::string reuseIdentifier = {}) : platform::CollectionViewCell(std::move(reuseIdentifier)) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void prepareForReuse() override;

    // Made from the interface file, with the reuse identifier.
    static std::shared_ptr<GalleryCell> loadWithReuseIdentifier(const std::string& identifier);

    std::shared_ptr<EMAsyncImageView> picView() const { return picView_.lock(); }
    std::shared_ptr<platform::ImageView> checkView() const { return checkView_.lock(); }

private:
    std::weak_ptr<EMAsyncImageView> picView_;
    std::weak_ptr<platform::ImageView> checkView_;
};
