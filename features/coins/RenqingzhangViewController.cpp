/*
 * Lists donation records, fetching them page by page as the user scrolls. coinSelected asks for
 * the page in page_, handleReply appends what came and moves page_ on, and showing the last row
 * calls coinSelected again. Two flags guard this loop: loading_ keeps a single request out at a
 * time, and hasMore_ ends the asking once a page comes back empty. A failed reply leaves page_
 * alone, so the same page is asked for the next time the last row is displayed.
 */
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
// SongjinbinewViewController opens this screen through the registry by this name.
const RegisterViewController<RenqingzhangViewController> registeredRenqingzhangViewController(
    RenqingzhangViewController::kClassName);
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
    // The first page has to be asked for by hand: an empty table has no last row whose display
    // would do it. The table is already set, as handleReply reloads it.
    coinSelected();
}

void RenqingzhangViewController::coinSelected() {
    // The last row can be displayed several times while a request is out. Without loading_ the
    // same page would be asked for, and appended, twice.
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
    // Cleared before any of the returns below; left set after a failure, it would block every
    // later page.
    loading_ = false;
    // A failure's toast is the sender's; the rows shown stay.
    const auto read =
        messages::readPortReply<GetDonatedFlowRecord::Reply>(code == "1" ? reply : nullptr, messages::TextRule::AsSent);
    if (!read.is(GetDonatedFlowRecord::replyType) || !read.succeeded()) return;
    const auto& items = read.content.itemListList();
    // The end is known only from an empty page. With records on pages 1 and 2, page 3 is still
    // asked for, comes back empty and sets hasMore_ to false.
    if (items.empty()) {
        hasMore_ = false;
        return;
    }
    rows_.insert(rows_.end(), items.begin(), items.end());
    // Moved on before the reload, because showing the new last row calls coinSelected, which reads
    // page_; loading_ is already clear by then, so that call goes through.
    ++page_;
    table_->reloadData();
}

long RenqingzhangViewController::tableViewNumberOfRowsInSection(TableView&, long) { return long(rows_.size()); }

TableViewCellPtr RenqingzhangViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    // The other party over the time, the amount on the right.
    auto cell = table.dequeueReusableCellWithIdentifier("donation");
    // Only what is the same for every row is set here. Texts and colour are set again below for
    // each row, since a reused cell still carries those of the row it showed before.
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, "donation");
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        auto amount = std::make_shared<Label>(Rect{0, 0, 90, 30});
        amount->setFont(Font::systemFontOfSize(14));
        amount->setTextAlignment(TextAlignment::Right);
        cell->setAccessoryView(amount);
    }
    if (path.row < 0 || std::size_t(path.row) >= rows_.size()) return cell;
    const auto& row = rows_[std::size_t(path.row)];
    // The user's own number as donor means the donation was given: the receiver is named and the
    // amount is red with a minus. Otherwise, also when the donor is absent, it counts as received:
    // the donor is named and the amount is green with a plus.
    const bool gave = row.hasDonor() && row.donor() == UserContext::getInstance()->userTelNumber();
    cell->textLabel()->setText(cointext::localized(gave ? "deliver" : "recevier") + " " + (gave ? row.donatarius() : row.donor()));
    if (auto time = cell->detailTextLabel()) time->setText(row.createTime());
    if (auto amount = std::dynamic_pointer_cast<Label>(cell->accessoryView())) {
        // A count that was not sent is kept apart from an empty one by passing no value. When
        // megabytes gives no text back, the label is emptied so that a reused cell doesn't keep an
        // old amount.
        const auto count = row.hasCount() ? std::optional<std::string>(row.count()) : std::nullopt;
        amount->setText(cointext::megabytes(count, gave ? '-' : '+').value_or(""));
        amount->setTextColor(gave ? Color::red_() : Color::rgb(33, 198, 60));
    }
    return cell;
}

// With 20 rows loaded, row 19 sets it off, as 19 + 1 equals 20. Calling on every such display is
// fine, because coinSelected itself refuses while a request is out or the records have ended.
void RenqingzhangViewController::tableViewWillDisplayCellForRowAtIndexPath(TableView&, TableViewCell&,
                                                                          const IndexPath& path) {
    // The last row shown asks for the next page.
    if (std::size_t(path.row) + 1 == rows_.size()) coinSelected();
}
