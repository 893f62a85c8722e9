#pragma once
// The progress receiver of a blocking HTTP exchange.
class ZoridOzodOreraverad;

class DavedHttpProgress {
public:
    virtual ~DavedHttpProgress() = default;
    // Bytes received so far, the announced total (0: none), the connection.
    virtual void recievedInTotalInConnection(long long received, long long total, ZoridOzodOreraverad& connection) = 0;
};
