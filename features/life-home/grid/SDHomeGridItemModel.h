#pragma once
// One cached life module as the grids show it: the twelve texts of its
// cache row.
#include <string>

#include "platform/foundation/ValueForward.h"

struct SDHomeGridItemModel {
    std::string moduleId, moduleName, moduleDesc, moduleStatus, discount, moduleType, h5Url, imgUrl, sequence,
        updateTime, desktop, isNew;

    // From a cache row; an icon address that does not begin with "http" is
    // replaced by the fallback icon of the application's web server.
    static SDHomeGridItemModel itemWithRow(const platform::Value& row);
    static std::string fallbackIconUrl();
};
