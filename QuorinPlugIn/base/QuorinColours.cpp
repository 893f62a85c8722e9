/*
 * Tells the layout checker which text and background colours belong together in the plug-in, on
 * which screens and why. A table of shared pairs is given for the whole list of screen names, then
 * one more pair for a single screen. The work is done on the first call only, so each screen can
 * call the function as it loads.
 */
#include "QuorinPlugIn/base/QuorinColours.h"

#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/LayoutCheck.h"

using platform::Color;

namespace {
// The plug-in's screens, where its palette is drawn; its bar's white title on
// its blue is drawn by the navigation controller that holds them.
constexpr const char* kScreens =
        "AddBankCardViewController BankAgreementViewController BankFillOutInfoViewController "
        "BankListViewController BankMobileFillViewController BankPayWithSMSViewController "
        "BankPayWithoutSMSViewController BankResetPayPWViewController BankSupportListViewController "
        "BasePayViewController BaseResetPayPWViewController BaseSMSViewController ChoosePayAccountViewController "
        "DVServicePhoneResetViewController DirectResetPayPWViewController FillBankCardNoViewController "
        "FillPreBankCardInfoViewController FilloutBankInfoViewController IndirectResetPayPWViewController "
        "KVFilloutBankInfoViewController KVSMSCheckViewController LargeMoneyUpgradeUpgoingSMSViewController "
        "PWAuthorizationViewController PWProtectQuestionViewController PayTypeListViewController "
        "PhoneResetPayPWViewController QuestionResetPayPWViewController RegisterSMSCheckViewController "
        "ResetPayPWTypeListViewController ResetPaymentPWViewController ResetStepViewController "
        "RuvexBasePayViewController RuvexBaseResetPWViewController RuvexBaseViewController "
        "RuvexCashResultViewController RuvexChangepasswordController RuvexFeedbackViewController "
        "RuvexFillBankInfoViewController RuvexIdcardController RuvexIdcardResultController "
        "RuvexLoginViewController RuvexManagemenController RuvexPWViewController RuvexPayDetailsViewController "
        "RuvexPayPWViewController RuvexPaySMSViewController RuvexPayTypeChooseViewController "
        "RuvexRechargeOrCashViewController RuvexRegisterViewController RuvexResetpasswordController "
        "RuvexSuccessfulController RuvexUpdateInfoViewController RuvexVesquinViewController "
        "RuvexWalletAgreementViewController RuvexWebAgreementViewController SMSCheckResetPWViewController "
        "SMSCheckViewController SMSPayViewControllerViewController SelectEcouponViewController "
        "UnionPayViewController UpgradeBankAgreementViewController WebChoosePayTypeViewController "
        "YLBankQuotasViewController YLBusinessViewController YLInputBankCardViewController "
        "YLInputBankReservedInfoViewController "
        "NavigationController MyNavigationController";

// Splits the list at white space. Adjacent string literals join with nothing between them, so each
// line of the list but the last has to end in a space: without it two names would melt into one.
// The names are plain text, and the compiler does not notice when a class is renamed.
std::vector<std::string> screens() {
    std::vector<std::string> out;
    std::istringstream names(kScreens);
    for (std::string name; names >> name;) out.push_back(name);
    return out;
}
}  // namespace

void declareQuorinColours() {
    // The value means nothing; the static is there to run the lambda once. A second thread that
    // comes while it runs waits until the pairs are all given.
    static const bool once = [] {
        // One pair with its reason. The colours are written out as numbers, and several equal
        // those in PayLook: (136, 136, 136) is kHint, (174, 175, 175) kOtherTab, (2, 163, 254)
        // kChosenTab, (1, 133, 208) kBlue and (20, 37, 46) kDark. A change there has to be carried
        // over here by hand.
        struct Given {
            Color text, background;
            const char* why;
        } const given[] = {
            {Color::rgb(136, 136, 136), Color::white(), "the plug-in's grey of captions and hints on white"},
            {Color::rgb(136, 136, 136), Color::rgb(248, 248, 248), "the plug-in's grey of captions and hints on its page"},
            {Color::rgb(136, 136, 136), Color::rgb(245, 245, 245), "the plug-in's grey of captions and hints on its tables' grey"},
            {Color::rgb(174, 175, 175), Color::white(), "the plug-in's grey of a code button counting down, on white"},
            {Color::rgb(174, 175, 175), Color::rgb(245, 245, 245), "the plug-in's grey of the feedback's count on its grey"},
            {Color::rgb(2, 163, 254), Color::white(), "the plug-in's light blue of a code button ready again, on white"},
            {Color::rgb(2, 163, 254), Color::rgb(248, 248, 248), "the plug-in's light blue of its links on its page"},
            {Color::white(), Color::rgb(1, 133, 208), "white titles on the plug-in's blue of an enabled button"},
            {Color::rgb(20, 37, 46).withAlpha(0.6), Color::white(),
             "a card that cannot pay for the order, its words drawn at 0.6 on white"},
            {Color::rgb(128, 128, 128), Color::white(), "the platform's grey of the feedback's placeholder on white"},
        };
        // Each pair goes out with the full screen list, even where its reason names one place, so
        // a row added to the table holds for all the screens listed.
        for (const auto& g : given) platform::LayoutCheck::giveColours(g.text, g.background, g.why, screens());
        // Kept out of the table because it is meant for one screen: a row there would give this
        // grey to the others too.
        platform::LayoutCheck::giveColours(Color::rgb(161, 161, 161), Color::rgb(248, 248, 248),
                                           "the new pay password's rule text in (161, 161, 161) on a clear "
                                           "background, over the plug-in's page",
                                           {"RuvexResetpasswordController"});
        return true;
    }();
    (void)once;
}
