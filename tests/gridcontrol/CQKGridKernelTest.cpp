#include "CQKGridKernel.h"

#include <gtest/gtest.h>

#include "CQKGridControlContext.h"
#include "CQKGridControlDefaultStyle.h"
#include "CQKGridControlStyleAttribColor.h"
#include "CQKGridControlStyleAttribVariant.h"
#include "CQKGridControlStyleManager.h"
#include "CQKStateUndoManager.h"
#include "GridKernelStore.h"

namespace {

// The store of a kernel right after InitGridKernel: the style manager, the
// default style with its twenty attributes and the current style.
std::vector<unsigned char> ExpectedInitialStore()
{
    GridStoreBytes bytes;
    bytes.I32(2).I32(23);
    bytes.Record("CQKGridControlStyleManager", 0).I32(-1).I32(0).I32(0).I32(1).I32(2);
    bytes.Record("CQKGridControlDefaultStyle", 1).I32(-1).WString(u"").I32(-1).I32(20);
    for (int id = 1; id <= 20; ++id)
        bytes.I32(id).I32(id + 2);
    bytes.Record("CQKGridControlCurrentStyle", 2).I32(-1).WString(u"").I32(-1).I32(0);
    auto colour = [&](int id, unsigned char r, unsigned char g, unsigned char b) {
        bytes.Record("CQKGridControlStyleAttribColor", id + 2).I32(1).I32(id).RgbColor(r, g, b);
    };
    auto variant = [&](int id) -> GridStoreBytes& {
        return bytes.Record("CQKGridControlStyleAttribVariant", id + 2).I32(1).I32(id);
    };
    colour(1, 222, 222, 222);
    colour(2, 0, 0, 0);
    variant(3).VariantDouble(1.0);
    variant(4).VariantInt(1);
    colour(5, 255, 255, 255);
    colour(6, 0, 0, 0);
    variant(7).VariantInt(1);
    colour(8, 0, 0, 0);
    colour(9, 0, 0, 0);
    variant(10).VariantInt(1);
    variant(11).VariantEmpty();
    variant(12).VariantDouble(1.57);
    variant(13).VariantText(u"Arial");
    variant(14).VariantInt(8);
    variant(15).VariantEmpty();
    variant(16).VariantInt(3);
    variant(17).VariantEmpty();
    colour(18, 0, 0, 0);
    colour(19, 255, 255, 255);
    variant(20).VariantEmpty();
    return bytes.Get();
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
    RegisterFrameworkClassRecords();
    CQKStateUndoManager undo;
    undo.BeginGroup(L"earlier");
    undo.EndGroup();
    {
        CQKGridKernel kernel(&undo);
        kernel.InitGridKernel();
        EXPECT_TRUE(kernel.IsUndoManagerBorrowed());
        EXPECT_FALSE(undo.IsWithinGroup());
    }
    // Still usable: the kernel neither deleted nor cleared it.
    undo.BeginGroup(L"later");
    undo.EndGroup();
    EXPECT_EQ(undo.GetRegisteredCount(), 0u);
}

TEST(CQKGridKernelTest, LoadSaveIsStableAndFillsTheSingletonsOfInitGridKernel)
{
    auto source = MakeKernel();
    auto const stored = SaveKernel(*source);
    auto loaded = MakeKernel();
    CQKGridControlStyleManager* manager = loaded->GetStyleManager();
    CQKGridControlStyle* defaultStyle = manager->GetDefaultStyle();
    CQKGridControlStyle* currentStyle = manager->GetCurrentStyle();
    ASSERT_TRUE(LoadKernel(*loaded, stored));
    EXPECT_EQ(loaded->GetStyleManager(), manager);
    EXPECT_EQ(manager->GetDefaultStyle(), defaultStyle);
    EXPECT_EQ(manager->GetCurrentStyle(), currentStyle);
    auto again = MakeKernel();
    ASSERT_TRUE(LoadKernel(*again, SaveKernel(*loaded)));
    EXPECT_EQ(SaveKernel(*loaded), SaveKernel(*again));
}
