/*
 * Checks a plain grid kernel, one without a grid, from set-up through saving and loading to
 * destruction. The store written after InitGridKernel is compared with records built separately by
 * the test helpers, and the default style's values are read back one by one. Other tests hand the
 * kernel an undo manager it does not own, and load a store into a kernel that is already set up.
 */
#include "CQKGridKernel.h"

#include <gtest/gtest.h>

#include "CQKGridControlContext.h"
#include "CQKGridControlDefaultStyle.h"
#include "CQKGridControlStyleAttribColor.h"
#include "CQKGridControlStyleAttribVariant.h"
#include "CQKGridControlStyleManager.h"
#include "CQKStateUndoManager.h"
#include "GridKernelStore.h"
#include "GridStyleGolden.h"

namespace {

// The store of a kernel right after InitGridKernel: the style manager, the
// default style with its twenty attributes and the current style.
std::vector<unsigned char> ExpectedInitialStore()
{
    GridRecords records;
    AddDefaultStyleRecords(records, 3);
    return JoinGridRecords(records);
}

}  // namespace

TEST(CQKGridKernelTest, StoreAfterInitGridKernelIsTheGoldenOne)
{
    auto kernel = MakeKernel();
    EXPECT_EQ(SaveKernel(*kernel), ExpectedInitialStore());
}

TEST(CQKGridKernelTest, SetUpCannotBeUndoneAndDefaultStyleHoldsTheDefaults)
{
    auto kernel = MakeKernel();
    // Set-up creates styles and attributes, yet none of it may appear as a step the user could
    // undo.
    EXPECT_FALSE(kernel->GetUndoManager()->CanUndo());
    EXPECT_FALSE(kernel->GetUndoManager()->CanRedo());
    EXPECT_FALSE(kernel->GetUndoManager()->IsWithinGroup());
    CQKGridControlStyle* style = kernel->GetStyleManager()->GetDefaultStyle();
    ASSERT_NE(style, nullptr);
    EXPECT_TRUE(style->IsKindOf(&class_CQKGridControlDefaultStyle));
    EXPECT_EQ(style->GetAttributes().size(), 20u);
    auto* face = style->GetAttribT<CQKGridControlStyleAttribVariant>(static_cast<EQKDStyleAttribID>(13), false, false);
    auto* size = style->GetAttribT<CQKGridControlStyleAttribVariant>(static_cast<EQKDStyleAttribID>(14), false, false);
    auto* border = style->GetAttribT<CQKGridControlStyleAttribColor>(static_cast<EQKDStyleAttribID>(1), false, false);
    // A missing attribute, or one of another class, stops the test here before the pointers are
    // used.
    ASSERT_TRUE(face && size && border);
    EXPECT_STREQ(face->GetValue().AsText(), L"Arial");
    EXPECT_EQ(size->GetValue().GetType(), CQKVariant::vtInt);
    EXPECT_EQ(size->GetValue().AsInteger(), 8);
    EXPECT_EQ(border->GetValue().GetConvertedARGB(), (GY_ARGB{0, 222, 222, 222}));
    EXPECT_EQ(kernel->GetGrid(), nullptr);
    EXPECT_EQ(kernel->GetContext()->GetGridControl(), nullptr);
}

TEST(CQKGridKernelTest, BorrowedUndoManagerOutlivesTheKernelAndKeepsItsHistory)
{
    // This kernel is constructed directly and not through MakeKernel, so the test registers the
    // class records itself first.
    RegisterFrameworkClassRecords();
    CQKStateUndoManager undo;
    undo.BeginGroup(L"earlier");
    undo.EndGroup();
    {
        // The inner scope destroys the kernel while undo lives on, which is the order a borrowed
        // manager requires.
        CQKGridKernel kernel(&undo);
        kernel.InitGridKernel();
        EXPECT_TRUE(kernel.IsUndoManagerBorrowed());
        EXPECT_FALSE(undo.IsWithinGroup());
    }
    // Still usable: the kernel neither deleted nor cleared it.
    undo.BeginGroup(L"later");
    undo.EndGroup();
    // Nothing the kernel registered may remain, or the manager would refer to objects that died
    // with it.
    EXPECT_EQ(undo.GetRegisteredCount(), 0u);
}

TEST(CQKGridKernelTest, LoadSaveIsStableAndFillsTheSingletonsOfInitGridKernel)
{
    auto source = MakeKernel();
    auto const stored = SaveKernel(*source);
    auto loaded = MakeKernel();
    // These pointers are taken before loading. Finding the same addresses afterwards shows that
    // the load fills the existing objects and does not replace them, so pointers held elsewhere
    // stay valid.
    CQKGridControlStyleManager* manager = loaded->GetStyleManager();
    CQKGridControlStyle* defaultStyle = manager->GetDefaultStyle();
    CQKGridControlStyle* currentStyle = manager->GetCurrentStyle();
    ASSERT_TRUE(LoadKernel(*loaded, stored));
    EXPECT_EQ(loaded->GetStyleManager(), manager);
    EXPECT_EQ(manager->GetDefaultStyle(), defaultStyle);
    EXPECT_EQ(manager->GetCurrentStyle(), currentStyle);
    auto again = MakeKernel();
    ASSERT_TRUE(LoadKernel(*again, SaveKernel(*loaded)));
    // Compares the stores after one and after two loads; equality with the first store is not
    // asked for.
    EXPECT_EQ(SaveKernel(*loaded), SaveKernel(*again));
}
