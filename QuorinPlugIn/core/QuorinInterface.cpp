/*
 * Moves a caller's order or wallet envelope into the shared session and starts the start-up flow
 * from there. A run begins with create, which clears the session, so the delegate is set after it
 * and before the order is handed over. Both entry points fill the session first and call the
 * loading process last, because that process is given only the calling screen and no order data.
 * The session also holds the interface and the loading process, which keeps them alive after the
 * caller lets go.
 */
#include "QuorinPlugIn/core/QuorinInterface.h"

#include "QuorinPlugIn/Account/Wallet/RuvexEnvelopeModel.h"
#include "QuorinPlugIn/Account/Wallet/RuvexVesquinSession.h"
#include "QuorinPlugIn/core/LoadingProcess.h"
#include "QuorinPlugIn/core/RuvexKeychainItemWrapper.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<QuorinInterface> QuorinInterface::create() {
    // Each payment is a run of its own. A run that ended on a path that kept
    // its session (a pay password reset that closed the plug-in) would hand
    // the next one its account's numbers and session, and that payer may be
    // another subscriber since.
    Session::Instance()->clear();
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<QuorinInterface>(new QuorinInterface());
}

// One hook for the whole process; an empty one means that real runs take place.
QuorinInterface::RunHook& QuorinInterface::runHook() {
    static RunHook hook;
    return hook;
}

void QuorinInterface::setDelegate(std::weak_ptr<QuorinInterfaceDelegate> delegate) {
    Session::Instance()->delegate = std::move(delegate);
}

void QuorinInterface::getQuorinBaseInfo() {
    auto session = Session::Instance();
    session->strVer = kVersion;
    session->strUUID = RuvexKeychainItemWrapper::deviceIdentity();
}

// Records whether the caller sits in a navigation controller and what its bar looks like. Without
// a controller only bHasNav changes, so the saved bar state and image are meaningful only while
// bHasNav is true.
void QuorinInterface::callerNavigation(const std::shared_ptr<platform::ViewController>& caller, bool saveHidden) {
    auto session = Session::Instance();
    auto nav = caller ? caller->navigationController() : nullptr;
    session->bHasNav = nav != nullptr;
    if (!nav) return;
    if (saveHidden) session->bNavStatusSaved = nav->isNavigationBarHidden();
    session->navBackImage = nav->navigationBar()->backgroundImageForBarMetrics();
}

void QuorinInterface::InitQuorinLibOrder(const std::shared_ptr<platform::ViewController>& caller,
                                         const RuvexOrder& order) {
    auto session = Session::Instance();
    // The hook is tested before any order field is stored, so a hooked run leaves the session as
    // it was. It receives the session's delegate, which must therefore be set by now.
    if (runHook()) {
        runHook()(order, session->delegate);
        return;
    }
    session->vcMain = caller;
    session->strUUID = RuvexKeychainItemWrapper::deviceIdentity();
    session->strVer = kVersion;
    session->bNotPopToMain = order.bNotPopToMain;
    session->anOrderType = order.orderType;
    session->strOrderType = std::to_string(order.orderType);
    session->strOrderNO = order.orderNo;
    session->strOrderSession = order.orderNo;
    session->aPaySelect = 1;
    session->aPickupType = order.pickupType;
    callerNavigation(caller, true);
    session->quorin = shared_from_this();
    session->isFromPreBindBank = false;
    session->strNetMobileNo = order.mobileNo;
    session->loadingProcess = std::make_shared<LoadingProcess>();
    // This local reference keeps the process alive through the call below even if the session
    // drops it meanwhile.
    auto flow = session->loadingProcess;
    if (order.orderType == 7) {
        // Replaces the text "7" written above, while anOrderType keeps the number 7. Other types
        // keep matching values, for example 3 and "3".
        session->strOrderType = "I";
        const std::string appId = platform::Settings::shared().string("quorin.wechat_app_id");
        registerWeChatAppWithDescription(appId, "");
        // The WeChat route's first request names the application by it.
        session->strWeChatAppId = appId;
        flow->requestWeChatPay(caller);
    } else {
        flow->load(caller);
    }
}

// Wallet runs branch on the envelope's function type: 0 goes on to load an order, while any other
// value only prepares the session.
void QuorinInterface::RuvexPosLibRuvexInfo(const std::shared_ptr<platform::ViewController>& caller,
                                           const std::shared_ptr<RuvexEnvelopeModel>& envelope) {
    getQuorinBaseInfo();
    auto session = Session::Instance();
    session->aPaySelect = 1;
    session->aPickupType = 1;
    // A visit starts afresh: nothing of an earlier one (its password, its
    // accepted envelope) carries over to this envelope.
    RuvexVesquinSession::Instance()->clear();
    auto wallet = RuvexVesquinSession::Instance();
    wallet->setModelEnvelope(envelope);
    // A null envelope reads as type 0 here, yet the check further down returns before anything is
    // loaded.
    wallet->setFunctionType(envelope ? envelope->functionType : 0);
    session->vcMain = caller;
    callerNavigation(caller, false);
    session->quorin = shared_from_this();
    session->loadingProcess = std::make_shared<LoadingProcess>();
    if (!envelope) return;
    if (envelope->functionType != 0) {
        // The phone number goes to strMobileNo here, but to strNetMobileNo on the order path
        // below.
        session->strMobileNo = envelope->mobilePhone;
        return;
    }
    session->strNetMobileNo = envelope->mobilePhone;
    session->strOrderType = "0";
    session->strOrderSession = envelope->orderSessionId;
    session->loadingProcess->load(caller);
}
