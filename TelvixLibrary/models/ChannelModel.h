#pragma once
// The owner of a video channel.
#include <string>

#include "platform/foundation/Value.h"

struct ChannelModel {
    std::string pic;
    std::string about_myself;
    std::string subed_count;
    std::string home_pic;
    platform::Value id;
    std::string view_count;
    std::string video_count;
    platform::Value totalPlaylistCount;
    platform::Value is_sub;
    std::string homeQrcode;
    platform::Value play_times;
    std::string nick;
    std::string sub_count;
    std::string homeUrl;
    std::string isVuser;
};
