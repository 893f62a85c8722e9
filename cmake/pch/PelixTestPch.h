// The test programs' precompiled header: the libraries' one and the test framework.
#include "cmake/pch/PelixPch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
