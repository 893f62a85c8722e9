#pragma once
// Handler class of the action table for the wallet's sign-in: initialisation, mobile number check, login, SMS codes, login password reset, opening.
#include "ZqvLib/ZendalActionHandler.h"

class ZendalLogin : public ZendalActionHandler {};
