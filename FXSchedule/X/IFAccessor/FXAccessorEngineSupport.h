#pragma once
// What both accessor families do alike with engine requests: the text
// encodings and the engine request built from a record.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FXCore/X/HttpEngine/FXHTTPClient.h"
#include "FXCore/X/HttpEngine/FXHTTPRequestDelegate.h"
#include "FXSchedule/X/IFAccessor/FXAccessorRecordBase.h"

// The text-encoding numbers the accessors name "utf8" and "gb2312" (GB 18030).
inline constexpr std::uint64_t kFXGB18030StringEncoding = 0x80000632ull;

std::string FXAccessorEncodingName(std::uint64_t encoding);
// Nothing (and a trace) for a name other than "utf8" and "gb2312".
std::optional<std::uint64_t> FXAccessorEncodingForName(const std::string& name);

struct FXEngineRequest {
    std::shared_ptr<FXHTTPRequest> request;
    bool isDownload = false;
    std::vector<std::string> temporaryFiles;  // byte parts of a form, written out for the engine
};

// The engine request for a record, by its kind (download, upload, form, plain),
// with the record's common data; the record's body bytes are released. Raises
// the misuse error for a method outside the method table.
FXEngineRequest FXEngineRequestFromRecord(FXHttpAccessorRecordBase& record, const std::string& fullPath,
                                          const std::string& path, const std::shared_ptr<FXHTTPClient>& client,
                                          const std::shared_ptr<FXHTTPRequestDelegate>& delegate);

FXHeaderMap FXHeaderMapFromHttpHeaders(const platform::HttpHeaders& headers);
void FXRemoveTemporaryFiles(const std::vector<std::string>& paths);
