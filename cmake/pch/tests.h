// Precompiled for every test executable: the libraries' headers and the test framework.
#pragma once

#include "cmake/pch/library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
