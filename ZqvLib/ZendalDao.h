#pragma once
// The wallet's store of sign-in records: one row per mobile number in
// "com.daved.zendal.dat" (Documents), holding references; the passwords
// themselves, scrambled under the store key, are in the keychain under
// their references. Rows of earlier clients held the passwords in the
// table: they are converted when read. One object per use: open, work, close.
#include <optional>
#include <string>

#include "framework/DavedBaseDAO.h"
#include "platform/foundation/Value.h"

class ZendalDao {
public:
    static constexpr const char* kFileName = "com.daved.zendal.dat";
    static constexpr const char* kKeychainService = "ZendalDao";

    ZendalDao();
    ~ZendalDao();

    // 0 when the file is open, else SQLite's code.
    int open();
    void close();
    // Creates the table; 0, SQLite's code, or -1 when the file is not open.
    int zendal_init();
    // {id, username, lastOprTime, gesturePwd, loginPwd}, the passwords read back; nothing without a row.
    std::optional<platform::Value> getInfoFromUser(const std::optional<std::string>& mobile);
    // The record saved last.
    std::optional<platform::Value> getLastOppUser();
    // Replaces the number's row and its kept passwords; the insert's code, 0 on success.
    int saveUserInfoWithGesturePwdWithLoginPwd(const std::optional<std::string>& mobile,
                                               const std::optional<std::string>& gesturePwd,
                                               const std::optional<std::string>& loginPwd);

private:
    // A new reference under which the password is kept, protected.
    std::string keep(const std::optional<std::string>& password) const;
    // The password a column value stands for: read back through its reference, or the value itself.
    // `reference`: the column holds a keychain reference (isReference).
    platform::Value readBack(const platform::Value& column, bool reference) const;
    void forget(const platform::Value& column) const;

    DavedBaseDAO db_;
    platform::Bytes scrambleKey_;  // the store key as the scrambling uses it, prepared once
};
