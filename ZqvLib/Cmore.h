#pragma once
// Handler class of the action table for further operations of the wallet.
#include "ZqvLib/ZendalActionHandler.h"

class Cmore : public ZendalActionHandler {};
