#pragma once
// The protection check's question panel: the security question and the
// answer field.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

namespace platform {
class Label;
class TextField;
}  // namespace platform

class PWProtectQuestionView : public platform::View, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "PWProtectQuestionView";
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::TextField> tfQuestion() const { return tfQuestion_.lock(); }
    std::shared_ptr<platform::Label> lblQuestion() const { return lblQuestion_.lock(); }

private:
    std::weak_ptr<platform::TextField> tfQuestion_;
    std::weak_ptr<platform::Label> lblQuestion_;
};
