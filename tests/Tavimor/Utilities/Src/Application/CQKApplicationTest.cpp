/*
 * Checks the lifetime of the process-wide application and how it passes document requests to its
 * bridge. GetApplication makes the application on demand, and CQKAutoReleaseObject keeps a
 * register of objects to delete in ReleaseAll or at process exit. Tests that need special
 * behaviour use a local CQKApplication, so the shared one keeps its state.
 */
#include "CQKApplication.h"
#include "CQKAutoReleaseObject.h"
#include "CQKPrinterInfo.h"
#include "IQKApplicationBridge.h"

#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Counts its own deletions in an int of the test, which can still be read when the object is gone.
class Tracked : public CQKAutoReleaseObject {
public:
    explicit Tracked(int& deletions) : m_deletions(deletions) {}
    ~Tracked() override { ++m_deletions; }

private:
    int& m_deletions;
};

// An application whose preferences cannot be read.
class BrokenPreferencesApplication : public CQKApplication {
public:
    bool LoadPreferences() override { return false; }
    bool RegisterSelf() override
    {
        // Noted before the base call, so the flag shows that registration was attempted, whatever
        // its result.
        registered = true;
        return CQKApplication::RegisterSelf();
    }
    bool registered = false;
};

TEST(CQKApplicationTest, OneProcessWideApplicationWithEmptyPrinterInfo)
{
    IQKApplication* first = IQKApplication::GetApplication();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(IQKApplication::GetApplication(), first);
    // The cast picks the delegate base of the application, so that both sides compare the same
    // subobject address.
    EXPECT_EQ(IQKApplicationDelegate::GetDelegate(), static_cast<IQKApplicationDelegate*>(first));
    EXPECT_NE(QKRttiCast<CQKApplication>(first), nullptr);
    EXPECT_NE(QKRttiCast<CQKResponder>(first), nullptr);

    CQKPrinterInfo const* info = first->GetPrinterInfo();
    ASSERT_NE(info, nullptr);
    for (double value : {info->m_Resolution.x, info->m_Resolution.y, info->m_DeviceResolution.x,
                         info->m_DeviceResolution.y, info->m_Origin.x, info->m_Origin.y, info->m_PrintableSize.x,
                         info->m_PrintableSize.y, info->m_PaperSize.x, info->m_PaperSize.y})
        EXPECT_EQ(value, 0.0);
}

TEST(CQKApplicationTest, DocumentOperationsGoToTheBridgeAndAnswerNothingWithout)
{
    CQKApplication application;
    // No bridge is set yet: the calls answer null or false instead of failing.
    EXPECT_EQ(application.OpenDocument(L"/nowhere"), nullptr);
    EXPECT_EQ(application.NewDocument(), nullptr);
    EXPECT_FALSE(application.SaveAll());

    apptest::StandInBridge bridge;
    // The bridge is declared after the application and so is destroyed first; nothing may use it
    // after CloseAll here.
    application.SetBridge(&bridge);
    IQKDocument* created = application.NewDocument();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(application.GetDocument(0u), created);
    EXPECT_EQ(application.GetActiveDocument(), created);
    application.OnAppAbout();
    EXPECT_EQ(bridge.aboutCalls, 1);
    EXPECT_TRUE(application.CloseAll());
    EXPECT_EQ(application.GetDocument(0u), nullptr);
}

TEST(CQKApplicationTest, InitInstanceFailsWithoutPreferencesAndRegistersNothing)
{
    BrokenPreferencesApplication application;
    EXPECT_FALSE(application.OnInitInstance());
    // The preferences are loaded first, and a failure there stops OnInitInstance before
    // RegisterSelf.
    EXPECT_FALSE(application.registered);

    CQKApplication working;
    EXPECT_TRUE(working.OnInitInstance());
    EXPECT_TRUE(working.OnExitInstance());
}

TEST(CQKAutoReleaseObjectTest, ReleaseAllDeletesOnlyWhatIsLeftOnce)
{
    int deletedByOwner = 0;
    int leftBehind = 0;
    auto* owned = new Tracked(deletedByOwner);
    // Nobody deletes this one, so ReleaseAll has to.
    auto* forgotten = new Tracked(leftBehind);
    EXPECT_TRUE(CQKAutoReleaseObject::IsRegistered(owned));
    delete owned;
    EXPECT_FALSE(CQKAutoReleaseObject::IsRegistered(owned));

    // The process-wide application is among the released objects; the
    // next call makes a new one instead of answering a deleted one.
    IQKApplication::GetApplication();
    CQKAutoReleaseObject::ReleaseAll();
    // Still one: deleting an object takes it off the register, so ReleaseAll does not delete it a
    // second time.
    EXPECT_EQ(deletedByOwner, 1);
    EXPECT_EQ(leftBehind, 1);
    EXPECT_FALSE(CQKAutoReleaseObject::IsRegistered(forgotten));
    EXPECT_NE(IQKApplication::GetApplication(), nullptr);
}

class Announcing : public CQKAutoReleaseObject {
public:
    ~Announcing() override { std::fputs("released at exit\n", stderr); }
};

// The object is never deleted by hand. std::exit runs the exit handlers, and the text on stderr
// proves that its destructor ran among them.
TEST(CQKAutoReleaseObjectDeathTest, RemainingObjectsAreDeletedAtExit)
{
    // In this style the child process runs the test binary afresh up to the statement, and does
    // not continue from a fork in the middle.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            new Announcing();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "released at exit");
}

}  // namespace
