/*
 * Builds a table cell with four picture-and-title buttons in a two by two grid, parted by
 * one-point lines, and passes a tap to a weakly held delegate. The static factory makes the cell
 * and then has initViews fill it; a cell made by its constructor alone has no buttons. initViews
 * runs through a table that ties a title, picture and place to a click handler and to the member
 * that keeps the button, and the handler later hands that member to the delegate.
 */
#include "TelvixLibrary/screens/TopTypeCell.h"

#include "TelvixLibrary/TelvixGlobals.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using namespace platform;

std::shared_ptr<TopTypeCell> TopTypeCell::initWithStyleReuseIdentifier(TableViewCellStyle style,
                                                                       const std::string& reuseIdentifier) {
    // Two steps, because initViews calls shared_from_this, which works only once a shared_ptr owns
    // the cell and so cannot run in the constructor.
    auto cell = std::make_shared<TopTypeCell>(style, reuseIdentifier);
    cell->initViews();
    return cell;
}

std::shared_ptr<Button> TopTypeCell::creatButtonWithNameImage(const std::string& title, const ImagePtr& image) {
    auto button = std::make_shared<Button>(Rect{0, 0, kButtonWidth, kButtonHeight});
    Size size = image ? image->size() : Size{};
    auto picture = std::make_shared<ImageView>(image);
    // Picture and 60-point label are centred together on x = 75, half the button's width: a
    // picture 30 wide starts at 75 - 45 = 30 and ends at 60, and the label follows at 62. The
    // 2-point gap is not counted in the centring.
    picture->setFrame({75 - (size.width + 60) / 2, 25 - size.height / 2, size.width, size.height});
    button->addSubview(picture);
    auto label = std::make_shared<Label>(Rect{picture->frame().maxX() + 2, 13, 60, 25});
    label->setTextAlignment(TextAlignment::Left);
    label->setFont(Font::systemFontOfSize(14));
    label->setText(title);
    button->addSubview(label);
    return button;
}

// The insets come from the present frames, so image and title must be set and laid out before this
// call, and a later change of either needs a new one.
void TopTypeCell::initButton(Button& button) {
    button.setContentHorizontalAlignment(ControlContentHorizontalAlignment::Center);
    Size image = button.imageView()->frame().size;
    button.setTitleEdgeInsets({image.height, -image.width, 0, 0});
    button.setImageEdgeInsets({0, 0, 0, -button.titleLabel()->frame().width()});
}

void TopTypeCell::initViews() {
    double w = Screen::mainScreen().bounds().width(), s = TelvixGlobals::getDPScale();
    std::weak_ptr<TopTypeCell> weak = std::static_pointer_cast<TopTypeCell>(shared_from_this());
    struct Entry {
        const char* title;
        const char* image;
        Point origin;
        void (TopTypeCell::*action)(Control&);
        std::shared_ptr<Button> TopTypeCell::*slot;
    };
    // The columns are centred on 1/4 and 3/4 of the width: at 320 points the buttons start at 80 -
    // 75 = 5 and 240 - 75 = 165. The second row starts one point below 50 * s, clear of the
    // horizontal line.
    const Entry entries[] = {
        {"电视直播", "livePlay", {w / 4 - 75, 0}, &TopTypeCell::liveButtonClick, &TopTypeCell::liveButton_},
        {"音乐专区", "orbiskMusic", {w / 4 - 75, 50 * s + 1}, &TopTypeCell::orbiskButtonClick, &TopTypeCell::orbiskButton_},
        {"影视大片", "filmPlay", {3 * w / 4 - 75, 0}, &TopTypeCell::filmButtonClick, &TopTypeCell::filmButton_},
        {"优酷专区", "youku", {3 * w / 4 - 75, 50 * s + 1}, &TopTypeCell::youkuButtonClick, &TopTypeCell::youkuButton_},
    };
    for (const auto& e : entries) {
        auto button = creatButtonWithNameImage(e.title, Image::named(e.image));
        button->setFrame({e.origin, {kButtonWidth, kButtonHeight}});
        // The target is weak: the cell owns the button, so a strong one would make a cycle.
        button->addTargetActionForControlEvents(weak, e.action, ControlEventTouchUpInside);
        contentView()->addSubview(button);
        this->*e.slot = button;
    }
    auto vertical = std::make_shared<View>(Rect{w / 2, 0, 1, 100 * s});
    auto horizontal = std::make_shared<View>(Rect{0, 50 * s, w, 1});
    for (auto& line : {vertical, horizontal}) {
        line->setBackgroundColor(Color::rgb(242, 242, 242));
        contentView()->addSubview(line);
    }
}

void TopTypeCell::liveButtonClick(Control&) {
    if (auto d = delegate_.lock()) d->liveButtonTag(*liveButton_);
}

void TopTypeCell::orbiskButtonClick(Control&) {
    if (auto d = delegate_.lock()) d->orbiskButtonTag(*orbiskButton_);
}

void TopTypeCell::filmButtonClick(Control&) {
    if (auto d = delegate_.lock()) d->filmButtonTag(*filmButton_);
}

void TopTypeCell::youkuButtonClick(Control&) {
    if (auto d = delegate_.lock()) d->youkuButtonTag(*youkuButton_);
}
