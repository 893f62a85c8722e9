#pragma once
// Handler class of the action table for start-up: the logo address and the user's logo.
#include "ZqvLib/ZendalActionHandler.h"

class ZendalStart : public ZendalActionHandler {};
