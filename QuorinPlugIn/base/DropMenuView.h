#pragma once
// The shared one-column menu that slides out of an anchor view's edge: up
// when the anchor lies in the lower half of the menu view, else down. The
// choice reaches the delegate once the menu has slid away.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class DropMenuView;

class DropMenuViewDelegate {
public:
    virtual ~DropMenuViewDelegate() = default;
    virtual void DropMenuViewDidTapViewToShowAtIndex(DropMenuView& menu, const std::shared_ptr<platform::View>& anchor,
                                                     std::uint64_t index) = 0;
};

class DropMenuView : public platform::View,
                     public platform::InterfaceBindable,
                     public platform::TableViewDataSource,
                     public platform::TableViewDelegate {
public:
    static constexpr double kSlide = 0.3;
    static std::shared_ptr<DropMenuView> Instance();
    const char* className() const override { return "DropMenuView"; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void awakeFromNib() override;

    // Held weakly: the shared menu outlives any screen.
    void setDelegate(std::weak_ptr<DropMenuViewDelegate> delegate) { delegate_ = std::move(delegate); }
    void ShowTexts(const std::shared_ptr<platform::View>& anchor, std::vector<std::string> texts);
    void Hide(std::function<void()> completion);
    void TapAction(platform::GestureRecognizer& tap);
    bool opensUpward() const { return upward_; }
    std::shared_ptr<platform::TableView> tvMenu() const { return tvMenu_.lock(); }
    std::shared_ptr<platform::View> viewContainer() const { return viewContainer_.lock(); }

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override { return long(maText_.size()); }
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;

private:
    std::weak_ptr<platform::View> viewContainer_;
    std::weak_ptr<platform::TableView> tvMenu_;
    std::vector<std::string> maText_;
    std::shared_ptr<platform::View> viewToShow_;
    std::weak_ptr<DropMenuViewDelegate> delegate_;
    bool upward_ = false;
};
