#pragma once
// The selectors the event actions answer, each written once beside
// its member.
#include "DUZeruvuvoz/Action/CatalogActionRegistry.h"
#include "DUZeruvuvoz/Action/Event/GetEventsAction.h"
#include "DUZeruvuvoz/Action/Event/NewEventAction.h"
#include "DUZeruvuvoz/Action/Event/UndoEventAction.h"
#include "FXCore/X/Foundation/FXSelectorRegistry.h"

// Each single-request action's reply, as its request names it to the accessor.
FX_SELECTOR(&GetEventsAction::handleGetEvents, "handleGetEvents:")
FX_SELECTOR(&NewEventAction::handleNewEvent, "handleNewEvent:")
FX_SELECTOR(&UndoEventAction::handleUndoEvent, "handleUndoEvent:")
