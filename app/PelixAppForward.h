#pragma once
// The classes of the application's foundation's public headers, declared once for the headers
// that only name them.

class DataManager;
class EncryptUtil;
class GetPhoneUIID;
class KestalTelString;
class KeyChainStore;
class LifeAccount;
class MutableOrderedDictionary;
class MyAlertManager;
class MyCoreDataManager;
class NSNullNullCast;
class NSStringAlertView;
class NSStringUtils;
class PXAttributedString;
class PXDateUtil;
class PXModelObject;
class PelixUncaughtExceptionHandler;
struct People;
class RedBadge;
class UIButtonButtonStyle;
class UIColorExtend;
class UIImageBt;
class UITextFieldMaxLength;
class UItextFieldMaxLengthObserver;
class UserContext;
class UserLocation;
class UserLocationDelegate;
class Util;
class mobileSDK;
