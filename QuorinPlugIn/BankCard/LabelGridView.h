#pragma once
// A table of text labels in rows, each column of its given width; a row is
// as tall as its tallest text and the view grows with its rows.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {
class Label;
}

class LabelGridView : public platform::View {
public:
    static constexpr double kMinRowHeight = 36;
    static constexpr double kFontSize = 13;

    LabelGridView(platform::Point origin, std::vector<double> columnWidths);
    const char* className() const override { return "LabelGridView"; }

    // Texts past the last column are left out; missing ones stay empty.
    void addRow(const std::vector<std::string>& texts);
    std::size_t rowCount() const { return rows_.size(); }
    const std::vector<double>& columnWidths() const { return columnWidths_; }
    // The label of a cell.
    std::shared_ptr<platform::Label> labelAt(std::size_t row, std::size_t column) const;

private:
    std::vector<double> columnWidths_;
    std::vector<std::vector<std::shared_ptr<platform::Label>>> rows_;
};
