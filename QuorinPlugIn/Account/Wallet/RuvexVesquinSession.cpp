#include "QuorinPlugIn/Account/Wallet/RuvexVesquinSession.h"

std::shared_ptr<RuvexVesquinSession> RuvexVesquinSession::Instance() {
    static const auto session = std::make_shared<RuvexVesquinSession>();  // function-local statics are made once
    return session;
}
