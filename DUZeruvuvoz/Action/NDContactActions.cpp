#include "DUZeruvuvoz/Action/NDContactActions.h"

#include "DUZeruvuvoz/Action/Contact/PBFileDeleteAction.h"
#include "DUZeruvuvoz/Action/Contact/PBFileDownloadAction.h"
#include "DUZeruvuvoz/Action/Contact/PBFileRestoreAction.h"
#include "DUZeruvuvoz/Action/Contact/PBFileUploadAction.h"
#include "DUZeruvuvoz/Action/Contact/PBFileValidateAction.h"
#include "DUZeruvuvoz/Action/Contact/PBFilesListAction.h"
#include "DUZeruvuvoz/Action/Contact/PBPreFilesListAction.h"
#include "DUZeruvuvoz/Action/Contact/PBToFilesAction.h"
#include "DUZeruvuvoz/Action/NDActionClassList.h"
#include "DUZeruvuvoz/Manager/NDManager.h"

namespace {
using ndaction::add;
}  // namespace

void NDContactActions::registerActionClasses() {
    add<PBToFilesAction>("PBToFilesAction");
    add<PBFileRestoreAction>("PBFileRestoreAction");
    add<PBFileValidateAction>("PBFileValidateAction");
    add<PBFilesListAction>("PBFilesListAction");
    add<PBPreFilesListAction>("PBPreFilesListAction");
    add<PBFileUploadAction>("PBFileUploadAction");
    add<PBFileDownloadAction>("PBFileDownloadAction");
    add<PBFileDeleteAction>("PBFileDeleteAction");
}
