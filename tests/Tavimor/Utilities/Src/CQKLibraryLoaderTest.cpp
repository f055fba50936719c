/*
 * Loads shared libraries at run time in three ways: by system name or path, from a given folder,
 * and from the folder beside the executable. A test that expects success looks up a symbol by
 * name, casts the address to the function's real type and calls it, since a non-null address alone
 * would not show that the right code was found. After a failed load the loader must hold nothing,
 * whatever it held before.
 */
#include "CQKDylibLoader.h"
#include "CQKLibraryLoader.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMathLibrary = "libm.so.6";

using CosFunction = double (*)(double);

// The file the dynamic loader took libm from, so that tests can place a
// copy of a real library where they need one.
fs::path MathLibraryFile()
{
    CQKDylibLoader loader;
    if (!loader.LoadLibrary(kMathLibrary))
        return {};
    // dladdr maps an address back to the file it was loaded from, so one resolved symbol is enough
    // to learn the path. An empty path means failure, and callers have to check for it.
    Dl_info info{};
    if (dladdr(loader.GetAddress("cos"), &info) == 0 || info.dli_fname == nullptr)
        return {};
    return fs::path(info.dli_fname);
}

}  // namespace

TEST(CQKLibraryLoader, LoadsSharedLibraryByNameAndFindsFunctions)
{
    CQKLibraryLoader loader;
    ASSERT_TRUE(loader.LoadLibrary(kMathLibrary));
    EXPECT_TRUE(loader.IsLibraryLoaded());
    auto cosine = reinterpret_cast<CosFunction>(loader.GetAddress("cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);

    // A name the library does not export: no address, still loaded.
    EXPECT_EQ(loader.GetAddress("NoSuchFunctionAnywhere"), nullptr);
    EXPECT_EQ(loader.GetAddress(nullptr), nullptr);
    EXPECT_TRUE(loader.IsLibraryLoaded());
}

TEST(CQKLibraryLoader, FailedLoadLeavesAnEmptyLoader)
{
    struct Case {
        const char* description;
        bool (*load)(CQKLibraryLoader&);
    };
    // Lambdas without captures convert to plain function pointers, which lets one table mix both
    // load methods. The third path exists and can be read, so that load fails on the content and
    // not on a missing file.
    const Case cases[] = {
        {"missing library", [](CQKLibraryLoader& l) { return l.LoadLibrary("/nonexistent/libnothing.so"); }},
        {"null path", [](CQKLibraryLoader& l) { return l.LoadLibrary(nullptr); }},
        {"not a library", [](CQKLibraryLoader& l) { return l.LoadLibrary("/proc/self/status"); }},
        {"absent companion", [](CQKLibraryLoader& l) { return l.LoadFrworkFromAppPkge("libNoSuchCompanion.so"); }},
        {"null companion", [](CQKLibraryLoader& l) { return l.LoadFrworkFromAppPkge(nullptr); }},
        {"companion with a folder part", [](CQKLibraryLoader& l) { return l.LoadFrworkFromAppPkge("../libm.so.6"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // Each attempt starts from a loaded library, which it must give up.
        CQKLibraryLoader loader;
        ASSERT_TRUE(loader.LoadLibrary(kMathLibrary));
        EXPECT_FALSE(c.load(loader));
        EXPECT_FALSE(loader.IsLibraryLoaded());
        EXPECT_EQ(loader.GetAddress("cos"), nullptr);
    }
}

TEST(CQKLibraryLoader, CompanionFolderIsBesideTheExecutable)
{
    const std::string folder = CQKLibraryLoader::GetPrivateLibraryFolder();
    // The kernel keeps this link pointing at the running binary, so the expected folder does not
    // depend on the current directory.
    const fs::path executable = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(fs::path(folder), executable.parent_path() / "Frameworks");
}

TEST(CQKLibraryLoader, LoadsCompanionFromFolderByName)
{
    const fs::path library = MathLibraryFile();
    ASSERT_FALSE(library.empty());
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    // The copy gets a name of its own, so a hit comes from the folder and not from the system's
    // libm.
    fs::copy_file(library, folder.Path() / "libCompanionCopy.so");

    CQKLibraryLoader loader;
    ASSERT_TRUE(loader.LoadFromFolder(folder.Path().string(), "libCompanionCopy.so"));
    auto cosine = reinterpret_cast<CosFunction>(loader.GetAddress("cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);

    // A name alone is never looked up in the system's library path.
    EXPECT_FALSE(loader.LoadFromFolder(folder.Path().string(), kMathLibrary));
    // The failed call also gave up the companion loaded just before.
    EXPECT_FALSE(loader.IsLibraryLoaded());
}

TEST(CQKLibraryLoader, LoadsCompanionLibraryByName)
{
    const fs::path built = fs::path(CQKLibraryLoader::GetPrivateLibraryFolder()) / "libSampleCompanion.so";
    if (!fs::exists(built))
        GTEST_SKIP() << "companion test library not built at " << built;
    CQKLibraryLoader loader;
    ASSERT_TRUE(loader.LoadFrworkFromAppPkge("libSampleCompanion.so"));
    auto answer = reinterpret_cast<int (*)()>(loader.GetAddress("SampleCompanionAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
}
