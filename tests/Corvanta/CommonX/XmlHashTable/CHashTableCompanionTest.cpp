// The hash table serves a companion library that links it alone: the
// library loads with every symbol resolved and finds its elements in the
// buckets the table gives everywhere.

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

TEST(CHashTableCompanionTest, ALibraryLinkingTheTableAloneLoadsAndFindsItsElements)
{
    void* library = dlopen(XML_HASH_TABLE_COMPANION, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto* bucketOf = reinterpret_cast<int (*)(char const*)>(dlsym(library, "CompanionBucketOf"));
    ASSERT_NE(bucketOf, nullptr) << dlerror();
    EXPECT_EQ(bucketOf("Task"), 425);
    EXPECT_NE(bucketOf("ap:Topic"), -1);
    EXPECT_EQ(bucketOf("Nothing"), -1);
    dlclose(library);
}

}  // namespace
