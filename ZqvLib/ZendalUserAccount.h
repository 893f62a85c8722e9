#pragma once
// Handler class of the action table for the account: balance, password-free payment, registration, security certificate, pay password, top-up, withdrawal, bank cards, mobile fees, push, version check, automatic fees.
#include "ZqvLib/ZendalActionHandler.h"

class ZendalUserAccount : public ZendalActionHandler {};
