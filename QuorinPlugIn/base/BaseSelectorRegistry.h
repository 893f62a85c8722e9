#pragma once
// The operations the shared views and screens offer the plug-in's interface files, each
// under the name the files call it by.
#include "QuorinPlugIn/base/BaseResetPayPWViewController.h"
#include "QuorinPlugIn/base/DropMenuView.h"
#include "QuorinPlugIn/base/DropPickerView.h"
#include "QuorinPlugIn/base/LRDynamicDialog.h"
#include "QuorinPlugIn/base/MessageBoxView2.h"
#include "platform/ui/InterfaceFile.h"

PLATFORM_INTERFACE_ACTION(&BaseResetPayPWViewController::TapAction, "TapAction:")
PLATFORM_INTERFACE_ACTION(&BaseResetPayPWViewController::OKAction, "OKAction:")
PLATFORM_INTERFACE_ACTION(&DropMenuView::TapAction, "TapAction:")
PLATFORM_INTERFACE_ACTION(&DropPickerView::okAction, "okAction:")
PLATFORM_INTERFACE_ACTION(&DropPickerView::cancelAction, "cancelAction:")
PLATFORM_INTERFACE_ACTION(&DropPickerView::TapAction, "TapAction:")
PLATFORM_INTERFACE_ACTION(&LRDynamicDialog::CloseAction, "CloseAction:")
PLATFORM_INTERFACE_ACTION(&MessageBoxView2::CloseAction, "CloseAction:")
