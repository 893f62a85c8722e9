#pragma once
// One row of the by-type listing's request cache.
#include <cstdint>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class FileTypeOperationRecord : public FXObject {
public:
    FileTypeOperationRecord() = default;

    std::int64_t contentType = 0;
    std::int64_t contentPage = 0;
    // -1 while a refresh from the server runs, 0 once it has finished.
    std::int64_t lastRequest = 0;
    std::optional<std::string> localUpdateTime;
};
