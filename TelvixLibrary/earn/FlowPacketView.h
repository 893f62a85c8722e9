#pragma once
// One packet row of watch-to-earn: the packet's picture and how many of its
// coupons the user has. A tap on the picture opens the data-coupon screen;
// a tap elsewhere on the row goes to the coupon list.
#include <memory>
#include <optional>

#include "TelvixLibrary/models/CoinHistoryEntity.h"
#include "platform/ui/View.h"

namespace platform {
class GestureRecognizer;
class GraphicsContext;
class ImageView;
class Label;
}  // namespace platform

class FlowPacketViewDelegate {
public:
    virtual ~FlowPacketViewDelegate() = default;
    virtual void gotoKaquan() = 0;
    virtual void flowImageClick() = 0;
};

class FlowPacketView : public platform::View {
public:
    static std::shared_ptr<FlowPacketView> initWithFrame(const platform::Rect& frame);
    explicit FlowPacketView(const platform::Rect& frame);
    const char* className() const override { return "FlowPacketView"; }

    void loadView();
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;
    void packetImgClick(platform::GestureRecognizer& recogniser);
    void viewTapped(platform::GestureRecognizer& recogniser);

    std::weak_ptr<FlowPacketViewDelegate> m_delegate() const { return delegate_; }
    void setM_delegate(std::weak_ptr<FlowPacketViewDelegate> d) { delegate_ = std::move(d); }
    // The setters only take the owner's view in place of the built one (which
    // stays where it is): drawing writes the count into the label set here.
    const std::shared_ptr<platform::ImageView>& packetImg() const { return packetImg_; }
    void setPacketImg(std::shared_ptr<platform::ImageView> image) { packetImg_ = std::move(image); }
    const std::shared_ptr<platform::Label>& numLable() const { return numLable_; }
    void setNumLable(std::shared_ptr<platform::Label> label) { numLable_ = std::move(label); }
    const std::optional<CoinHistoryEntity>& entity() const { return entity_; }
    void setEntity(std::optional<CoinHistoryEntity> e) { entity_ = std::move(e); }

private:
    std::weak_ptr<FlowPacketViewDelegate> delegate_;
    std::shared_ptr<platform::ImageView> packetImg_;
    std::shared_ptr<platform::Label> numLable_;
    std::optional<CoinHistoryEntity> entity_;
};
