#pragma once
// Handler class of the action table for the payment barcode: its state, refresh, switch, balance and new codes, the bank card status.
#include "ZqvLib/ZendalActionHandler.h"

class ZendalBarpay : public ZendalActionHandler {};
