#pragma once
// The video home's catalogue.
#include <string>

#include "platform/foundation/Value.h"

struct HomeModel {
    std::string search_default_word_for_ipad;
    platform::Value boxes = platform::Value::array();
    platform::Value banner = platform::Value::array();
    std::string index_channel_content_version;
};
