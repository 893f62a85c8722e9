#pragma once
// One picture of a photo upload: its JPEG bytes and the file name announced.
#include <memory>
#include <string>

#include "platform/foundation/Bytes.h"

struct RuvexPicDataModel {
    platform::Bytes picData;
    std::string filename;

    static std::shared_ptr<RuvexPicDataModel> picDataModelWithPicDataFilename(platform::Bytes picData, std::string filename) {
        return std::make_shared<RuvexPicDataModel>(RuvexPicDataModel{std::move(picData), std::move(filename)});
    }
};
