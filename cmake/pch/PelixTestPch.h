// The test programs' precompiled header: the libraries' one, the test
// framework and the stand-ins' HTTP server, which a third of the test files
// read through the stand-in headers.
#include "cmake/pch/PelixPch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
