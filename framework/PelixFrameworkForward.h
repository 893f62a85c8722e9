#pragma once
// The classes of the action framework's public headers, declared once for the headers
// that only name them.

class DavedActionHandler;
class DavedActionRequest;
class DavedActionResponder;
class DavedActionResponse;
class DavedActionResult;
class DavedBaseAppDelegate;
class DavedBaseDAO;
class DavedBaseViewController;
class DavedClassRegistry;
class DavedObject;
class DavedService;
class ZoridOzodOreraverad;
