/*
 * Turns a cache row into the texts a tile shows, using a table of member pointers in place of one
 * assignment per field.
 */
#include "features/life-home/grid/SDHomeGridItemModel.h"

#include "features/life-home/home/Sqlite.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

std::string SDHomeGridItemModel::fallbackIconUrl() {
    return platform::Settings::shared().string("life.web_server") + "/lifemoudle/ic_ylyy.png";
}

SDHomeGridItemModel SDHomeGridItemModel::itemWithRow(const platform::Value& row) {
    // The model's texts in the cache's column order.
    static constexpr std::string SDHomeGridItemModel::*kColumns[] = {
        &SDHomeGridItemModel::moduleId, &SDHomeGridItemModel::moduleName, &SDHomeGridItemModel::moduleDesc,
        &SDHomeGridItemModel::moduleStatus, &SDHomeGridItemModel::discount, &SDHomeGridItemModel::moduleType,
        &SDHomeGridItemModel::h5Url, &SDHomeGridItemModel::imgUrl, &SDHomeGridItemModel::sequence,
        &SDHomeGridItemModel::updateTime, &SDHomeGridItemModel::desktop, &SDHomeGridItemModel::isNew};
    // Stops the build when the table's length and the last column's number differ.
    static_assert(std::size(kColumns) == std::size_t(Sqlite::Column::IsNew));
    SDHomeGridItemModel m;
    // Columns are read from 1, so entry 0 takes column 1 and entry 11 takes column 12. The table
    // order must therefore match the column order.
    for (std::size_t i = 0; i < std::size(kColumns); ++i) m.*kColumns[i] = Sqlite::rowText(row, Sqlite::Column(i + 1));
    // Searching at position 0 alone tests the beginning, so an empty address also gets the
    // fallback.
    if (m.imgUrl.rfind("http", 0) != 0) m.imgUrl = fallbackIconUrl();
    return m;
}
