#pragma once
// The classes of the TV and video module's public headers, declared once for the headers
// that only name them.

class AES128Util;
class BaseAFHTTPManager;
struct CoinHistoryEntity;
struct CoinInfoEntity;
class ExchangeBaseViewController;
class LRLAVPlayDelegate;
class LRLAVPlayerView;
class MainViewController;
class MyBaseNetRaidersViewController;
class SecurityUtil;
struct TVProgram;
class TelvixGlobals;
class TelvixLibrary;
class TelvixReachabilityManager;
struct TelvixSecurityPolicy;
class VideoDetailModelReceiver;
class WebViewController;
