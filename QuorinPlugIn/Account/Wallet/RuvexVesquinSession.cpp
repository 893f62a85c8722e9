#include "QuorinPlugIn/Account/Wallet/RuvexVesquinSession.h"

#include <mutex>

namespace {

std::mutex& lock() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<RuvexVesquinSession>& current() {
    static std::shared_ptr<RuvexVesquinSession> session;
    return session;
}

}  // namespace

std::shared_ptr<RuvexVesquinSession> RuvexVesquinSession::Instance() {
    std::lock_guard guard(lock());
    if (!current()) current() = std::make_shared<RuvexVesquinSession>();
    return current();
}

void RuvexVesquinSession::clear() {
    std::shared_ptr<RuvexVesquinSession> dropped;  // released outside the lock
    std::lock_guard guard(lock());
    dropped = std::move(current());
}
