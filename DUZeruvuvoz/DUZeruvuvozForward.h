#pragma once
// The classes of the cloud-disk client's public headers, declared once for the headers
// that only name them.

class CatalogInfo;
class CopyContentCatalogInput;
class CopyContentCatalogOutput;
class DeleteInput;
class DeleteOutput;
class DetailShareRspInfo;
class FileNode;
class GetDiskSizeInput;
class GetDiskSizeOutput;
class GetFileInput;
class GetFileOutput;
class GetShareListInput;
class GetShareListOutput;
class GetShareListReq;
class GetShareListRsp;
class ListDirInput;
class ListDirOutput;
class MkDirInput;
class MkDirOutput;
class NDConfigInfo;
struct NDConfigSettings;
class NDDatabaseManager;
class NDManager;
class NDManagerOperation;
class NDUtils;
class PageToken;
class PutFileInput;
class PutFileOutput;
class SearchInput;
class SearchOutput;
class TransNode;
