/*
 * Holds the action names offered by the screens' code against the selectors called by the JSON
 * files of QuorinLibBundle. A table pairs literal names with the InterfaceActionName value of a
 * member or constant; one pass checks each pair and gathers the names, and a second parses the
 * files and gathers their selectors through collectSelectors. The two sets are then subtracted
 * both ways, so a name missing on either side shows up by itself. The comparison is by name alone:
 * which screen a file describes plays no part in it. A selector new to the files needs a pair in
 * the table before the test passes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "QuorinPlugIn/Account/AccountSelectorRegistry.h"
#include "QuorinPlugIn/BankCard/BankCardSelectorRegistry.h"
#include "QuorinPlugIn/base/BaseSelectorRegistry.h"
#include "QuorinPlugIn/checkout/CheckoutSelectorRegistry.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"

namespace {

// Every "selector" a file of the bundle calls, however deep it stands.
void collectSelectors(const platform::Value& v, std::set<std::string>& into) {
    // Recursion ends at strings, numbers, booleans and nulls, which match neither branch. An
    // object such as {"selector": "nextStep:", "views": [{"selector": "TapAction:"}]} therefore
    // adds both names: the first from its own key, the second through the array and the object
    // inside it.
    if (v.is_object()) {
        for (const auto& [key, item] : v.items()) {
            // The type check comes before get<std::string>(), so a "selector" key holding an
            // object or a number adds no name and is not converted. Such an object is still
            // searched by the call that follows. A name called from several places is kept once,
            // because the target is a set.
            if (key == "selector" && item.is_string()) into.insert(item.get<std::string>());
            // The descent is made for each item, whatever its key, so the search depends on no
            // fixed nesting or key names other than "selector" itself.
            collectSelectors(item, into);
        }
    } else if (v.is_array()) {
        // Array elements have no key of their own, so a bare string in an array is never taken for
        // a selector; it counts when it stands under a "selector" key in an object.
        for (const auto& item : v) collectSelectors(item, into);
    }
}

}  // namespace

// Each operation the plug-in's screens offer by member, with the name its
// entry gives: every name the bundle's interface files call has an entry, and
// only the login dialog's keyboard button is offered without a file calling it.
TEST(InterfaceActionNames, EveryNameTheFilesCallHasItsMembersEntry) {
    // A vector of pairs and not a map, because one name is offered by many classes: "TapAction:"
    // stands here for a row of screens, and each member needs its own check. The member is given
    // as a template argument, so renaming or removing it stops the build until its row follows.
    // The literal is the name the files use and need not match the member: "btnNext:" belongs to
    // YLInputBankReservedInfoViewController::btnNextAction. Two rows, "exitQuorin:" and
    // "requestLogin:", pass a constant in place of a member's address. The order of the rows has
    // no effect on the result.
    const std::vector<std::pair<const char*, const char*>> offered = {
        {"SelectPWQuestionAction:",
         platform::InterfaceActionName<&PWAuthorizationViewController::SelectPWQuestionAction>::value},
        {"NextAction:", platform::InterfaceActionName<&PWAuthorizationViewController::NextAction>::value},
        {"TapAction:", platform::InterfaceActionName<&PWAuthorizationViewController::TapAction>::value},
        {"noVerifyCodeReceived:",
         platform::InterfaceActionName<&PhoneResetPayPWViewController::noVerifyCodeReceived>::value},
        {"requestSMSCodeAction:",
         platform::InterfaceActionName<&PhoneResetPayPWViewController::requestSMSCodeAction>::value},
        {"registerButtonClick:",
         platform::InterfaceActionName<&RegisterSMSCheckViewController::registerButtonClick>::value},
        {"noSMSCodeReceived:",
         platform::InterfaceActionName<&RegisterSMSCheckViewController::noSMSCodeReceived>::value},
        {"TapAction:", platform::InterfaceActionName<&RegisterSMSCheckViewController::TapAction>::value},
        {"requestSMSCodeAction:",
         platform::InterfaceActionName<&RegisterSMSCheckViewController::requestSMSCodeAction>::value},
        {"swShowPWAction:", platform::InterfaceActionName<&ResetPaymentPWViewController::swShowPWAction>::value},
        {"ResetPWAction:", platform::InterfaceActionName<&ResetPaymentPWViewController::ResetPWAction>::value},
        {"TapAction:", platform::InterfaceActionName<&ResetPaymentPWViewController::TapAction>::value},
        {"actionLogin:", platform::InterfaceActionName<&RuvexDialogLoginView::actionLogin>::value},
        {"actionForgetPayPW:", platform::InterfaceActionName<&RuvexDialogLoginView::actionForgetPayPW>::value},
        {"actionRegister:", platform::InterfaceActionName<&RuvexDialogLoginView::actionRegister>::value},
        {"actionBackKeyboard:", platform::InterfaceActionName<&RuvexDialogLoginView::actionBackKeyboard>::value},
        {"TapAction:", platform::InterfaceActionName<&RuvexLoginViewController::TapAction>::value},
        {"RegisterAccountAction:",
         platform::InterfaceActionName<&RuvexLoginViewController::RegisterAccountAction>::value},
        {"gotoReset:", platform::InterfaceActionName<&RuvexLoginViewController::gotoReset>::value},
        {"TapAction:", platform::InterfaceActionName<&RuvexRegisterViewController::TapAction>::value},
        {"noVerifyCodeReceived:",
         platform::InterfaceActionName<&SMSCheckResetPWViewController::noVerifyCodeReceived>::value},
        {"requestSMSCodeAction:",
         platform::InterfaceActionName<&SMSCheckResetPWViewController::requestSMSCodeAction>::value},
        {"actionBtnOK:", platform::InterfaceActionName<&RuvexCashResultViewController::actionBtnOK>::value},
        {"actionBtnDispalyPw:", platform::InterfaceActionName<&RuvexPWViewController::actionBtnDispalyPw>::value},
        {"actionBtnNext:", platform::InterfaceActionName<&RuvexPWViewController::actionBtnNext>::value},
        {"actionBtnOK:", platform::InterfaceActionName<&RuvexRechargeOrCashViewController::actionBtnOK>::value},
        {"Buttonbank:", platform::InterfaceActionName<&RuvexRechargeOrCashViewController::Buttonbank>::value},
        {"exitQuorin:", platform::InterfaceActionName<kIdcardResultExitByControl>::value},
        {"requestLogin:", platform::InterfaceActionName<kRuvexLoginRequestByControl>::value},
        {"TapAction:", platform::InterfaceActionName<&BankInfoFormViewController::TapAction>::value},
        {"nextAction:", platform::InterfaceActionName<&BankMobileFillViewController::nextAction>::value},
        {"otherBankPay:", platform::InterfaceActionName<&BankMobileFillViewController::otherBankPay>::value},
        {"TapAction:", platform::InterfaceActionName<&BankMobileFillViewController::TapAction>::value},
        {"displayDepositCardList:",
         platform::InterfaceActionName<&BankSupportListViewController::displayDepositCardList>::value},
        {"displayCreditCardList:",
         platform::InterfaceActionName<&BankSupportListViewController::displayCreditCardList>::value},
        {"nextStep:", platform::InterfaceActionName<&FillBankCardNoViewController::nextStep>::value},
        {"TapAction:", platform::InterfaceActionName<&FillBankCardNoViewController::TapAction>::value},
        {"nextStep:", platform::InterfaceActionName<&FillPreBankCardInfoViewController::nextStep>::value},
        {"click:", platform::InterfaceActionName<&FillPreBankCardInfoViewController::click>::value},
        {"TapAction:", platform::InterfaceActionName<&FillPreBankCardInfoViewController::TapAction>::value},
        {"selectProviinceAndCityAction:",
         platform::InterfaceActionName<&LargeMoneyProvinceChoose::selectProviinceAndCityAction>::value},
        {"ViewBankUpgradeAgreement:",
         platform::InterfaceActionName<&LargeMoneyProvinceChoose::ViewBankUpgradeAgreement>::value},
        {"NextAction:", platform::InterfaceActionName<&LargeMoneyProvinceChoose::NextAction>::value},
        {"EditSMSAction:",
         platform::InterfaceActionName<&LargeMoneyUpgradeUpgoingSMSViewController::EditSMSAction>::value},
        {"NextAction:", platform::InterfaceActionName<&LargeMoneyUpgradeUpgoingSMSViewController::NextAction>::value},
        {"TapToViewAction:",
         platform::InterfaceActionName<&LargeMoneyUpgradeUpgoingSMSViewController::TapToViewAction>::value},
        {"RefreshSMSAnswerAction:",
         platform::InterfaceActionName<&LargeMoneyUpgradeUpgoingSMSViewController::RefreshSMSAnswerAction>::value},
        {"actionBtnNavBack:", platform::InterfaceActionName<&RuvexFillBankInfoViewController::actionBtnNavBack>::value},
        {"next:", platform::InterfaceActionName<&RuvexUpdateInfoViewController::next>::value},
        {"NextAction:", platform::InterfaceActionName<&SMSCheckViewController::NextAction>::value},
        {"noSMSCodeReceived:", platform::InterfaceActionName<&SMSCheckViewController::noSMSCodeReceived>::value},
        {"TapAction:", platform::InterfaceActionName<&SMSCheckViewController::TapAction>::value},
        {"requestSMSCodeAction:", platform::InterfaceActionName<&SMSCheckViewController::requestSMSCodeAction>::value},
        {"nextStep:", platform::InterfaceActionName<&YLInputBankCardViewController::nextStep>::value},
        {"showBankQuotas:", platform::InterfaceActionName<&YLInputBankCardViewController::showBankQuotas>::value},
        {"TapAction:", platform::InterfaceActionName<&YLInputBankCardViewController::TapAction>::value},
        {"TapAction:", platform::InterfaceActionName<&YLInputBankReservedInfoViewController::TapAction>::value},
        {"agreementAction:",
         platform::InterfaceActionName<&YLInputBankReservedInfoViewController::agreementAction>::value},
        {"btnNext:", platform::InterfaceActionName<&YLInputBankReservedInfoViewController::btnNextAction>::value},
        {"TapAction:", platform::InterfaceActionName<&BaseResetPayPWViewController::TapAction>::value},
        {"OKAction:", platform::InterfaceActionName<&BaseResetPayPWViewController::OKAction>::value},
        {"TapAction:", platform::InterfaceActionName<&DropMenuView::TapAction>::value},
        {"okAction:", platform::InterfaceActionName<&DropPickerView::okAction>::value},
        {"cancelAction:", platform::InterfaceActionName<&DropPickerView::cancelAction>::value},
        {"TapAction:", platform::InterfaceActionName<&DropPickerView::TapAction>::value},
        {"CloseAction:", platform::InterfaceActionName<&LRDynamicDialog::CloseAction>::value},
        {"CloseAction:", platform::InterfaceActionName<&MessageBoxView2::CloseAction>::value},
        {"nextStep:", platform::InterfaceActionName<&AddBankCardViewController::nextStep>::value},
        {"ecouponPayInfo:", platform::InterfaceActionName<&AddBankCardViewController::ecouponPayInfo>::value},
        {"TapAction:", platform::InterfaceActionName<&AddBankCardViewController::TapAction>::value},
        {"LongPressAction:", platform::InterfaceActionName<&AddBankCardViewController::LongPressAction>::value},
        {"enterSMSCode:", platform::InterfaceActionName<&DialogGuidaCertificationView::enterSMSCode>::value},
        {"giveUpGuidarCertification:",
         platform::InterfaceActionName<&DialogGuidaCertificationView::giveUpGuidarCertification>::value},
        {"PayAction:", platform::InterfaceActionName<&DialogPWPayView::PayAction>::value},
        {"payTypeChoose:", platform::InterfaceActionName<&DialogPWPayView::payTypeChoose>::value},
        {"enterResetPayPWPage:", platform::InterfaceActionName<&DialogPWPayView::enterResetPayPWPage>::value},
        {"ecouponPayInfo:", platform::InterfaceActionName<&DialogPWPayView::ecouponPayInfo>::value},
        {"TapAction:", platform::InterfaceActionName<&DialogPWPayView::TapAction>::value},
        {"LongPressAction:", platform::InterfaceActionName<&DialogPWPayView::LongPressAction>::value},
        {"requestSMSCodeAction:", platform::InterfaceActionName<&DialogSMSCodeView::requestSMSCodeAction>::value},
        {"PayAction:", platform::InterfaceActionName<&DialogSMSCodeView::PayAction>::value},
        {"TapAction:", platform::InterfaceActionName<&DialogSMSCodeView::TapAction>::value},
        {"noVerifyCodeReceived:", platform::InterfaceActionName<&DialogSMSCodeView::noVerifyCodeReceived>::value},
        {"btnActionOk:", platform::InterfaceActionName<&RuvexDialogUnwrapPWView::btnActionOk>::value},
        {"btnActionCancel:", platform::InterfaceActionName<&RuvexDialogUnwrapPWView::btnActionCancel>::value},
        {"TapAction:", platform::InterfaceActionName<&RuvexDialogUnwrapPWView::TapAction>::value},
        {"actionBtnOK:", platform::InterfaceActionName<&RuvexPayDetailsViewController::actionBtnOK>::value},
        {"actionBtnBack:", platform::InterfaceActionName<&RuvexPayDetailsViewController::actionBtnBack>::value},
        {"actionBtnHelp:", platform::InterfaceActionName<&RuvexPayDetailsViewController::actionBtnHelp>::value},
        {"tapActionPayTypeChoose:",
         platform::InterfaceActionName<&RuvexPayDetailsViewController::tapActionPayTypeChoose>::value},
        {"actionBtnNavBack:", platform::InterfaceActionName<&RuvexPayPWViewController::actionBtnNavBack>::value},
        {"actionBtnForgetPw:", platform::InterfaceActionName<&RuvexPayPWViewController::actionBtnForgetPw>::value},
        {"actionBtnNavBack:", platform::InterfaceActionName<&RuvexPaySMSViewController::actionBtnNavBack>::value},
        {"actionBtnGetSmsCode:", platform::InterfaceActionName<&RuvexPaySMSViewController::actionBtnGetSmsCode>::value},
        {"actionBtnAlertNoSmsCode:",
         platform::InterfaceActionName<&RuvexPaySMSViewController::actionBtnAlertNoSmsCode>::value},
        {"actionBtnOK:", platform::InterfaceActionName<&RuvexPaySMSViewController::actionBtnOK>::value},
        {"actionBtnBack:", platform::InterfaceActionName<&RuvexPayTypeChooseViewController::actionBtnBack>::value},
    };
    // Repeated names fall together here: the many "TapAction:" rows become one element. That suits
    // the comparison with the files, which asks whether a name is offered at all and not how
    // often.
    std::set<std::string> entries;
    for (const auto& [name, entry] : offered) {
        // EXPECT_STREQ compares the characters; comparing the two const char* values directly
        // would compare addresses. It is an EXPECT so that one wrong entry does not hide the rows
        // after it.
        EXPECT_STREQ(entry, name);
        // The table's literal goes in, not the entry's own value. A row whose entry is wrong is
        // then reported once, above, and does not turn up again as a missing name in the set
        // comparison.
        entries.insert(name);
    }
    std::set<std::string> called;
    auto bundle = platform::Bundle::named("QuorinLibBundle");
    // The bundle is dereferenced in the loop that follows, so the test has to stop here when it is
    // not found.
    ASSERT_TRUE(bundle);
    // The iterator lists just the bundle's top directory, so files in subdirectories are not read.
    // Its order is unspecified, which does no harm since the names go into a set. A directory that
    // cannot be opened makes the constructor throw, and the test fails.
    for (const auto& file : std::filesystem::directory_iterator(bundle->bundlePath())) {
        // extension() includes the dot and the comparison is case-sensitive: "Login.json" is read,
        // while "Login.JSON" and "Login.png" are passed over.
        if (file.path().extension() != ".json") continue;
        auto text = platform::Files::readText(file.path());
        // A file that cannot be read ends the test with its path. Going on without it would drop
        // its selectors, and names called from that file alone would be listed as uncalled,
        // pointing at the table instead of the file.
        ASSERT_TRUE(text) << file.path();
        // The same set is handed in for each file, so the selectors add up over the whole bundle.
        collectSelectors(platform::Value::parse(*text), called);
    }
    // The differences are collected as sets and not just counted, so a failure prints the names
    // themselves. If a file called "foo:" and no row offered it, unoffered would be {"foo:"} and
    // uncalled would be unchanged.
    std::set<std::string> unoffered, uncalled;
    for (const auto& name : called)
        if (!entries.count(name)) unoffered.insert(name);
    // The opposite direction finds rows that no file uses any longer, for instance after a button
    // was taken out of an interface file.
    for (const auto& name : entries)
        if (!called.count(name)) uncalled.insert(name);
    // Both comparisons are EXPECTs, so a selector renamed in a file alone can show both halves in
    // one run: the new name here, and the old one below if no other file still calls it.
    EXPECT_EQ(unoffered, std::set<std::string>{});
    // The match is exact in both senses. A second uncalled name fails it, and so does a file that
    // starts to call "actionBackKeyboard:", because uncalled is then empty; in that case the
    // expected set has to be emptied too.
    EXPECT_EQ(uncalled, std::set<std::string>{"actionBackKeyboard:"});
}
