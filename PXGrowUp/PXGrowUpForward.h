#pragma once
// The classes of the growth game's public headers, declared once for the headers
// that only name them.

class GrowupBridge;
class MyCocos2dxManager;
