#pragma once
// Handler class of the action table for notices and messages.
#include "ZqvLib/ZendalActionHandler.h"

class ZendalMessage : public ZendalActionHandler {};
