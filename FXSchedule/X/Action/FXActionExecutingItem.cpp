/*
 * Creates items that hold an action and describes them as one line of text for output.
 */
#include "FXSchedule/X/Action/FXActionExecutingItem.h"

std::shared_ptr<FXActionExecutingItem> FXActionExecutingItem::itemWithAction(
    std::shared_ptr<FXGeneralActionBase> action) {
    auto item = std::make_shared<FXActionExecutingItem>();
    // A null action is accepted here; the description covers that case.
    item->executingAction_ = std::move(action);
    return item;
}

std::string FXActionExecutingItem::description() const {
    // Unset parts print as (null), and a block, having no text, as a fixed word.
    return FXFormat("{Action:%@, DoneLogic:%s, DoneLogicBlock:%@}",
                    executingAction_ ? executingAction_->description() : std::string("(null)"),
                    doneLogic_.empty() ? std::string("(null)") : doneLogic_,
                    doneLogicBlock_ ? std::string("<block>") : std::string("(null)"));
}
