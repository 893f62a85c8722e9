#pragma once
// The identity-card photo upload, opened by the base screen or after the
// identity completion (with the name and number typed there); made with
// plain construction (no interface file).
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class RuvexIdcardController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "RuvexIdcardController";
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    const std::string& name() const { return name_; }
    void setName(std::string value) { name_ = std::move(value); }
    const std::string& idno() const { return idno_; }
    void setIdno(std::string value) { idno_ = std::move(value); }

private:
    std::string name_, idno_;
};
