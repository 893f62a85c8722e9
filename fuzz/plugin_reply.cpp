// The payment plug-in's reading of its server's replies: the document by
// the paths the screens ask, and the readers that take a whole reply.
#include "FuzzSupport.h"
#include "QuorinPlugIn/Account/Wallet/RuvexManagemenController.h"
#include "QuorinPlugIn/BankCard/BankListViewController.h"
#include "QuorinPlugIn/BankCard/FillBankCardNoViewController.h"
#include "QuorinPlugIn/BankCard/YLBankReservedInfoObject.h"
#include "QuorinPlugIn/BankCard/YLInputBankCardViewController.h"
#include "QuorinPlugIn/core/QuorinReply.h"

PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto reply = QuorinReply::parse(platform::Bytes(data, data + size));
    if (!reply) return 0;
    reply->rspcd();
    reply->body("MSG");
    reply->text("//ROOT/HEAD/SERLNO");
    reply->texts("//ROOT/BODY/*");
    reply->records("//ROOT/BODY/REC");
    reply->records("//ROOT/BODY/QPREC");
    reply->records("//*");
    BankListViewController::readBankRecords(*reply, false);
    BankListViewController::readBankRecords(*reply, true);
    FillBankCardNoViewController::parseLogin(*reply);
    RuvexManagemenController::parseDidbindBankCards(*reply);
    YLBankReservedInfoObject info;
    YLInputBankCardViewController::readReservedInfo(*reply, info);
    return 0;
}
