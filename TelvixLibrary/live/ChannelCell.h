/*
 * Ties a table row to the views of its interface file through weak outlets, with one identifier
 * shared by the constructor and the table's registration.
 */
#pragma once
// A row of the live channel column: the channel's logo. Loaded from "ChannelCell".
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

class ChannelCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "ChannelCell";

    // The table must register and dequeue under this same text, or rows would not be reused.
    static constexpr const char* kReuseIdentifier = "cell";

    ChannelCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    // Empty when the outlet is unbound or its view is gone, so callers have to check.
    std::shared_ptr<platform::ImageView> channelImg() const { return channelImg_.lock(); }

private:
    // Weak, so the row's outlets do not keep the views alive.
    std::weak_ptr<platform::ImageView> channelImg_, thumbnailImageView_;
    std::weak_ptr<platform::Label> nameLab_;
    std::weak_ptr<platform::View> lineView_;
};
