#pragma once
// The card-information side sheet of the checkout: asks what the card still
// lacks (by the card's isShow flags). The checkout slides it in with the
// outlets below. Its screen comes from its interface file.
#include <memory>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

namespace platform {
class LayoutConstraint;
}
struct RuvexBankInfoData;

class RuvexFillBankInfoViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "RuvexFillBankInfoViewController";
    RuvexFillBankInfoViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::View> viewContainer() const { return viewContainer_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> viewConstraintHeight() const { return viewConstraintHeight_.lock(); }
    const std::shared_ptr<RuvexBankInfoData>& aBankInfoDataQuick() const { return aBankInfoDataQuick_; }
    void setABankInfoDataQuick(std::shared_ptr<RuvexBankInfoData> card) { aBankInfoDataQuick_ = std::move(card); }

private:
    std::weak_ptr<platform::View> viewContainer_;
    std::weak_ptr<platform::LayoutConstraint> viewConstraintHeight_;
    std::shared_ptr<RuvexBankInfoData> aBankInfoDataQuick_;
};
