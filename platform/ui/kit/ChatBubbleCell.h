#pragma once
// A chat line in a speech bubble: the author's own lines stand at the right
// edge, other lines at the left after the avatar, with the sender's name
// above. The data source gives the least free space beside a bubble; the
// delegate hears avatar taps.
#include <memory>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace platform {

class ChatBubbleCell;
class ImageView;
class Label;

class ChatBubbleCellDataSource {
public:
    virtual ~ChatBubbleCellDataSource() = default;
    virtual double minInsetForCellAtIndexPath(ChatBubbleCell& cell, const IndexPath& path) = 0;
};

class ChatBubbleCellDelegate {
public:
    virtual ~ChatBubbleCellDelegate() = default;
    virtual void tappedImageOfCellAtIndexPath(ChatBubbleCell& /*cell*/, const IndexPath& /*path*/) {}
};

enum class ChatBubbleAuthor { Own, Other };

class ChatBubbleCell : public TableViewCell {
public:
    static constexpr double kAvatarSize = 50;
    static constexpr double kAvatarGap = 8;
    static constexpr double kBubblePadding = 30;  // both sides of the text together
    static constexpr double kNameHeight = 14;

    explicit ChatBubbleCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = {});
    const char* className() const override { return "ChatBubbleCell"; }

    // The widest a line's text may be laid out in a table of that width.
    static double textWidth(double tableWidth, double minInset, bool withAvatar);

    ChatBubbleAuthor authorType() const { return author_; }
    void setAuthorType(ChatBubbleAuthor author) { author_ = author, setNeedsLayout(); }
    // 0 or 1: the first or the second of the bubble pictures.
    int bubbleColor() const { return bubbleColor_; }
    void setBubbleColor(int index);
    const std::shared_ptr<Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<View>& bubbleView() const { return bubble_; }

    void setDataSource(std::weak_ptr<ChatBubbleCellDataSource> d) { dataSource_ = std::move(d); }
    void setDelegate(std::weak_ptr<ChatBubbleCellDelegate> d) { delegate_ = std::move(d); }

    void layoutSubviews() override;

private:
    void avatarTapped();
    std::optional<IndexPath> indexPath() const;

    ChatBubbleAuthor author_ = ChatBubbleAuthor::Own;
    int bubbleColor_ = 0;
    std::shared_ptr<Label> nameLabel_;
    std::shared_ptr<View> bubble_;
    std::weak_ptr<ChatBubbleCellDataSource> dataSource_;
    std::weak_ptr<ChatBubbleCellDelegate> delegate_;
    bool tapInstalled_ = false;
};

}  // namespace platform
