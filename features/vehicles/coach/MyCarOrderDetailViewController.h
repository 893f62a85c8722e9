/*
 * Holds the order's id, which the opener must set before the view loads, and the labels that the
 * reply fills in.
 */
#pragma once
// One coach order in eight lines, asked for once when the screen is built.
#include <array>
#include <memory>
#include <string>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"

class MyCarOrderDetailViewController : public PelixBaseViewController, public PostCallBackDelegate {
public:
    static constexpr const char* kClassName = "MyCarOrderDetailViewController";
    const char* className() const override { return kClassName; }

    void setOrderid(std::string id) { orderid_ = std::move(id); }
    const std::string& orderid() const { return orderid_; }

    void viewDidLoad() override;
    void callBackStringErrorCodeAndStatus(const platform::Value* reply, long code, int status) override;
    bool respondsToCallBackStringErrorCodeAndStatus() const override { return true; }

    // The pointers are null until viewDidLoad() has created the labels.
    const std::array<std::shared_ptr<platform::Label>, 8>& lines() const { return lines_; }

private:
    std::string orderid_;
    // The array's size sets how many rows are built and how many texts the reply handler must
    // supply.
    std::array<std::shared_ptr<platform::Label>, 8> lines_;
};
