#include "VemoriSDK/VMFrameTransDataObject.h"

#include "VemoriSDK/Tools/ResolutionMatchingUtil.h"
#include "VemoriSDK/VMFrameUtil.h"
#include "platform/ui/Screen.h"

std::shared_ptr<VMFrameTransDataObject> VMFrameTransDataObject::initWithParmType(const std::string& content, int type) {
    using R = ResolutionMatchingUtil;
    auto entry = std::make_shared<VMFrameTransDataObject>();
    entry->type = type;
    entry->content = content;
    entry->time = VMFrameUtil::getCurDateString();
    const double width = platform::Screen::mainScreen().bounds().size.width - R::autoSizeScaleX(60);
    entry->labelSize = R::getSizeOfLabelLabelFontBaseWidthBaseHeigh(content, 14, width, 0);
    entry->cellHeight = entry->labelSize.height + R::autoSizeScaleY(40);
    return entry;
}
