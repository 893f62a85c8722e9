#pragma once
// The portal web server on loopback. It serves the one page the application
// asks for, "GetAppVersionCode.jsp", and checks its query as the portal does:
// "imei" with the device identifier and "networkState" "0" (cellular) or "1",
// and the "citycode" header; a malformed query gets an HTML error page, as a
// web server answers. Every other path is one of the operator's web pages
// (sandbox/WebPages.h), and the scan-to-pay page's form is answered.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"
#include "sandbox/StandInServer.h"

namespace sandbox {

struct PortalQuery {
    std::string page;
    std::string imei;
    std::string networkState;
    std::string citycode;
    bool sentCellphone = false;  // the portal query carries no phone number
};

class PortalStandIn : public StandInServer {
public:
    ~PortalStandIn() override { stop(); }
    static constexpr const char* kVersionPage = "GetAppVersionCode.jsp";
    // Where the scan-to-pay page posts its form.
    static constexpr const char* kScanPayPath = "/app/scanpay/pay";

    PortalStandIn();
    explicit PortalStandIn(Options options);

    // What a page answers instead of its usual reply.
    void setRawReply(const std::string& page, Reply reply);
    std::vector<PortalQuery> queries() const;  // the well-formed ones

    static platform::Value versionReply();

private:
    void handle(const httplib::Request& request, httplib::Response& response);

    mutable std::mutex mutex_;
    std::map<std::string, Reply> rawReplies_;
    std::vector<PortalQuery> queries_;
};

}  // namespace sandbox
