// The loader's two import entries: the records stay with the converter
// until shutdown, a failure on the way answers 0 and keeps what was made
// for shutdown, and the exported functions behave the same through the
// library the application loads.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <fstream>
#include <limits>
#include <stdexcept>

#include "CMFConversion.h"
#include "CPageData.h"
#include "CPlenvarDoc.h"
#include "LegacyImport.h"
#include "MindMapPage.h"
#include "TempFolder.h"
#include "VORERecords.h"

namespace {

using namespace mind_map_page;

// Each page's root is written with two children, a dot shape and a branch, but the tests find one
// child record under it: written children and records do not match one to one.
legacy_writer::Document ThreePages()
{
    legacy_writer::Document written;
    // Drops whatever pages a new Document starts with, so that the count is exactly 3.
    written.pages.clear();
    for (char const* name : {"One", "Two", "Three"}) {
        legacy_writer::Page page;
        page.name = name;
        page.root.children = {DotShape(1, 1), Branch(2, 1)};
        written.pages.push_back(page);
    }
    return written;
}

class ImportEntryTest : public ::testing::Test {
protected:
    // The import is held outside the fixture, so one left behind would show up in HoldsImport of
    // the next test. After a test's own shutdown this call does nothing.
    void TearDown() override { legacy_import::Shutdown(); }

    std::string Write(legacy_writer::Document const& document, char const* name = "old.wqd")
    {
        std::string const path = (m_folder.Path() / name).string();
        legacy_writer::Bytes const bytes = legacy_writer::WriteDocument(document);
        // The temporary stream closes the file before the path is returned. A second call with the
        // same name in one test overwrites the first file.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<char const*>(bytes.data()), bytes.size());
        return path;
    }

    TempFolder m_folder;
};

TEST_F(ImportEntryTest, RecordsStayUntilShutdownWithoutSourcesIntoTheClosedDocument)
{
    legacy_import::Pages pages;
    ASSERT_EQ(legacy_import::Import(Write(ThreePages()).c_str(), &pages), 1);
    ASSERT_EQ(pages.size(), 3u);
    auto const* root = static_cast<VORE_CENTRAL_TOPIC*>(pages[2]->at(0));
    EXPECT_EQ(root->m_sTitle, "Three");
    ASSERT_EQ(root->m_arChildren.size(), 1u);
    // The document is closed once Import returns, so a source kept here would dangle; the root and
    // its child must both carry null.
    EXPECT_EQ(root->m_pSource, nullptr);
    EXPECT_EQ(root->m_arChildren[0]->m_pSource, nullptr);
    EXPECT_TRUE(legacy_import::HoldsImport());
    // Shutdown empties the vector that was given to Import, so that vector must still be alive at
    // this call.
    legacy_import::Shutdown();
    EXPECT_TRUE(pages.empty());
    EXPECT_FALSE(legacy_import::HoldsImport());
    legacy_import::Shutdown();
    EXPECT_TRUE(pages.empty()) << "a second shutdown does nothing";
}

TEST_F(ImportEntryTest, AMissingOrDamagedFileAnswers0AndLeavesTheHeldImport)
{
    legacy_import::Pages held;
    ASSERT_EQ(legacy_import::Import(Write(ThreePages()).c_str(), &held), 1);
    legacy_writer::Bytes bytes = legacy_writer::WriteDocument(ThreePages());
    // The first half stays intact, so this case fails while the document is being read, unlike the
    // missing file, which fails on opening.
    bytes.resize(bytes.size() / 2);
    std::string const truncated = (m_folder.Path() / "cut.wqd").string();
    std::ofstream(truncated, std::ios::binary).write(reinterpret_cast<char const*>(bytes.data()), bytes.size());
    for (std::string const& path : {(m_folder.Path() / "missing.wqd").string(), truncated}) {
        SCOPED_TRACE(path);
        legacy_import::Pages pages;
        EXPECT_EQ(legacy_import::Import(path.c_str(), &pages), 0);
        EXPECT_TRUE(pages.empty());
        EXPECT_TRUE(legacy_import::HoldsImport());
        EXPECT_EQ(held.size(), 3u);
    }
    EXPECT_EQ(legacy_import::Import(nullptr, &held), 0);
    legacy_import::Shutdown();
    // An emptied vector shows that the first import was still the registered one after the three
    // failed calls.
    EXPECT_TRUE(held.empty());
}

TEST_F(ImportEntryTest, AFailureWhileConvertingAnswers0AndKeepsThePagesMadeForShutdown)
{
    legacy_import::Pages pages;
    // ImportWith takes the conversion step as a callback. ProcessAll runs before the throw, so
    // three pages already exist when the exception arrives, and it must be turned into the answer
    // 0 instead of reaching the caller.
    int const failed = legacy_import::ImportWith(Write(ThreePages()).c_str(), &pages, [](CMFConversion& conversion) {
        conversion.ProcessAll();
        throw std::runtime_error("the converter gave up");
    });
    EXPECT_EQ(failed, 0);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(static_cast<VORE_CENTRAL_TOPIC*>(pages[0]->at(0))->m_pSource, nullptr);
    EXPECT_TRUE(legacy_import::HoldsImport());
    legacy_import::Shutdown();
    EXPECT_TRUE(pages.empty());
}

TEST_F(ImportEntryTest, AnImportWithoutShutdownOfTheLastOneFreesItWithoutTouchingItsVector)
{
    std::string const path = Write(ThreePages());
    legacy_import::Pages first;
    ASSERT_EQ(legacy_import::Import(path.c_str(), &first), 1);
    legacy_import::Pages second;
    ASSERT_EQ(legacy_import::Import(path.c_str(), &second), 1);
    // Only the size is looked at: the second import has replaced the first, so the pointers left
    // in this vector must not be followed.
    EXPECT_EQ(first.size(), 3u) << "the forgotten vector is left as it was";
    legacy_import::Shutdown();
    EXPECT_TRUE(second.empty());
}

TEST_F(ImportEntryTest, ThePicturesScaleFollowsTheDisplaysWholeDotsPerInch)
{
    struct Case {
        double dpi;
        double scale;
    };
    // 95.7 is cut to 95, not rounded to 96; zero, NaN and negative values fall back to 72.
    Case const cases[] = {{95.7, 95.0 / 254.0}, {72.0, 72.0 / 254.0}, {0.0, 72.0 / 254.0},
                          {std::numeric_limits<double>::quiet_NaN(), 72.0 / 254.0}, {-300.0, 72.0 / 254.0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_DOUBLE_EQ(CMFConversion::ScaleOfDpi(c.dpi), c.scale);
    }
}

TEST_F(ImportEntryTest, TheLibrarysExportsImportAndShutDown)
{
    // RTLD_NOW resolves undefined symbols here, so an unresolved one fails with a dlerror text and
    // not at a later call. RTLD_LOCAL keeps the library's symbols out of the global scope, so its
    // functions are fetched with dlsym.
    void* library = dlopen(LEGACY_DOC_LOADER_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using Import = int (*)(char const*, legacy_import::Pages*);
    using Shutdown = void (*)();
    using Resolution = void (*)(double);
    auto const import = reinterpret_cast<Import>(dlsym(library, "ImportZV4"));
    auto const shutdown = reinterpret_cast<Shutdown>(dlsym(library, "ShutdownImportZV4"));
    auto const resolution = reinterpret_cast<Resolution>(dlsym(library, "SetDisplayResolutionZV4"));
    ASSERT_NE(import, nullptr);
    ASSERT_NE(shutdown, nullptr);
    ASSERT_NE(resolution, nullptr);
    resolution(96.0);
    legacy_import::Pages pages;
    EXPECT_EQ(import((m_folder.Path() / "missing.wqd").string().c_str(), &pages), 0);
    ASSERT_EQ(import(Write(ThreePages()).c_str(), &pages), 1);
    EXPECT_EQ(pages.size(), 3u);
    // Has to come before dlclose, after which the function pointers may no longer be called.
    shutdown();
    EXPECT_TRUE(pages.empty());
    shutdown();
    dlclose(library);
}

}  // namespace
