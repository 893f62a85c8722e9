#pragma once
// One page of a listing: the listed folder, the total the service reports and
// the folders and files of the page. Both lists are absent in a new record.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"

class NDGetDiskResult : public FXObject {
public:
    NDGetDiskResult() = default;

    std::optional<std::string> parentCatalogID;
    // The total of a listing reply; read from a listing dictionary, the kind of
    // listing (0 both kinds or none, 1 catalogs only, 2 contents only).
    std::int64_t nodeCount = 0;
    std::optional<std::vector<std::shared_ptr<CatalogInfo>>> catalogList;
    std::optional<std::vector<std::shared_ptr<NDContentInfo>>> contentList;
};
