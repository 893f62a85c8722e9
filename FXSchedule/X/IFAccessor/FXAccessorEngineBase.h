#pragma once
// What both accessor families share around their HTTP client: the client on
// the placeholder base address, the registry of running sequences, common
// headers, cancel, and the engine's completion reports.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"
#include "FXCore/X/Foundation/FXThread.h"
#include "FXCore/X/HttpEngine/FXHTTPRequestDelegate.h"
#include "FXSchedule/X/Manager/FXCancelable.h"
#include "FXSchedule/X/NIFAccessor/FXCancellationProcessor.h"

class FXHTTPClient;

class FXAccessorEngineBase : public FXObject, public FXHTTPRequestDelegate, public FXCancelable {
public:
    ~FXAccessorEngineBase() override;

    // Empty names or values are traced and still handed to the client.
    void addCommonHeaderForName(const std::optional<std::string>& value, const std::string& name);
    void removeCommonHeaderForName(const std::string& name);

    // Cancels the engine request of a running sequence and ends the sequence; no callback follows.
    void cancelOperation(std::uint32_t sequence) override;
    void cancelAllOperation();
    void detachTaskManager();

    // Every status is accepted: a completed exchange always ends in success.
    bool respondsToHandleResponse() const override { return true; }
    bool handleResponse(const std::shared_ptr<FXHTTPResponse>&) override { return true; }
    void requestSuccessWithResponse(const std::shared_ptr<FXHTTPRequest>& request,
                                    const std::shared_ptr<FXHTTPResponse>& response) override;
    void requestFailWithError(const std::shared_ptr<FXHTTPRequest>& request, const platform::Error& error) override;
    virtual void httpRequestDoneWithResponseRequestSuccessError(const std::shared_ptr<FXHTTPResponse>& response,
                                                                const std::shared_ptr<FXHTTPRequest>& request,
                                                                bool success,
                                                                const std::optional<platform::Error>& error) = 0;

    const std::shared_ptr<FXHTTPClient>& httpEngine() const { return m_httpEngine; }
    FXCancellationProcessor& operationProcessor() { return m_operationProcessor; }

protected:
    FXAccessorEngineBase();
    std::shared_ptr<FXHTTPRequestDelegate> selfDelegate();
    // The calling thread when it is a framework thread, else a normal worker thread.
    static std::shared_ptr<FXThread> callbackThreadForSender(bool* senderIsFrameworkThread);
    // Hands the request to the client and keeps, for cancel, the engine id
    // and the temporary files that go with the request.
    std::int64_t startEngineRequest(std::uint32_t sequence, const std::shared_ptr<FXHTTPRequest>& request,
                                    std::vector<std::string> temporaryFiles);

    FXCancellationProcessor m_operationProcessor;
    std::shared_ptr<FXHTTPClient> m_httpEngine;
};
