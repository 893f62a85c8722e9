#pragma once
// Posts the text-framed delete command ("BEGIN[[" ... "]]END") to the
// contacts-sync server and reads the JSON section of its reply.
#include <memory>
#include <optional>
#include <string>

#include "SyncLibary/CVHttpRequest.h"
#include "SyncLibary/CVSuperNetworkEngine.h"

class CVDeleteContactEngineDelegate {
public:
    virtual ~CVDeleteContactEngineDelegate() = default;
    virtual void deleteContactSuccess(const std::string& /*json*/) {}
    virtual void deleteContactFailErrorMsg(long long /*code*/, const std::string& /*message*/) {}
};

class CVDeleteContactEngine : public CVSuperNetworkEngine,
                              public CVHttpRequestDelegate,
                              public std::enable_shared_from_this<CVDeleteContactEngine> {
public:
    static std::shared_ptr<CVDeleteContactEngine> create();
    ~CVDeleteContactEngine() override;

    // Raises "jsonStr could not be nil" without a text.
    void startWithJsonStr(const std::optional<std::string>& json);
    static std::string bodyForJson(const std::string& json);
    // The text between the first "BEGIN:JSON" line and the first "END:JSON";
    // nothing when the reply does not hold both, in that order.
    static std::optional<std::string> jsonSection(const std::string& reply);

    void httpRequestFinish(const std::optional<platform::Bytes>& data) override;
    void httpRequestFail(long long code) override;

    std::weak_ptr<CVDeleteContactEngineDelegate> delegate;
    std::shared_ptr<CVHttpRequest> request;

private:
    CVDeleteContactEngine() = default;
};
