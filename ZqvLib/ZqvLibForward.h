#pragma once
// The classes of the wallet's public headers, declared once for the headers
// that only name them.

class ZqvStartViewController;
