/*
 * Binds the row's outlets by name and registers the class, so that a row can be built from its
 * interface file.
 */
#include "TelvixLibrary/live/ChannelCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void ChannelCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("channelImg", channelImg_);
    c.outlet("thumbnailImageView", thumbnailImageView_);
    c.outlet("nameLab", nameLab_);
    c.outlet("lineView", lineView_);
}

namespace {
const platform::RegisterView<ChannelCell> registeredChannelCell(ChannelCell::kClassName);
}
