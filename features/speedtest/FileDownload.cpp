#include "features/speedtest/FileDownload.h"
