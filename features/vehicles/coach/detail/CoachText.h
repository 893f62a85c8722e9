#pragma once
// The coach-ticket screens' short name for their texts of the string table.
#include <string>

#include "features/vehicles/coach/CoachTicketService.h"

namespace coachtext {

inline std::string tr(const std::string& key) { return CoachTicketService::localized(key); }

}  // namespace coachtext
