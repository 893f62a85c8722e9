#pragma once
// A page that shows one of several sub-pages at a time in its content view.
// Sub-pages are made by the delegate when first shown and kept for the
// page's life; only their views go into the content view.
#include <map>
#include <memory>

#include "framework/DavedBaseViewController.h"

class DavedMultiSubViewController;

class DavedMultiSubViewDelegate {
public:
    virtual ~DavedMultiSubViewDelegate() = default;
    virtual std::shared_ptr<platform::ViewController> createSubViewController(long index) = 0;
    virtual void subviewWillSwitchParent(platform::ViewController& /*next*/, DavedMultiSubViewController& /*parent*/) {}
};

class DavedMultiSubViewController : public DavedBaseViewController {
public:
    const char* className() const override { return "DavedMultiSubViewController"; }

    std::shared_ptr<DavedMultiSubViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<DavedMultiSubViewDelegate>& d) { delegate_ = d; }
    const std::map<long, std::shared_ptr<platform::ViewController>>& subCtls() const { return subCtls_; }
    long currentSubViewIndex() const { return current_; }
    std::shared_ptr<platform::View> contentView() const { return contentView_.lock(); }
    void setContentView(const std::shared_ptr<platform::View>& view) { contentView_ = view; }

    void viewDidLoad() override;
    // Shows sub-page 0 each time the page comes on screen.
    void viewWillAppear(bool animated) override;
    void switchSubCtl(long index);

private:
    std::weak_ptr<DavedMultiSubViewDelegate> delegate_;
    std::map<long, std::shared_ptr<platform::ViewController>> subCtls_;
    long current_ = -1;
    std::weak_ptr<platform::View> contentView_;
};
