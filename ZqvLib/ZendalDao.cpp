#include "ZqvLib/ZendalDao.h"

#include "RuvexSession/RuvexTools.h"
#include "ZqvLib/ZendalTools.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"

namespace {

constexpr const char* kSalt = "zendal";
constexpr const char* kSelectUser =
    "select id,username,lastOprTime,gesturePwd,loginPwd from user_info where username = ?";

// A keychain reference: 8-4-4-4-12 hexadecimal digits, the whole text. Told by
// its shape rather than by a regular expression, as every read asks it twice.
bool isReference(const platform::Value& column) {
    if (!column.is_string()) return false;
    const std::string& text = column.get_ref<const std::string&>();
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (i == 8 || i == 13 || i == 18 || i == 23 ? c != '-' : !hex) return false;
    }
    return true;
}

std::string text(const platform::Value& column) { return column.is_string() ? column.get<std::string>() : ""; }

platform::Value mobileParameter(const std::optional<std::string>& mobile) {
    return mobile ? platform::Value(*mobile) : platform::Value(nullptr);
}

}  // namespace

ZendalDao::ZendalDao() : scrambleKey_(ZendalTools::scrambleKey(platform::Settings::shared().string("wallet.store_key"))) {}

ZendalDao::~ZendalDao() { close(); }

int ZendalDao::open() { return db_.openDb(kFileName); }

void ZendalDao::close() { db_.closeDb(); }

int ZendalDao::zendal_init() {
    return db_.executeUpdate(
        "create table if not exists user_info (id INTEGER primary key autoincrement, username TEXT,lastOprTime TEXT , "
        "gesturePwd TEXT, loginPwd TEXT)");
}

std::string ZendalDao::keep(const std::optional<std::string>& password) const {
    std::string reference = ZendalTools::createUUID();
    auto scrambled = ZendalTools::encryptBytesDataWithScrambleKey(scrambleKey_, platform::toBytes(kSalt + password.value_or("")));
    platform::Keychain::standard().setPasswordText(kKeychainService, reference, RuvexTools::bytesToHex(scrambled));
    return reference;
}

platform::Value ZendalDao::readBack(const platform::Value& column, bool reference) const {
    if (!reference) return column;
    auto kept = platform::Keychain::standard().passwordText(kKeychainService, column.get<std::string>());
    if (!kept) return "";
    std::string plain = ZendalTools::scrambledHexToText(scrambleKey_, *kept);
    if (!platform::Text::isValidUtf8(plain)) return "";
    for (auto at = plain.find(kSalt); at != std::string::npos; at = plain.find(kSalt)) plain.erase(at, 6);
    return plain;
}

void ZendalDao::forget(const platform::Value& column) const {
    if (isReference(column)) platform::Keychain::standard().deletePassword(kKeychainService, column.get<std::string>());
}

std::optional<platform::Value> ZendalDao::getInfoFromUser(const std::optional<std::string>& mobile) {
    auto rows = db_.executeQuery(kSelectUser, {mobileParameter(mobile)});
    if (!rows || rows->empty()) return std::nullopt;
    platform::Value record = std::move(rows->front());
    platform::Value gesture = std::move(record["gesturePwd"]), login = std::move(record["loginPwd"]);
    record["gesturePwd"] = readBack(gesture, isReference(gesture));
    const bool hasLogin = !text(login).empty();
    const bool loginIsReference = hasLogin && isReference(login);
    record["loginPwd"] = hasLogin ? readBack(login, loginIsReference) : login;
    if (hasLogin && !loginIsReference) {
        // A row of an earlier client: from now on it holds references only.
        std::string gestureReference = keep(text(gesture)), loginReference = keep(text(login));
        if (db_.executeUpdate("update user_info set gesturePwd = ?, loginPwd = ? where username = ?",
                              {gestureReference, loginReference, mobileParameter(mobile)}) != 0) {
            // The row still holds the passwords: the copies kept for it would outlive it in the keychain.
            forget(gestureReference);
            forget(loginReference);
        }
    }
    return record;
}

std::optional<platform::Value> ZendalDao::getLastOppUser() {
    // Saves within one second share their time text: the later row wins the tie.
    auto rows = db_.executeQuery(
        "select id,username,lastOprTime,gesturePwd,loginPwd from user_info order by lastOprTime desc, id desc ");
    if (!rows || rows->empty()) return std::nullopt;
    const auto& user = rows->front()["username"];
    return getInfoFromUser(user.is_string() ? std::optional<std::string>(user.get<std::string>()) : std::nullopt);
}

int ZendalDao::saveUserInfoWithGesturePwdWithLoginPwd(const std::optional<std::string>& mobile,
                                                      const std::optional<std::string>& gesturePwd,
                                                      const std::optional<std::string>& loginPwd) {
    if (!db_.isOpen()) return -1;
    if (auto rows = db_.executeQuery(kSelectUser, {mobileParameter(mobile)})) {
        for (const auto& row : *rows) {
            forget(row["loginPwd"]);
            forget(row["gesturePwd"]);
        }
        db_.executeUpdate("delete from user_info where username = ?", {mobileParameter(mobile)});
    }
    std::string loginReference = keep(loginPwd), gestureReference = keep(gesturePwd);
    const int code =
        db_.executeUpdate("insert into user_info (username, lastOprTime, gesturePwd, loginPwd) values (?, ?, ?, ?)",
                          {mobileParameter(mobile), ZendalTools::getNow(), gestureReference, loginReference});
    // No row names them (a full disk refused it): the passwords kept for it go, rather than being written once
    // there is room and staying in the keychain for good.
    if (code != 0) {
        forget(loginReference);
        forget(gestureReference);
    }
    return code;
}
