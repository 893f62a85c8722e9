#pragma once
// The classes of the security component's public headers, declared once for the headers
// that only name them.

class CoreAPIManage;
class LocalDataLogic;
class SekvoAPI;
