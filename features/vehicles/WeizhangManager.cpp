#include "features/vehicles/WeizhangManager.h"
