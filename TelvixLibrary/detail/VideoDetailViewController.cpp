#include "TelvixLibrary/detail/VideoDetailViewController.h"

#include <algorithm>
#include <cctype>

#include "TelvixLibrary/TelvixGlobals.h"
#include "TelvixLibrary/chat/STBubbleMessage.h"
#include "TelvixLibrary/chat/XMPPManager.h"
#include "TelvixLibrary/crypto/AES128Util.h"
#include "TelvixLibrary/crypto/SecurityUtil.h"
#include "TelvixLibrary/net/BaseAFHTTPManager.h"
#include "TelvixLibrary/net/TelvixReachabilityManager.h"
#include "TelvixLibrary/screens/MainViewController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/ui/kit/TabPageScrollView.h"

using namespace platform;

namespace {

constexpr const char* kProtectedMarker = "kwandel://";

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string text(const Value& v, const char* key) {
    if (!v.is_object() || !v.contains(key)) return "";
    const Value& f = v[key];
    if (f.is_string()) return f.get<std::string>();
    if (f.is_number()) return f.dump();
    return "";
}

double navigationBarHeight(const ViewController& screen) {
    if (auto nav = screen.navigationController()) return nav->navigationBar()->frame().height();
    return 0;
}

}  // namespace

VideoDetailViewController::~VideoDetailViewController() {
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
}

void VideoDetailViewController::viewDidLoad() {
    ExchangeBaseViewController::viewDidLoad();
    sourcesArray_ = Value::array();
    chatMessageArray_.clear();
    createAVPlayerView();

    Rect screen = Screen::mainScreen().bounds();
    double status = Application::sharedApplication().statusBarFrame().height();
    Rect pane{0, 215, screen.width(), screen.height() - 255 - navigationBarHeight(*this) - status};
    detailView_ = std::make_shared<View>(pane);
    chatView_ = std::make_shared<View>(pane);

    if (const auto* dict = std::get_if<Value>(&model_)) {
        if (text(*dict, "flag") == "activities") {
            getChanelRoomWithName(text(*dict, "title"));
            TVProgram program;
            program.programName = text(*dict, "title");
            program.programUrl = text(*dict, "videoPath");  // played as it stands
            playerVideo(program);
            double w = screen.width() - 20;
            addDetailLabel(Rect{10, 5, w, 20}, text(*dict, "title"), false);
            addDetailLabel(Rect{10, 30, w, 20}, "时间:" + text(*dict, "broadcastTime"), true);
            std::string intro = "简介:" + text(*dict, "videoIntroduction");
            auto label = addDetailLabel(Rect{10, 60, w, measuredIntroductionHeight(intro)}, intro, true);
            label->setNumberOfLines(0);
            label->setLineBreakMode(LineBreakMode::CharWrapping);
            creatPageScrollView();
        } else if (dict->is_object() && dict->contains("phoneActivities")) {
            Value data = Value::object();
            data["name"] = text(*dict, "title");
            data["actor"] = text(*dict, "actor");
            data["information"] = text(*dict, "videoIntroduction");
            movieDetailDict_ = Value::object();
            movieDetailDict_["data"] = data;
            const Value& entries = (*dict)["phoneActivities"];
            if (entries.is_array())
                for (const auto& entry : entries) {
                    Value source = Value::object();
                    source["name"] = text(entry, "title");
                    source["actionURL"] = text(entry, "videoPath");
                    sourcesArray_.push_back(source);
                }
            loadSourceView();
        }
    } else {
        getPlayerUrl();
        getChanelRoomWithName(std::get<VideosModel>(model_).name);
    }

    creatChatView();
    auto& center = NotificationCenter::defaultCenter();
    std::weak_ptr<VideoDetailViewController> weak = sharedAs<VideoDetailViewController>();
    center.addObserver(
        KeyboardWillShowNotification,
        [weak](const Notification& n) {
            if (auto self = weak.lock()) self->keyboardWillShow(n);
        },
        this);
    center.addObserver(
        KeyboardWillHideNotification,
        [weak](const Notification& n) {
            if (auto self = weak.lock()) self->keyboardWillHide(n);
        },
        this);
    center.addObserver(
        XMPPManager::kRoomMessageNotification,
        [weak](const Notification& n) {
            if (auto self = weak.lock()) self->receiveRoomMessage(n);
        },
        this);
}

void VideoDetailViewController::viewWillAppear(bool animated) {
    ExchangeBaseViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->navigationBar()->setTranslucent(false);
    showBarLogo();
}

void VideoDetailViewController::viewWillDisappear(bool animated) {
    ExchangeBaseViewController::viewWillDisappear(animated);
    TelvixReachabilityManager::sharedManager().stopMonitoring();
    if (avplayerView_) avplayerView_->destoryAVPlayer();
}

void VideoDetailViewController::backButtonTapped() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void VideoDetailViewController::createAVPlayerView() {
    avplayerView_ = LRLAVPlayerView::topPlayerInView(view(), kPlayerHeight,
                                                     std::weak_ptr<LRLAVPlayDelegate>(sharedAs<VideoDetailViewController>()));
}

void VideoDetailViewController::getPlayerUrl() {
    ProgressHUD::showHUDAddedToAnimated(view(), true);
    const auto& title = std::get<VideosModel>(model_);
    std::string address = MainViewController::catalogueAddress(
        "vezoz-epg/web/getMovieDetail.json?templateId=" + Settings::shared().string("telvix.catalogue_template_id") +
        "&STBext={\"deviceGroupIds\":[],\"userGroupIds\":[],\"districtCode\":\"\",\"abilities\":[\"4K-0\"]}"
        "&programSeriesId=" +
        title.tid);
    std::weak_ptr<VideoDetailViewController> weak = sharedAs<VideoDetailViewController>();
    BaseAFHTTPManager::requestJsonWithParameterForHostCompletionFailure(
        address, "",
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideAllHUDsForViewAnimated(self->view(), true);
            self->movieDetailDict_ = reply;
            self->sourcesArray_ = Value::array();
            if (reply.is_object() && reply.contains("data") && reply["data"].is_object()) {
                const Value& sources = reply["data"].value("sources", Value::array());
                if (sources.is_array())
                    for (const auto& s : sources) self->sourcesArray_.push_back(s);
            }
            self->loadSourceView();
        },
        // Without its sources the page plays nothing: say why (the loading
        // view goes at once, so the notice is not taken for it), and back
        // and the title again ask anew.
        [weak](const std::string&) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideAllHUDsForViewAnimated(self->view(), false);
            self->p_handleNetworkError();
        });
}

std::shared_ptr<Label> VideoDetailViewController::addDetailLabel(const Rect& frame, const std::string& content,
                                                                bool small) {
    auto label = std::make_shared<Label>(frame);
    label->setText(content);
    if (small) {
        label->setFont(Font::systemFontOfSize(13));
        label->setTextColor(Color::darkGray());
    }
    detailView_->addSubview(label);
    return label;
}

double VideoDetailViewController::measuredIntroductionHeight(const std::string& intro) const {
    double w = Screen::mainScreen().bounds().width() - 20;
    return TextLayout::sizeWithFontConstrainedToSize(intro, Font::systemFontOfSize(13), Size{w, 5000}).height;
}

void VideoDetailViewController::loadSourceView() {
    const Value data = movieDetailDict_.is_object() ? movieDetailDict_.value("data", Value::object()) : Value::object();
    double w = Screen::mainScreen().bounds().width();
    addDetailLabel(Rect{10, 5, w - 20, 20}, text(data, "name"), false);
    addDetailLabel(Rect{10, 25, w - 20, 20}, "主演:" + text(data, "actor"), true);
    std::string intro = "简介:" + text(data, "information");
    double h = measuredIntroductionHeight(intro);
    auto label = addDetailLabel(Rect{10, 50, w - 20, h}, intro, true);
    label->setNumberOfLines(0);
    label->setLineBreakMode(LineBreakMode::CharWrapping);

    double y = 50 + h + 5;
    sourceTableView_ = std::make_shared<TableView>(
        Rect{0, y, w, detailView_->frame().height() - 50 - h}, TableViewStyle::Plain);
    sourceTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    auto self = sharedAs<VideoDetailViewController>();
    sourceTableView_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    sourceTableView_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    detailView_->addSubview(sourceTableView_);
    // A title without sources has no row to select or play.
    if (!sourcesArray_.empty()) {
        sourceTableView_->selectRowAtIndexPathAnimatedScrollPosition(IndexPath{0, 0}, true,
                                                                     TableViewScrollPosition::Bottom);
        openSourceAtRow(0);
    }
    creatPageScrollView();
}

void VideoDetailViewController::openSourceAtRow(long row) {
    if (row < 0 || std::size_t(row) >= sourcesArray_.size()) return;
    const Value& entry = sourcesArray_[std::size_t(row)];
    if (auto address = encodeActionUrl(text(entry, "actionURL"))) {
        TVProgram program;
        program.programName = text(entry, "name");
        program.programUrl = *address;
        playerVideo(program);
    }
    if (textView_) textView_->resignFirstResponder();
}

void VideoDetailViewController::creatPageScrollView() {
    TabPageScrollViewParameter parameter;
    parameter.indicatorHeight = 0;
    pageScroll_ = std::make_shared<TabPageScrollView>(std::vector<TabPageItem>{{"详情", detailView_}}, parameter);
    Rect player = avplayerView_->frame();
    double bottom = player.y() + player.height();
    pageScroll_->setFrame(Rect{player.x(), bottom, player.width(), view()->frame().height() - bottom});
    view()->addSubview(pageScroll_);
}

std::optional<std::string> VideoDetailViewController::encodeActionUrl(const std::string& link) {
    std::string address = link;
    if (link.find(kProtectedMarker) != std::string::npos) {
        std::string hex = link;
        for (auto at = hex.find(kProtectedMarker); at != std::string::npos; at = hex.find(kProtectedMarker))
            hex.erase(at, std::char_traits<char>::length(kProtectedMarker));
        auto plain = AES128Util::AES128DecryptKey(hex, Settings::shared().string("telvix.play_link_key"));
        if (!plain || plain->empty()) {
            // A link that does not open gives no address: nothing plays.
            showAlert("未能播放：", "该节目暂不能播放", "关闭");
            return std::nullopt;
        }
        address = *plain;
    }
    if (address.size() >= 3 && address.compare(address.size() - 3, 3, ".ts") == 0) {
        Log::system().info("ts播放不了");
        showAlert("未能播放：", "该节目暂不能播放", "关闭");
    }
    return address;
}

void VideoDetailViewController::playerVideo(const TVProgram& program) {
    if (avplayerView_) avplayerView_->resetPlayUrl(program);
}

void VideoDetailViewController::getChanelRoomWithName(const std::string&) {}

void VideoDetailViewController::showAlert(const std::string& title, const std::string& message,
                                          const std::string& button) {
    auto alert = std::make_shared<AlertView>(title, message, std::weak_ptr<AlertViewDelegate>(), button);
    alert->show();
}

// ---- tables ----

long VideoDetailViewController::tableViewNumberOfRowsInSection(TableView& table, long) {
    if (&table == chatTableView_.get()) return long(chatMessageArray_.size());
    return long(sourcesArray_.size());
}

double VideoDetailViewController::chatRowHeight(const STBubbleMessage& line, double listWidth, double minInset) {
    bool withAvatar = line.avatar() != nullptr;
    double width = platform::ChatBubbleCell::textWidth(listWidth, minInset, withAvatar);
    // One font value for every row, its description made before anyone shares it.
    static const Font font = [] {
        Font f = Font::systemFontOfSize(14);
        f.pangoDescription();
        return f;
    }();
    double height = TextLayout::sizeWithFontConstrainedToSize(line.message(), font, Size{width, 0}).height;
    double row = height + 15;
    return row < 54 && withAvatar ? 66 : row;
}

double VideoDetailViewController::tableViewHeightForRowAtIndexPath(TableView& table, const IndexPath& path) {
    if (&table != chatTableView_.get()) return kSourceRowHeight;
    const auto& line = *chatMessageArray_.at(std::size_t(path.row));
    bool landscape = interfaceOrientation() == InterfaceOrientation::LandscapeLeft ||
                     interfaceOrientation() == InterfaceOrientation::LandscapeRight;
    return chatRowHeight(line, table.frame().width(), landscape ? 100 : 50);
}

TableViewCellPtr VideoDetailViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    if (&table == chatTableView_.get()) {
        const std::string id = "Bubble Cell";
        auto cell = std::dynamic_pointer_cast<ChatBubbleCell>(table.dequeueReusableCellWithIdentifier(id));
        if (!cell) {
            cell = std::make_shared<ChatBubbleCell>(TableViewCellStyle::Default, id);
            cell->setBackgroundColor(table.backgroundColor());
            cell->setSelectionStyle(TableViewCellSelectionStyle::None);
            auto self = sharedAs<VideoDetailViewController>();
            cell->setDataSource(std::weak_ptr<ChatBubbleCellDataSource>(self));
            cell->setDelegate(std::weak_ptr<ChatBubbleCellDelegate>(self));
        }
        const auto& line = *chatMessageArray_.at(std::size_t(path.row));
        cell->textLabel()->setFont(Font::systemFontOfSize(14));
        cell->textLabel()->setText(line.message());
        cell->imageView()->setImage(line.avatar());
        cell->nameLabel()->setText(line.from());
        cell->setAuthorType(line.isOwn() ? ChatBubbleAuthor::Own : ChatBubbleAuthor::Other);
        cell->setBubbleColor(line.isOwn() ? 0 : 1);
        return cell;
    }
    const std::string id = "sourcesCell";
    auto cell = table.dequeueReusableCellWithIdentifier(id);
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, id);
    cell->textLabel()->setFont(Font::systemFontOfSize(14));
    cell->textLabel()->setText(text(sourcesArray_.at(std::size_t(path.row)), "name"));
    return cell;
}

void VideoDetailViewController::tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
    if (&table == sourceTableView_.get()) openSourceAtRow(path.row);
}

// ---- chat panel ----

void VideoDetailViewController::creatChatView() {
    double w = Screen::mainScreen().bounds().width();
    double c = chatView_->frame().height();
    chatTableView_ = std::make_shared<TableView>(Rect{0, 0, w, c - 40}, TableViewStyle::Plain);
    chatTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto self = sharedAs<VideoDetailViewController>();
    chatTableView_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    chatTableView_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    chatView_->addSubview(chatTableView_);
    loadMessageView();
}

void VideoDetailViewController::loadMessageView() {
    double w = Screen::mainScreen().bounds().width();
    Rect list = chatTableView_->frame();
    containerView_ = std::make_shared<View>(Rect{0, list.y() + list.height(), w, 40});
    containerView_->setBackgroundColor(Color::rgb(239, 239, 244));
    textView_ = std::make_shared<GrowingTextView>(Rect{6, 3, w - 76, 40});
    textView_->internalTextView()->setScrollEnabled(false);
    textView_->internalTextView()->setContentInset(EdgeInsets{0, 5, 0, 5});
    textView_->internalTextView()->setScrollIndicatorInsets(EdgeInsets{5, 0, 5, 0});
    textView_->layer()->setCornerRadius(8);
    textView_->setClipsToBounds(true);
    textView_->setMinNumberOfLines(1);
    textView_->setMaxNumberOfLines(2);
    textView_->internalTextView()->setReturnKeyType(ReturnKeyType::Done);
    textView_->setFont(Font::systemFontOfSize(15));
    textView_->setDelegate(std::weak_ptr<GrowingTextViewDelegate>(sharedAs<VideoDetailViewController>()));
    textView_->setBackgroundColor(Color::white());
    textView_->setPlaceholder("说点什么吧");
    containerView_->addSubview(textView_);
    chatView_->addSubview(containerView_);

    auto send = std::make_shared<Button>(Rect{textView_->frame().width() + 10, 3, 60, 34});
    send->setTitleForState("发送");
    send->titleLabel()->setFont(Font::boldSystemFontOfSize(16));
    send->setTitleColorForState(Color::white());
    send->layer()->setCornerRadius(8);
    send->setClipsToBounds(true);
    send->setBackgroundColor(Color::rgb(24, 161, 237));
    std::weak_ptr<VideoDetailViewController> weak = sharedAs<VideoDetailViewController>();
    send->addTargetActionForControlEvents(
        [weak](Control&) {
            if (auto self = weak.lock()) self->resignTextView();
        },
        ControlEventTouchUpInside);
    containerView_->addSubview(send);
}

void VideoDetailViewController::resignTextView() {
    textView_->resignFirstResponder();
    sendMessage();
}

void VideoDetailViewController::sendMessage() {
    std::string typed = textView_->text();
    if (typed.empty()) {
        showAlert("温馨提醒", "请输入内容", "确定");
        return;
    }
    for (std::string word : TelvixGlobals::sharedInstance().wordfilterArray()) {
        word.erase(std::remove(word.begin(), word.end(), '\r'), word.end());
        if (!word.empty() && typed.find(word) != std::string::npos) {
            showAlert("提示", "请文明聊天", "我知道了");
            textView_->setText("");
            return;
        }
    }
    Value message = Value::object();
    message["content"] = typed;
    message["from"] = TelvixGlobals::sharedInstance().phoneNum();
    message["icon"] = "";
    message["video_url"] = "";
    message["seconds"] = "";
    if (auto body = SecurityUtil::dictToJsonStr(message)) {
        if (roomSender_) roomSender_(*body);
        else XMPPManager::defaultManager().sendRoomMessage(*body);
    }
    textView_->setText("");
}

void VideoDetailViewController::receiveRoomMessage(const Notification& notification) {
    std::optional<std::string> body;
    if (notification.userInfo().is_object() && notification.userInfo().contains("body") &&
        notification.userInfo()["body"].is_string())
        body = notification.userInfo()["body"].get<std::string>();
    auto parsed = SecurityUtil::dictionaryWithJsonString(body);
    if (!parsed) return;
    std::string content = text(*parsed, "content");
    if (content.empty()) return;
    std::string from = text(*parsed, "from");
    bool own = lower(from) == lower(TelvixGlobals::sharedInstance().phoneNum());
    chatMessageArray_.push_back(STBubbleMessage::messageWithStringFromImageType(
        content, from, Image::named("icon_contact"), own ? 0 : 1));
    chatTableView_->reloadData();
    chatTableView_->layoutIfNeeded();  // the panel is off screen: nothing else lays the list out
    double content_h = chatTableView_->contentSize().height;
    double bounds_h = chatTableView_->bounds().height();
    chatTableView_->setContentOffsetAnimated(Point{0, content_h > bounds_h ? content_h - bounds_h : 0}, false);
}

void VideoDetailViewController::keyboardWillShow(const Notification& notification) {
    Rect keyboard = rectFromValue(notification.userInfo().value(KeyboardFrameEndUserInfoKey, Value()));
    double duration = notification.userInfo().value(KeyboardAnimationDurationUserInfoKey, 0.25);
    auto bar = containerView_;
    double y = chatView_->bounds().height() - (keyboard.height() + bar->frame().height());
    ViewAnimation::animate(duration, 0, AnimationOptionBeginFromCurrentState, [bar, y] {
        Rect f = bar->frame();
        bar->setFrame(Rect{f.x(), y, f.width(), f.height()});
    }, nullptr);
}

void VideoDetailViewController::keyboardWillHide(const Notification& notification) {
    double duration = notification.userInfo().value(KeyboardAnimationDurationUserInfoKey, 0.25);
    auto bar = containerView_;
    double y = chatView_->bounds().height() - bar->frame().height();
    ViewAnimation::animate(duration, 0, AnimationOptionBeginFromCurrentState, [bar, y] {
        Rect f = bar->frame();
        bar->setFrame(Rect{f.x(), y, f.width(), f.height()});
    }, nullptr);
}

bool VideoDetailViewController::growingTextViewShouldReturn(GrowingTextView& view) {
    view.resignFirstResponder();
    return true;
}

void VideoDetailViewController::growingTextViewWillChangeHeight(GrowingTextView& view, double height) {
    double d = view.frame().height() - height;
    Rect bar = containerView_->frame();
    containerView_->setFrame(Rect{bar.x(), bar.y() + d, bar.width(), bar.height() - d});
    Rect list = chatTableView_->frame();
    chatTableView_->setFrame(Rect{list.x(), list.y(), list.width(), containerView_->frame().y() - list.y()});
}

double VideoDetailViewController::minInsetForCellAtIndexPath(ChatBubbleCell&, const IndexPath&) {
    auto o = interfaceOrientation();
    return o == InterfaceOrientation::LandscapeLeft || o == InterfaceOrientation::LandscapeRight ? 100 : 50;
}

void VideoDetailViewController::tappedImageOfCellAtIndexPath(ChatBubbleCell&, const IndexPath& path) {
    if (std::size_t(path.row) < chatMessageArray_.size())
        Log::system().info("{}", chatMessageArray_[std::size_t(path.row)]->message());
}

namespace {
const RegisterViewController<VideoDetailViewController> registeredVideoDetailViewController(
    VideoDetailViewController::kClassName);
}
