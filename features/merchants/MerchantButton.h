#pragma once
// One goods item of a merchant category: its picture fills the button, and
// the button keeps the goods page and its title.
#include <memory>
#include <string>

#include "platform/ui/Button.h"

class EMAsyncImageView;

class MerchantButton : public platform::Button {
public:
    explicit MerchantButton(const platform::Rect& frame);
    const char* className() const override { return "MerchantButton"; }
    void layoutSubviews() override;

    const std::shared_ptr<EMAsyncImageView>& iconView() const { return iconView_; }
    // Passes the address on to the picture (nothing clears it).
    void setImageURL(const std::optional<std::string>& url);
    const std::string& url() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& goodName() const { return goodName_; }
    void setGoodName(std::string name) { goodName_ = std::move(name); }

private:
    std::shared_ptr<EMAsyncImageView> iconView_;
    std::string url_, goodName_;
};
