#include "features/life-payments/transit-card/LakalaPayRecordsViewController.h"

#include "features/life-home/bills/LifeText.h"
#include "features/life-payments/transit-card/LakalaRecordTableViewCell.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

using namespace platform;
using lifetext::localized;

namespace {

const RegisterViewController<LakalaPayRecordsViewController> registeredLakalaPayRecordsViewController(
    LakalaPayRecordsViewController::kClassName);

}  // namespace

void LakalaPayRecordsViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(localized("band_charge_use_record"));
    table_ = std::make_shared<TableView>(view()->frame(), TableViewStyle::Plain);
    auto self = sharedAs<LakalaPayRecordsViewController>();
    table_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    table_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    view()->addSubview(table_);
}

std::string LakalaPayRecordsViewController::timeText(const ECardRecord& record) {
    const std::string joined = record.transactionDate + " " + record.transactionTime;
    DateFormatter formatter("yyyyMMdd HHmmss");
    formatter.setLenient(false);
    auto date = formatter.dateFromString(joined);
    if (!date) return joined;
    // The key is the pattern unless the strings table translates it.
    formatter.setDateFormat(localized("yyyyMMdd HHmm"));
    return formatter.stringFromDate(*date);
}

TableViewCellPtr LakalaPayRecordsViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<LakalaRecordTableViewCell>(
        table.dequeueReusableCellWithIdentifier(LakalaRecordTableViewCell::kIdentifier));
    if (!cell) cell = std::make_shared<LakalaRecordTableViewCell>(TableViewCellStyle::Default, LakalaRecordTableViewCell::kIdentifier);
    const ECardRecord& record = records_[std::size_t(path.row)];
    const std::string kind = localized(record.transactionType == "02" ? "charge" : "consume");
    cell->numberLabel()->setText(std::to_string(path.row + 1));
    cell->contentLabel()->setText(kind + ": " + record.transactionMoney);
    cell->timeLabel()->setText(timeText(record));
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}
