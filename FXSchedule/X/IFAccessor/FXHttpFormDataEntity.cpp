#include "FXSchedule/X/IFAccessor/FXHttpFormDataEntity.h"

#include "FXCore/X/Foundation/FXFormat.h"

void FXHttpFormDataEntity::addPostValueForKey(const FXId& value, const std::string& key) {
    postData_.push_back({{"key", key}, {"value", FXIsNil(value) ? std::string() : FXDescription(value)}});
}

void FXHttpFormDataEntity::addFileWithFileNameAndContentTypeForKey(const std::string& path, const std::string& fileName,
                                                                   const std::string& contentType,
                                                                   const std::string& key) {
    fileData_.push_back({{"key", key}, {"fileName", fileName}, {"contentType", contentType}, {"data", path}});
}

void FXHttpFormDataEntity::addFileForKey(const std::string& path, const std::string& key) {
    fileData_.push_back({{"key", key}, {"data", path}});
}

void FXHttpFormDataEntity::addDataWithFileNameAndContentTypeForKey(const platform::Bytes& data,
                                                                   const std::string& fileName,
                                                                   const std::string& contentType,
                                                                   const std::string& key) {
    fileData_.push_back(
        {{"key", key}, {"fileName", fileName}, {"contentType", contentType}, {"data", platform::Value::binary(data)}});
}

void FXHttpFormDataEntity::addDataForKey(const platform::Bytes& data, const std::string& key) {
    fileData_.push_back({{"key", key}, {"data", platform::Value::binary(data)}});
}

std::string FXHttpFormDataEntity::description() const {
    return FXFormat("FXHttpFormDataEntity<%p>{postData:%@, fileData:%@}", static_cast<const void*>(this),
                    postData_.dump(), fileData_.dump());
}
