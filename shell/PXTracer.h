#pragma once
// Usage trace records: one "|"-separated text per event, sent at once to the
// log server through the sender's trace-record upload, while the user
// context's isUploadPTracerData is "yes". Nothing is stored or retried.
#include <string>

class PXTracer {
public:
    // A click on a traced control: 19 fields.
    static void clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId(const std::string& subSystemId,
                                                                       const std::string& subModuleId,
                                                                       const std::string& functionId);
    // The network record with the signal strengths: 33 fields.
    void uploadUserNetworkData();
    // This platform has no status bar to read the raw strengths from: they stay empty.
    void updateSignalStrength();

    // The records as they would be sent now.
    static std::string clickRecord(const std::string& subSystemId, const std::string& subModuleId,
                                   const std::string& functionId);
    std::string networkRecord() const;

    const std::string& gsmSignalStrength() const { return gsm_; }
    void setGsmSignalStrength(const std::string& v) { gsm_ = v; }
    const std::string& lteSignalStrength() const { return lte_; }
    void setLteSignalStrength(const std::string& v) { lte_ = v; }
    const std::string& wifiSignalStrength() const { return wifi_; }
    void setWifiSignalStrength(const std::string& v) { wifi_ = v; }

private:
    std::string gsm_, lte_, wifi_;
};
