#include "features/life-home/grid/SDHomeGridItemModel.h"

#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

std::string SDHomeGridItemModel::fallbackIconUrl() {
    return platform::Settings::shared().string("life.web_server") + "/lifemoudle/ic_ylyy.png";
}

SDHomeGridItemModel SDHomeGridItemModel::itemWithRow(const platform::Value& row) {
    auto text = [&](const char* key) {
        auto it = row.find(key);
        return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    SDHomeGridItemModel m{text("moduleId"),   text("moduleName"), text("moduleDesc"), text("moduleStatus"),
                          text("discount"),   text("moduleType"), text("h5Url"),      text("imgUrl"),
                          text("sequence"),   text("updateTime"), text("desktop"),    text("isNew")};
    if (m.imgUrl.rfind("http", 0) != 0) m.imgUrl = fallbackIconUrl();
    return m;
}
