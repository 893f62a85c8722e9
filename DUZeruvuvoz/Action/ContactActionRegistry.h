#pragma once
// The contacts-backup actions by type: each class's name entry, and the
// family's list in registration order.
#include "FXSchedule/X/Action/FXActionRegistry.h"

class PBFileDeleteAction;
class PBFileDownloadAction;
class PBFileRestoreAction;
class PBFileUploadAction;
class PBFileValidateAction;
class PBFilesListAction;
class PBPreFilesListAction;
class PBToFilesAction;

FX_ACTION_NAME(PBFileDeleteAction)
FX_ACTION_NAME(PBFileDownloadAction)
FX_ACTION_NAME(PBFileRestoreAction)
FX_ACTION_NAME(PBFileUploadAction)
FX_ACTION_NAME(PBFileValidateAction)
FX_ACTION_NAME(PBFilesListAction)
FX_ACTION_NAME(PBPreFilesListAction)
FX_ACTION_NAME(PBToFilesAction)

namespace ndcontact {

using ContactActionList = FXActionList<
    PBToFilesAction,
    PBFileRestoreAction,
    PBFileValidateAction,
    PBFilesListAction,
    PBPreFilesListAction,
    PBFileUploadAction,
    PBFileDownloadAction,
    PBFileDeleteAction>;

}  // namespace ndcontact
