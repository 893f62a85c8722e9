#pragma once
// The hint card at the top of the translation list: closed, the first line
// only; opened, the line and two sample phrases of the direction that are
// translated with a tap.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class Control;
class TableView;
}  // namespace platform

class HeadHelpCellDelegate {
public:
    virtual ~HeadHelpCellDelegate() = default;
    virtual void upBtnClickedDelegate() = 0;
    virtual void translateBtnClickedDelegate(const std::string& phrase) = 0;
};

class VMFrameHeadHelpCell : public platform::TableViewCell {
public:
    static constexpr const char* kIdentifier = "headMessageCell";
    static std::shared_ptr<VMFrameHeadHelpCell> headHelpCellWithTableViewIsStrethType(platform::TableView& table,
                                                                                     bool isStreth, int type);
    // The lines shown and the phrases sent, by direction.
    static std::vector<std::string> linesForType(int type);
    static std::string phraseForTagType(long tag, int type);

    VMFrameHeadHelpCell();
    const char* className() const override { return "VMFrameHeadHelpCell"; }
    void setDelegate(std::weak_ptr<HeadHelpCellDelegate> d) { delegate_ = std::move(d); }
    bool isStreth() const { return isStreth_; }
    int type() const { return type_; }
    const std::vector<std::string>& dataArr() const { return dataArr_; }
    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Button>& upBtn() const { return upBtn_; }

    void addOneLabel();
    void addSomeLabel();
    void upBtnClicked(platform::Control&);
    void translateBtnClicked(platform::Control& sender);

private:
    void build();
    void resetCard(double height);
    void addLine(std::size_t line, double bandTop, double bandHeight, double width);

    bool isStreth_ = true, built_ = false;
    int type_ = 0;
    std::weak_ptr<HeadHelpCellDelegate> delegate_;
    std::vector<std::string> dataArr_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::Button> upBtn_;
};
