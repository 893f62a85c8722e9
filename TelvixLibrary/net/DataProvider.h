#pragma once
// Base of the module's data providers: a JSON GET (also "text/html") and an
// XML GET of a path after a base address, started and handed back.
#include <memory>
#include <string>

#include "TelvixLibrary/net/BaseAFHTTPManager.h"

class DataProvider {
public:
    virtual ~DataProvider() = default;

    std::string p_getURLWithParametersForHost(const std::string& path, const std::string& host) const;
    std::shared_ptr<platform::HttpTask> requestJsonWithParameterForHostCompletionFailure(
        const std::string& path, const std::string& host, BaseAFHTTPManager::Completion completion,
        BaseAFHTTPManager::Failure failure);
    std::shared_ptr<platform::HttpTask> requestXMLWithParameterForHostCompletionFailure(
        const std::string& path, const std::string& host, BaseAFHTTPManager::Completion completion,
        BaseAFHTTPManager::Failure failure);
};
