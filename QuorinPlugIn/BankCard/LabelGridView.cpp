#include "QuorinPlugIn/BankCard/LabelGridView.h"

#include <algorithm>
#include <numeric>

#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

namespace {
const platform::Color kLine = platform::Color::rgb(219, 219, 219);
constexpr double kPadding = 4;
}  // namespace

LabelGridView::LabelGridView(platform::Point origin, std::vector<double> columnWidths)
    : platform::View(platform::Rect{origin, {std::accumulate(columnWidths.begin(), columnWidths.end(), 0.0), 0}}),
      columnWidths_(std::move(columnWidths)) {
    // The lines between cells are the background showing through.
    setBackgroundColor(kLine);
}

void LabelGridView::addRow(const std::vector<std::string>& texts) {
    const auto font = platform::Font::systemFontOfSize(kFontSize);
    double height = kMinRowHeight;
    for (std::size_t i = 0; i < columnWidths_.size() && i < texts.size(); ++i)
        height = std::max(height, platform::TextLayout::sizeWithFontConstrainedToSize(
                                      texts[i], font, {columnWidths_[i] - 2 * kPadding, 0})
                                          .height +
                                      2 * kPadding);
    const double top = frame().height();
    std::vector<std::shared_ptr<platform::Label>> row;
    double x = 0;
    for (std::size_t i = 0; i < columnWidths_.size(); ++i) {
        auto cell = std::make_shared<platform::View>(platform::Rect{{x + 0.5, top + 0.5}, {columnWidths_[i] - 1, height - 1}});
        cell->setBackgroundColor(platform::Color::white());
        auto label = std::make_shared<platform::Label>(
            platform::Rect{{kPadding, 0}, {columnWidths_[i] - 1 - 2 * kPadding, height - 1}});
        label->setFont(font);
        label->setNumberOfLines(0);
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setTextColor(platform::Color::rgb(19, 37, 46));
        label->setText(i < texts.size() ? texts[i] : std::string());
        cell->addSubview(label);
        addSubview(cell);
        row.push_back(label);
        x += columnWidths_[i];
    }
    rows_.push_back(std::move(row));
    auto grown = frame();
    grown.size.height = top + height;
    setFrame(grown);
}

std::shared_ptr<platform::Label> LabelGridView::labelAt(std::size_t row, std::size_t column) const {
    if (row >= rows_.size() || column >= rows_[row].size()) return nullptr;
    return rows_[row][column];
}
