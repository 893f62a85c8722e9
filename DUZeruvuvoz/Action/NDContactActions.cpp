#include "DUZeruvuvoz/Action/NDContactActions.h"

#include "DUZeruvuvoz/Action/Contact/PBFileDeleteAction.h"
#include "DUZeruvuvoz/Action/Contact/PBFileDownloadAction.h"
#include "DUZeruvuvoz/Action/Contact/PBFileRestoreAction.h"
#include "DUZeruvuvoz/Action/Contact/PBFileUploadAction.h"
#include "DUZeruvuvoz/Action/Contact/PBFileValidateAction.h"
#include "DUZeruvuvoz/Action/Contact/PBFilesListAction.h"
#include "DUZeruvuvoz/Action/Contact/PBPreFilesListAction.h"
#include "DUZeruvuvoz/Action/Contact/PBToFilesAction.h"
#include "DUZeruvuvoz/Action/ContactActionRegistry.h"
#include "DUZeruvuvoz/Manager/NDManager.h"

void NDContactActions::registerActionClasses() { ndcontact::ContactActionList::each(&NDManager::registerActionClass); }
