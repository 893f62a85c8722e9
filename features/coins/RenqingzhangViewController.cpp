#include "features/coins/RenqingzhangViewController.h"

#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "features/coins/CoinText.h"
#include "messages/reply/PortReply.h"
#include "messages/rewards/GetDonatedFlowRecord2171.pb.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

using namespace platform;

namespace {
const RegisterViewController<RenqingzhangViewController> registeredRenqingzhangViewController(
    RenqingzhangViewController::kClassName);
constexpr const char* kReplyName = "getDonatedFlowRecordRsp";
}  // namespace

void RenqingzhangViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitle("人情账");
    setLeftButtonHiden(false);
    auto self = sharedAs<RenqingzhangViewController>();
    table_ = std::make_shared<TableView>(view()->bounds(), TableViewStyle::Plain);
    table_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    table_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    view()->addSubview(table_);
    coinSelected();
}

void RenqingzhangViewController::coinSelected() {
    if (loading_ || !hasMore_) return;
    loading_ = true;
    auto user = UserContext::getInstance();
    // Every month's records: the month is sent empty.
    const Bytes content = GetDonatedFlowRecord::builder()
                              .setCellphone(user->userTelNumber())
                              .setAccessToken(user->userToken())
                              .setMonth("")
                              .setPage(std::to_string(page_))
                              .build()
                              ->data();
    std::weak_ptr<RenqingzhangViewController> weak = sharedAs<RenqingzhangViewController>();
    PostUtil::create()->newMsgTypeContentCallBack(kRecordType, content, [weak](const Value* reply, const std::string& code) {
        if (auto self = weak.lock()) self->handleReply(reply, code);
    });
}

void RenqingzhangViewController::handleReply(const Value* reply, const std::string& code) {
    loading_ = false;
    // A failure's toast is the sender's; the rows shown stay.
    const auto read = messages::readPortReply(code == "1" ? reply : nullptr, messages::TextRule::AsSent);
    if (!read.is(kReplyName) || !read.succeeded()) return;
    const Value& content = read.content;
    auto items = content.find("itemList");
    if (items == content.end() || !items->is_array() || items->empty()) {
        hasMore_ = false;
        return;
    }
    for (const auto& item : *items) rows_.push_back(item);
    ++page_;
    table_->reloadData();
}

long RenqingzhangViewController::tableViewNumberOfRowsInSection(TableView&, long) { return long(rows_.size()); }

TableViewCellPtr RenqingzhangViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    // The other party over the time, the amount on the right.
    auto cell = table.dequeueReusableCellWithIdentifier("donation");
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, "donation");
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        auto amount = std::make_shared<Label>(Rect{0, 0, 90, 30});
        amount->setFont(Font::systemFontOfSize(14));
        amount->setTextAlignment(TextAlignment::Right);
        cell->setAccessoryView(amount);
    }
    if (path.row < 0 || std::size_t(path.row) >= rows_.size()) return cell;
    const Value& row = rows_[std::size_t(path.row)];
    const bool gave = cointext::text(row, "donor") == UserContext::getInstance()->userTelNumber();
    const auto other = cointext::text(row, gave ? "donatarius" : "donor");
    cell->textLabel()->setText(cointext::localized(gave ? "deliver" : "recevier") + " " + other.value_or(""));
    if (auto time = cell->detailTextLabel()) time->setText(cointext::text(row, "createTime").value_or(""));
    if (auto amount = std::dynamic_pointer_cast<Label>(cell->accessoryView())) {
        amount->setText(cointext::megabytes(cointext::text(row, "count"), gave ? '-' : '+').value_or(""));
        amount->setTextColor(gave ? Color::red_() : Color::rgb(33, 198, 60));
    }
    return cell;
}

void RenqingzhangViewController::tableViewWillDisplayCellForRowAtIndexPath(TableView&, TableViewCell&,
                                                                          const IndexPath& path) {
    // The last row shown asks for the next page.
    if (std::size_t(path.row) + 1 == rows_.size()) coinSelected();
}
