#pragma once
// What the contacts-backup steps share: the backup folder's catalog ID and
// the "nothing to do" code, step records, the callbacks, the index files,
// the volume key and finding the session of an inner operation's callback.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXTypes.h"

class FXDictionary;
class FXGeneralActionBase;
class NDManagerOperation;
class NDOperationSession;

namespace ndcontact {

inline constexpr const char* kBackupCatalogID = "00019700101000000052";
inline constexpr const char* kNothingToDo = "20121221";

std::shared_ptr<NDManagerOperation> record(std::int32_t type, const std::shared_ptr<NDOperationSession>& session,
                                           bool success = false, const char* resultCode = "0");
// One callback with the record, the input and, when present, the output.
void callBack(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<NDManagerOperation>& operation,
              const FXId& input, const FXId& output);
void fail(FXGeneralActionBase& action, const std::shared_ptr<NDOperationSession>& session, const char* domain,
          long code);
// Ends the step as failed without an error (a cancel).
void failQuietly(FXGeneralActionBase& action, const std::shared_ptr<NDOperationSession>& session);

std::string joined(const std::optional<std::string>& folder, const std::optional<std::string>& name);
bool fileExists(const std::string& path);
// The entry map of an index file; empty when it cannot be read.
std::map<std::string, std::string> readIndex(const std::string& path);
std::int64_t sizeOfEntry(const std::map<std::string, std::string>& index, const std::string& name);
std::int64_t fileSize(const std::string& path);

// The key of a volume: the signed-in user's ID and the volume's time stamp.
// It is the backup format; it never goes into a trace.
std::string volumeKey(const std::string& stamp);
// The time stamp of a volume's name: its second "_" field, empty with fewer than three.
std::string stampOfVolume(const std::string& name);
std::string withEnding(const std::string& name, const std::string& from, const std::string& to);

// The outer session of an inner operation's callback of the given operation
// type, in use; nothing (the trace "session被取消" when it is gone) otherwise.
// `inner` receives the inner operation's record.
std::shared_ptr<NDOperationSession> sessionOfCallback(FXGeneralActionBase& action, const FXId& callback,
                                                      std::int32_t type, std::shared_ptr<NDManagerOperation>* inner,
                                                      bool* gone);

}  // namespace ndcontact
