#pragma once
// One menu box of the video home.
#include <string>

#include "platform/foundation/Value.h"

struct BoxesModel {
    platform::Value videos = platform::Value::array();  // the box's programmes, as the server sent them
    std::string action;
    std::string actionURL;
    std::string childStyle;
    std::string name;
    std::string parent_id;
    std::string tid;
    std::string outerimg;
    platform::Value display_type;
    float height = 0;
};
