#pragma once
// The online pay-type page: the order and the pay means (the account, the
// cards bound without an account, a new card), the first rows shown and the
// rest after "查看更多支付方式". A row starts its route: the account login
// (with a registration query or through the login page) ending in the
// checkout sheet, the card check ending in the quick-pay or the
// reserved-information page, or the new-card page. Bound cards can be
// deleted. The core opens it with the cards and the order set below.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/TableView.h"

struct QuorinBankInfoData;
struct RuvexModelBasePayType;
struct RuvexOrderInfo;
struct YLBankReservedInfoObject;
class RuvexFreehandView;

class WebChoosePayTypeDelegate {
public:
    virtual ~WebChoosePayTypeDelegate() = default;
    virtual void callBackLoginSuccess(const std::string&) {}
};

class WebChoosePayTypeViewController : public RuvexBaseViewController,
                                       public WebChoosePayTypeDelegate,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "WebChoosePayTypeViewController";
    static constexpr const char* kFreehandKey = "RuvexWebChoosePayTypeFreehand";
    static constexpr const char* kLoginSuccess = "ruvexNormalLoginSuccess";
    static constexpr const char* kRegisterSuccess = "ruvexNormalRegisterSuccess";
    static constexpr const char* kBackPayDetails = "ruvexBackPayDetails";
    static constexpr const char* kCardNotSupported = "暂不支持该银行卡";
    // Request kinds.
    static constexpr std::int32_t kLogin = 2;
    static constexpr std::int32_t kQuickPay = 6;
    static constexpr std::int32_t kCheckBoth = 13;
    static constexpr std::int32_t kCardAgreement = 18;
    static constexpr std::int32_t kCheckNoAccount = 23;
    static constexpr std::int32_t kCheckQuick = 24;
    static constexpr std::int32_t kReservedInfo = 25;
    static constexpr std::int32_t kGatewaySMS = 36;
    static constexpr std::int32_t kRegistered = 38;
    static constexpr std::int32_t kDeleteCard = 40;

    WebChoosePayTypeViewController() : RuvexBaseViewController(kClassName) {}
    ~WebChoosePayTypeViewController() override;
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::vector<std::shared_ptr<QuorinBankInfoData>>& bankCardList() const { return bankCardList_; }
    void setBankCardList(std::vector<std::shared_ptr<QuorinBankInfoData>> value) { bankCardList_ = std::move(value); }
    const std::shared_ptr<RuvexOrderInfo>& orderInfo() const { return orderInfo_; }
    void setOrderInfo(std::shared_ptr<RuvexOrderInfo> value) { orderInfo_ = std::move(value); }
    const std::vector<std::shared_ptr<RuvexModelBasePayType>>& marrPayTypeList() const { return marrPayTypeList_; }
    const std::vector<std::shared_ptr<RuvexModelBasePayType>>& marrPayTypeHideList() const { return marrPayTypeHideList_; }
    bool isExpandPayList() const { return isExpandPayList_; }
    bool isSupportNoAccount() const { return isSupportNoAccount_; }
    const std::shared_ptr<QuorinBankInfoData>& selectBankCard() const { return selectBankCard_; }
    const std::shared_ptr<YLBankReservedInfoObject>& reservedInfo() const { return reservedInfo_; }
    const std::shared_ptr<platform::AlertView>& alertDeleteBankcard() const { return alertDeleteBankcard_; }
    const std::shared_ptr<RuvexFreehandView>& freehandView() const { return freehandView_; }
    std::shared_ptr<platform::TableView> tableView() const { return tableView_.lock(); }
    const std::string& url() const { return url_; }
    void setUrl(std::string value) { url_ = std::move(value); }
    const std::string& bankList() const { return bankList_; }

    // ---- rows ----
    void initPayTypeRow();
    void ExpandPayList();
    void CustomBackAction();
    void actionFreehandBtn();
    // The first three characters and "****", then what follows the seventh.
    static std::string maskedNumber(const std::string& number);

    // ---- routes ----
    void enterAccountPay();
    void queryIsZendalAccount();
    void requestHTTPLogin();
    void enterLogin();
    void enterQuorinRegister();
    void enterPayment();
    void showPayDetailsView();
    void validateBankCard(const std::shared_ptr<QuorinBankInfoData>& card);
    void enterChooseBankPay();
    void normalLoginSuccess();
    void normalRegisterSuccess();
    void enterIdentifyPrompt();
    void EnterSMSCheck();
    void EnterFilloutBankCardInfo();
    // The selection a hosting web front asks for by query text.
    void choosePayType(const std::string& query);
    static std::map<std::string, std::string> parseQuery(const std::string& query);
    // The order and its first five cards for a card-payment web front.
    std::string orderInfoForYL();
    // The account login's reply into the session.
    void parseLogin(const QuorinReply& reply);

    // ---- replies, alerts ----
    void ProcessSucXML(const QuorinReply& reply) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

    // ---- the table ----
    long numberOfSectionsInTableView(platform::TableView&) override { return 2; }
    long tableViewNumberOfRowsInSection(platform::TableView&, long section) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    double tableViewHeightForHeaderInSection(platform::TableView&, long section) override;
    double tableViewHeightForFooterInSection(platform::TableView&, long section) override;
    std::shared_ptr<platform::View> tableViewViewForHeaderInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::View> tableViewViewForFooterInSection(platform::TableView& table, long section) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    bool tableViewShouldHighlightRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) override;
    bool tableViewCanEditRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) override;
    platform::TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(platform::TableView&,
                                                                              const platform::IndexPath& path) override;
    std::string tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(platform::TableView&,
                                                                           const platform::IndexPath&) override {
        return "删除";
    }
    void tableViewCommitEditingStyleForRowAtIndexPath(platform::TableView&, platform::TableViewCellEditingStyle,
                                                      const platform::IndexPath& path) override;

private:
    std::shared_ptr<WebChoosePayTypeViewController> me();
    std::shared_ptr<RuvexModelBasePayType> rowAt(const platform::IndexPath& path) const;
    void tapCard(const std::shared_ptr<QuorinBankInfoData>& card);
    void registrationReply(const QuorinReply& reply);
    void cardCheckReply(const QuorinReply& reply);
    void requestReservedInfo(const QuorinReply& reply);
    void pushQuickPayPage();
    void pushPage(const std::shared_ptr<platform::ViewController>& page);
    void reloadPayTypes();

    std::vector<std::shared_ptr<QuorinBankInfoData>> bankCardList_{};
    std::shared_ptr<RuvexOrderInfo> orderInfo_{};
    std::vector<std::shared_ptr<RuvexModelBasePayType>> marrPayTypeList_, marrPayTypeHideList_;
    bool isExpandPayList_ = false;
    long showBankCardCount_ = 2;
    bool isSupportNoAccount_ = false;
    std::shared_ptr<QuorinBankInfoData> selectBankCard_;
    long selectDeleteRow_ = 0;
    std::shared_ptr<platform::AlertView> alertDeleteBankcard_;
    std::shared_ptr<YLBankReservedInfoObject> reservedInfo_;
    std::shared_ptr<RuvexFreehandView> freehandView_;
    std::weak_ptr<platform::TableView> tableView_;
    std::string url_;
    std::string bankList_;
};
