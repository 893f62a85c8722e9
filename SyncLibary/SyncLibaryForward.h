#pragma once
// The classes of the contacts-sync client's public headers, declared once for the headers
// that only name them.

class CVAuthSessionEngine;
class CVBasicManager;
class CVBasicModel;
class CVDownloadContactEngine;
class CVOnLineContactsEngine;
class CVOnLineContactsEngineDelegate;
class CVOnlineContact;
class CVQuickSyncContactEngine;
class CVQuickSyncContactsDelegate;
class CVRegisterDeviceEngine;
class CVSyncLibraryManager;
class CVUIDeviceHardware;
class CVUploadContactEngine;
class OnlineContactResult;
