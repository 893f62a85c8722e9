#include "QuorinPlugIn/base/PopLoadingDialog.h"

namespace {

struct State {
    bool visible = false;
    unsigned long shown = 0;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void PopLoadingDialog::show() {
    state().visible = true;
    ++state().shown;
}

void PopLoadingDialog::dismiss() { state().visible = false; }

bool PopLoadingDialog::isVisible() { return state().visible; }

unsigned long PopLoadingDialog::showCount() { return state().shown; }
