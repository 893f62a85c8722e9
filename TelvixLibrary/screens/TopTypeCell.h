#pragma once
// The video home's second row: live TV and films on the first line, the
// music and partner video areas on the second, each entry a picture with
// its title centred on a quarter of the screen's width.
#include <memory>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class Control;
}  // namespace platform

class TopTypeCellDelegate {
public:
    virtual ~TopTypeCellDelegate() = default;
    virtual void liveButtonTag(platform::Button&) {}
    virtual void orbiskButtonTag(platform::Button&) {}
    virtual void filmButtonTag(platform::Button&) {}
    virtual void youkuButtonTag(platform::Button&) {}
};

class TopTypeCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "TopTypeCell";
    static constexpr double kButtonWidth = 150, kButtonHeight = 50;

    static std::shared_ptr<TopTypeCell> initWithStyleReuseIdentifier(platform::TableViewCellStyle style,
                                                                     const std::string& reuseIdentifier);
    using platform::TableViewCell::TableViewCell;
    const char* className() const override { return kClassName; }

    static std::shared_ptr<platform::Button> creatButtonWithNameImage(const std::string& title,
                                                                      const platform::ImagePtr& image);
    // Puts a button's own title under its own image.
    static void initButton(platform::Button& button);

    void liveButtonClick(platform::Control&);
    void orbiskButtonClick(platform::Control&);
    void filmButtonClick(platform::Control&);
    void youkuButtonClick(platform::Control&);

    const std::shared_ptr<platform::Button>& liveButton() const { return liveButton_; }
    const std::shared_ptr<platform::Button>& filmButton() const { return filmButton_; }
    const std::shared_ptr<platform::Button>& youkuButton() const { return youkuButton_; }
    const std::shared_ptr<platform::Button>& orbiskButton() const { return orbiskButton_; }
    std::weak_ptr<TopTypeCellDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TopTypeCellDelegate> d) { delegate_ = std::move(d); }

private:
    void initViews();

    std::shared_ptr<platform::Button> youkuButton_, orbiskButton_, liveButton_, filmButton_;
    std::weak_ptr<TopTypeCellDelegate> delegate_;
};
