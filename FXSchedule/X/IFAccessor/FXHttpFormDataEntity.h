#pragma once
// The content of a form request: plain fields {"key", "value"} and file parts
// {"key", "fileName", "contentType", "data"}, each list in the order of the
// add calls. A file part's "data" is a file path (text) or bytes (binary); a
// missing argument leaves its key out.
#include <memory>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"
#include "platform/foundation/Value.h"

class FXHttpFormDataEntity : public FXObject {
public:
    static std::shared_ptr<FXHttpFormDataEntity> entity() {
        return std::shared_ptr<FXHttpFormDataEntity>(new FXHttpFormDataEntity());
    }

    // The value's text form is stored ("12" for the number 12).
    void addPostValueForKey(const FXId& value, const std::string& key);
    void addFileWithFileNameAndContentTypeForKey(const std::string& path, const std::string& fileName,
                                                 const std::string& contentType, const std::string& key);
    void addFileForKey(const std::string& path, const std::string& key);
    void addDataWithFileNameAndContentTypeForKey(const platform::Bytes& data, const std::string& fileName,
                                                 const std::string& contentType, const std::string& key);
    void addDataForKey(const platform::Bytes& data, const std::string& key);

    const platform::Value& postData() const { return postData_; }
    const platform::Value& fileData() const { return fileData_; }

    std::string description() const override;

private:
    FXHttpFormDataEntity() = default;
    platform::Value postData_ = platform::Value::array();
    platform::Value fileData_ = platform::Value::array();
};
