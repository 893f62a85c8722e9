#include "QuorinPlugIn/core/RuvexKeychainItemWrapper.h"

#include "QuorinPlugIn/core/MD5Generator.h"

std::string RuvexKeychainItemWrapper::deviceIdentity(platform::Keychain& keychain) {
    return accountMadeOnce(kDeviceIdentityItem, [] { return MD5Generator::MD5(); }, keychain);
}
