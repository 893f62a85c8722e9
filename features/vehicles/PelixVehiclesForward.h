#pragma once
// The classes of the vehicle services's public headers, declared once for the headers
// that only name them.

class WeizhangManager;
class WeizhangNewViewController;
