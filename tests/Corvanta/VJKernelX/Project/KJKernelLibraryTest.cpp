#include <gtest/gtest.h>

// Keeps the kernel's test program linkable while its suites are written.
TEST(VJKernelProject, LibraryLinks) { SUCCEED(); }
