#pragma once
// One entry of the translation list: a source text (type 0) or its
// translation (type 1), measured once when made.
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

struct VMFrameTransDataObject {
    int type = 0;
    std::string content;
    std::string time;
    platform::Size labelSize;
    double cellHeight = 0;

    static std::shared_ptr<VMFrameTransDataObject> initWithParmType(const std::string& content, int type);
};
