#include "TelvixLibrary/net/DataProvider.h"

#include "platform/foundation/Log.h"

std::string DataProvider::p_getURLWithParametersForHost(const std::string& path, const std::string& host) const {
    return BaseAFHTTPManager::p_getURLWithParametersForHost(path, host);
}

// The providers' clients keep the default certificate handling, which
// validates chain and host name as well.
std::shared_ptr<platform::HttpTask> DataProvider::requestJsonWithParameterForHostCompletionFailure(
    const std::string& path, const std::string& host, BaseAFHTTPManager::Completion completion,
    BaseAFHTTPManager::Failure failure) {
    platform::Log::system().debug("JSON URL: {}", p_getURLWithParametersForHost(path, host));
    return BaseAFHTTPManager::requestJsonWithParameterForHostCompletionFailure(path, host, std::move(completion),
                                                                                std::move(failure));
}

std::shared_ptr<platform::HttpTask> DataProvider::requestXMLWithParameterForHostCompletionFailure(
    const std::string& path, const std::string& host, BaseAFHTTPManager::Completion completion,
    BaseAFHTTPManager::Failure failure) {
    return BaseAFHTTPManager::requestXMLWithParameterForHostCompletionFailure(path, host, std::move(completion),
                                                                               std::move(failure));
}
