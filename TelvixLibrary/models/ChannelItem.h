#pragma once
// One video of a channel.
#include <string>

#include "platform/foundation/Value.h"

struct ChannelItem {
    platform::Value itemId;
    platform::Value totalTime;
    std::string picUrl_448x252;
    std::string playtimes_str;
    std::string title;
    std::string playtimes;
    std::string picUrl_200x112;
    std::string icode;
    std::string playUrl;
    std::string timeStr;
};
