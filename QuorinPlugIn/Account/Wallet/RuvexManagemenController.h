#pragma once
// The wallet mode's bound bank cards, one card a section under an add-card
// header. Tapping a card asks to unbind it; once the server unbound it the
// list is fetched again and redrawn. The list is the session's, so later
// screens see it as rebuilt here.
#include <cstdint>
#include <memory>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/TableView.h"

struct RuvexBankInfoData;

class RuvexManagemenController : public RuvexBaseViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "RuvexManagemenController";
    static constexpr const char* kUnbindQuestion = "确认解约银行卡?";
    static constexpr std::int32_t kRequestUnbind = 49;
    static constexpr std::int32_t kRequestList = 43;
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;

    const std::shared_ptr<platform::TableView>& tableview() const { return tableview_; }
    const std::shared_ptr<RuvexBankInfoData>& Card() const { return card_; }
    const std::shared_ptr<platform::AlertView>& unbindAlert() const { return unbindAlert_; }

    std::shared_ptr<platform::View> head();
    void button(platform::Control&);
    // The session's bound cards rebuilt from a list reply, in its order.
    static void parseDidbindBankCards(const QuorinReply& reply);

    long numberOfSectionsInTableView(platform::TableView&) override;
    long tableViewNumberOfRowsInSection(platform::TableView&, long) override { return 1; }
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override { return 80; }
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;
    void ProcessSucXML(const QuorinReply& reply) override;

private:
    std::shared_ptr<platform::TableView> tableview_;
    std::shared_ptr<RuvexBankInfoData> card_;
    std::shared_ptr<platform::AlertView> unbindAlert_;
};
