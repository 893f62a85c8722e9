/*
 * Keeps the record in memory and in one AES-enciphered file, with the key text and identities in
 * the keychain. Loading finds the file by the device identity, deciphers it and replaces the
 * record in memory; updates and snapshots load first, so they work on what the file holds. Saving
 * enciphers the whole record and replaces the file. The unsaved_ flag turns this round after a
 * failed write: memory is then the newer copy and loading writes it out. The mutex is recursive
 * because the locked methods call one another.
 */
#include "SekvoSDK/LocalDataLogic.h"

#include <cerrno>

#include "SekvoSDK/Base64.h"
#include "SekvoSDK/HashTool.h"
#include "SekvoSDK/OpensslUtil.h"
#include "SekvoSDK/SekvoRandom.h"
#include "SekvoSDK/SymmetricUtil.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserNotices.h"
#include "platform/foundation/Value.h"

namespace {

constexpr const char* kIdentityItem = "com.corvane.ca.sekvo.uuid";
constexpr const char* kStoreKeyService = "com.corvane.ca.sekvo.storekey";
constexpr const char* kStoreKeyAccount = "store";

// The identities' item is found by its generic attribute; its account holds
// the device identity and its service the SIM identity.
std::optional<platform::KeychainPassword> identityItem() {
    for (auto& item : platform::Keychain::standard().items())
        if (platform::toString(item.generic) == kIdentityItem) return item;
    return std::nullopt;
}

// An empty result, text that is not JSON and a record with a field of the wrong type all mean that
// this key text does not fit, so the caller can try another. Parsing is told not to throw.
std::optional<LocalDataModel> decipher(const platform::Bytes& file, const std::string& keyText) {
    platform::Bytes plain =
        OpensslUtil::sharedOpensslUtil().AESOperationEncryptFlagDataLength(keyText, false, file.data(), file.size());
    if (plain.empty()) return std::nullopt;
    platform::Value archive = platform::Value::parse(plain.begin(), plain.end(), nullptr, false);
    if (archive.is_discarded()) return std::nullopt;
    return LocalDataModel::initWithCoder(archive);
}

}  // namespace

LocalDataLogic& LocalDataLogic::sharedLocalData() {
    // Never destroyed, so code that runs while the process ends can still use the store.
    static LocalDataLogic* instance = new LocalDataLogic;
    return *instance;
}

std::string LocalDataLogic::legacyEncryptionKey() {
    return platform::Settings::shared().string("sekvo.store_key_legacy");
}

std::string LocalDataLogic::getEncryptionKey() {
    std::lock_guard lock(mutex_);
    auto& keychain = platform::Keychain::standard();
    // A stored key text must be returned unchanged, as the file can be read only with the text it
    // was written under. An empty one counts as none.
    if (auto key = keychain.passwordText(kStoreKeyService, kStoreKeyAccount); key && !key->empty()) return *key;
    // AES-256 key text: 16 IV and 32 key characters of the 62-letter alphabet.
    std::string key = SymmetricUtil::sharedSymmetricUtil().getSymmetricKeyStrKey_length(16, 32);
    if (!keychain.setPasswordText(kStoreKeyService, kStoreKeyAccount, key))
        platform::Log::system().error("sekvo: the store key could not be kept in the keychain");
    return key;
}

std::string LocalDataLogic::identity(bool device) {
    std::lock_guard lock(mutex_);
    auto item = identityItem();
    const std::string& current = !item ? std::string() : device ? item->account : item->service;
    if (!current.empty()) return current;
    // The device identity is 15 random digits; the SIM identity is 460 and 10 more, 13 in all.
    std::string value = device ? sekvo::secureRandomText(15, "0123456789") : "460" + sekvo::secureRandomText(10, "0123456789");
    auto& keychain = platform::Keychain::standard();
    // Both identities share one item, so the new item starts as a copy of the old one and keeps
    // the other value. The old item is deleted under its old service and account before either
    // changes. If the device identity is made first, the SIM call finds that item and adds its
    // service.
    platform::KeychainPassword next = item.value_or(platform::KeychainPassword{});
    if (item) keychain.deletePassword(item->service, item->account);
    next.generic = platform::toBytes(kIdentityItem);
    (device ? next.account : next.service) = value;
    if (!keychain.setItem(next)) platform::Log::system().error("sekvo: an identity could not be kept in the keychain");
    return value;
}

std::string LocalDataLogic::getDeviceIdentity() { return identity(true); }

std::string LocalDataLogic::getSIMIdentity() { return identity(false); }

std::string LocalDataLogic::getCertificationDataPath() {
    // Keeps 31 of the 32 hex digits. Changing the count would give another name, and the existing
    // store would no longer be found.
    std::string name = HashTool::md532BitLowerFromIndexToIndex(getDeviceIdentity(), 0, 31);
    auto path = platform::Files::documentsDir() / name;
    std::error_code ec;
    // Creates an empty file that only the owner can read and write; getLocalData takes an empty
    // file as no record yet.
    if (!platform::fs::exists(path, ec)) platform::Files::writeAtomically(path, nullptr, 0, platform::fs::perms::owner_read | platform::fs::perms::owner_write);
    return path.string();
}

void LocalDataLogic::getLocalData() {
    std::lock_guard lock(mutex_);
    // A record the disk refused is newer than the file: it is written now, and
    // stays as it is in memory until a write goes through.
    if (unsaved_ && dataModel_) {
        if (saveLocked()) platform::Log::system().info("sekvo: the store file refused before is written now");
        return;
    }
    std::string path = getCertificationDataPath();
    platform::Files::removeLeftovers(path);
    auto file = platform::Files::read(path).value_or(platform::Bytes{});
    if (!file.empty()) {
        // The present key is tried first; the legacy key is tried only when that fails, and a
        // record it opens is saved at once under the present key.
        if (auto model = decipher(file, getEncryptionKey())) {
            dataModel_ = std::make_shared<LocalDataModel>(std::move(*model));
            return;
        }
        if (auto model = decipher(file, legacyEncryptionKey())) {
            platform::Log::system().info("sekvo: store written under the legacy key; enciphering it anew");
            dataModel_ = std::make_shared<LocalDataModel>(std::move(*model));
            saveLocked();
            return;
        }
        platform::Log::system().error("sekvo: the store file cannot be read; it is moved aside and a new one started");
        // Must come before the save below, which writes to the same path and would replace the
        // unreadable file.
        platform::Files::moveAside(path);
    } else {
        platform::Log::system().info("没有本地文件存储");
    }
    auto model = std::make_shared<LocalDataModel>();
    model->deviceIdentity = getDeviceIdentity();
    model->simIdentity = getSIMIdentity();
    dataModel_ = std::move(model);
    saveLocked();
}

// The caller must hold the mutex. False also when no record has been loaded.
bool LocalDataLogic::saveLocked() {
    if (!dataModel_) return false;
    std::string archive = dataModel_->encodeWithCoder().dump();
    platform::Bytes sealed = OpensslUtil::sharedOpensslUtil().AESOperationEncryptFlagDataLength(
        getEncryptionKey(), true, reinterpret_cast<const std::uint8_t*>(archive.data()), archive.size());
    // Nothing is written for an empty cipher result, so the file keeps its earlier content.
    if (sealed.empty()) return false;
    bool ok = platform::Files::writeAtomically(getCertificationDataPath(), sealed.data(), sealed.size(),
                                               platform::fs::perms::owner_read | platform::fs::perms::owner_write);
    // errno is read straight after the write, before the logging below could change it.
    if (!ok) platform::UserNotices::postUnsaved(errno, "证书");
    // Needs the old value of unsaved_, so it precedes the assignment: repeated failures are logged
    // once, while the user notice is posted for each.
    if (!ok && !unsaved_) platform::Log::system().error("sekvo: the store file could not be written; tried again at the next use");
    unsaved_ = !ok;
    return ok;
}

bool LocalDataLogic::saveLocalData() {
    std::lock_guard lock(mutex_);
    return saveLocked();
}

bool LocalDataLogic::writeUnsaved() {
    std::lock_guard lock(mutex_);
    // Touches the disk only when a refused record is waiting.
    return !unsaved_ || !dataModel_ || saveLocked();
}

bool LocalDataLogic::updateLocalData(const std::function<void(LocalDataModel&)>& change) {
    std::lock_guard lock(mutex_);
    // Leaves a record in memory on every path, so the dereference below is valid. After a failed
    // write it keeps the record in memory, and the change builds on that one. The callback must
    // not load again, for example through snapshot(), as that can replace the record its reference
    // points to.
    getLocalData();
    change(*dataModel_);
    return saveLocked();
}

LocalDataModel LocalDataLogic::snapshot() {
    std::lock_guard lock(mutex_);
    getLocalData();
    return *dataModel_;
}

std::shared_ptr<LocalDataModel> LocalDataLogic::dataModel() const {
    std::lock_guard lock(mutex_);
    return dataModel_;
}

void LocalDataLogic::setDataModel(std::shared_ptr<LocalDataModel> model) {
    std::lock_guard lock(mutex_);
    dataModel_ = std::move(model);
    // The new record is not marked as waiting for the disk: unless saveLocalData() is called, the
    // next load replaces it with the file's content.
    unsaved_ = false;
}
