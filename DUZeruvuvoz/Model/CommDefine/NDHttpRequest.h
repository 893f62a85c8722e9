#pragma once
// One prepared request of the cloud service interface: the codec fills the
// body, the service accessor the address and headers.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class FXHttpFormDataEntity;

class NDHttpRequest : public FXObject {
public:
    NDHttpRequest() = default;

    std::optional<std::string> strUrl;
    std::map<std::string, std::string> dictHead;
    std::optional<std::string> strBody;
    std::optional<std::string> strMethod;
    std::int32_t type = 0;
    std::int32_t timeout = 0;
    std::shared_ptr<FXHttpFormDataEntity> formData;

    // Called by the codec after the body is set; the headers come from the accessor.
    void makeDefaultHead() {}
    std::string description() const override;

    static bool isiPad();
    static std::string getChannelValue();
    static std::string getUserAgentValue();
};
