#pragma once
// The detail page of one catalogue title, or of a carousel activity: the
// player across the top, the title's name, actors, introduction and play
// sources below it. A source's protected "kwandel://" link is decrypted
// with the play-link key before it plays. The page also builds a chat panel
// (bubble list and input bar) that no screen shows: a sent line goes to the
// chat client's current room and comes back through the room notification.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TelvixLibrary/LRLAVPlayer/LRLAVPlayerView.h"
#include "TelvixLibrary/live/TVProgram.h"
#include "TelvixLibrary/screens/ExchangeBaseViewController.h"
#include "TelvixLibrary/screens/VideoDetailModelReceiver.h"
#include "platform/ui/TableView.h"
#include "platform/ui/kit/ChatBubbleCell.h"
#include "platform/ui/kit/GrowingTextView.h"

class STBubbleMessage;

namespace platform {
class TabPageScrollView;
struct Notification;
}  // namespace platform

class VideoDetailViewController : public ExchangeBaseViewController,
                                  public VideoDetailModelReceiver,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public LRLAVPlayDelegate,
                                  public platform::GrowingTextViewDelegate,
                                  public platform::ChatBubbleCellDataSource,
                                  public platform::ChatBubbleCellDelegate {
public:
    static constexpr const char* kClassName = "VideoDetailViewController";
    static constexpr double kPlayerHeight = 212;
    static constexpr double kSourceRowHeight = 50;

    ~VideoDetailViewController() override;
    const char* className() const override { return kClassName; }

    void setModel(VideoDetailModel model) override { model_ = std::move(model); }
    const VideoDetailModel& model() const override { return model_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void backButtonTapped() override;

    void createAVPlayerView();
    void getPlayerUrl();
    void loadSourceView();
    void creatPageScrollView();
    // The address a play link opens; none when a protected link does not decrypt.
    std::optional<std::string> encodeActionUrl(const std::string& link);
    virtual void playerVideo(const TVProgram& program);
    void getChanelRoomWithName(const std::string& name);
    void openSourceAtRow(long row);

    // The chat panel.
    void creatChatView();
    void loadMessageView();
    void resignTextView();
    void sendMessage();
    void receiveRoomMessage(const platform::Notification& notification);
    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    // Where a chat line goes (the chat client's current room unless a test set it).
    void setRoomMessageSender(std::function<void(const std::string&)> sender) { roomSender_ = std::move(sender); }
    // The row height of a chat line in a list of that width, with that least inset.
    static double chatRowHeight(const STBubbleMessage& line, double listWidth, double minInset);

    const std::shared_ptr<LRLAVPlayerView>& avplayerView() const { return avplayerView_; }
    const std::shared_ptr<platform::TabPageScrollView>& pageScroll() const { return pageScroll_; }
    const std::shared_ptr<platform::View>& detailView() const { return detailView_; }
    const std::shared_ptr<platform::TableView>& sourceTableView() const { return sourceTableView_; }
    const platform::Value& sourcesArray() const { return sourcesArray_; }
    const platform::Value& movieDetailDict() const { return movieDetailDict_; }
    const std::shared_ptr<platform::View>& chatView() const { return chatView_; }
    const std::shared_ptr<platform::TableView>& chatTableView() const { return chatTableView_; }
    const std::vector<std::shared_ptr<STBubbleMessage>>& chatMessageArray() const { return chatMessageArray_; }
    const std::shared_ptr<platform::GrowingTextView>& textView() const { return textView_; }
    const std::shared_ptr<platform::View>& containerView() const { return containerView_; }

    // Tables.
    long tableViewNumberOfRowsInSection(platform::TableView& table, long section) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;

    // Input bar and bubbles.
    bool growingTextViewShouldReturn(platform::GrowingTextView& view) override;
    void growingTextViewWillChangeHeight(platform::GrowingTextView& view, double height) override;
    double minInsetForCellAtIndexPath(platform::ChatBubbleCell& cell, const platform::IndexPath& path) override;
    void tappedImageOfCellAtIndexPath(platform::ChatBubbleCell& cell, const platform::IndexPath& path) override;

private:
    void showAlert(const std::string& title, const std::string& message, const std::string& button);
    std::shared_ptr<platform::Label> addDetailLabel(const platform::Rect& frame, const std::string& text, bool small);
    double measuredIntroductionHeight(const std::string& text) const;

    VideoDetailModel model_;
    std::shared_ptr<LRLAVPlayerView> avplayerView_;
    std::shared_ptr<platform::TabPageScrollView> pageScroll_;
    std::shared_ptr<platform::View> detailView_;
    std::shared_ptr<platform::TableView> sourceTableView_;
    platform::Value sourcesArray_ = platform::Value::array();
    platform::Value movieDetailDict_ = platform::Value::object();
    std::shared_ptr<platform::View> chatView_;
    std::shared_ptr<platform::TableView> chatTableView_;
    std::vector<std::shared_ptr<STBubbleMessage>> chatMessageArray_;
    std::shared_ptr<platform::GrowingTextView> textView_;
    std::shared_ptr<platform::View> containerView_;
    std::function<void(const std::string&)> roomSender_;
};
