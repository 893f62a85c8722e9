#pragma once
// The classes of the cloud framework's scheduling and access's public headers, declared once for the headers
// that only name them.

class FXActionExecutingItem;
class FXBlockTarget;
class FXCancellationProcessor;
class FXDataItem;
class FXDictionary;
class FXGeneralActionBase;
class FXHttpAccessorDownloadRequest;
class FXHttpAccessorFormRequest;
class FXHttpAccessorRequest;
class FXHttpAccessorResponse;
class FXHttpAccessorUploadRequest;
struct FXHttpAccessorUserData;
class FXHttpBaseAccessor;
class FXHttpFormDataEntity;
class FXManagerBase;
class FXManagerCenter;
class FXManagerItem;
class FXNoCallbackThisTime;
class FXReachabilityMonitor;
class FXRequestAndResponseHandlerMapping;
class FXSessionBase;
class FXShareDataCenter;
