/*
 * Builds small chains of styles in a test kernel and checks how a style answers for attributes it
 * does not hold, by asking its master and finally the default style. The same chains carry change
 * notifications downwards, which counting listeners record on the lower styles. Most changes run
 * inside a Step, and the checks read the result afterwards. Later tests send the chains through
 * removal and undo, a store, and copy and paste, and patch the stored bytes to form master loops
 * that loading has to break.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "CGYBrush.h"
#include "CGYPen.h"
#include "KernelTestSupport.h"
#include "QKDDefaultStyle.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribVariant.h"
#include "QKDStyleDefaults.h"

using namespace kerneltest;

namespace {

// Googletest builds a new fixture for each test, so styles, object IDs and undo history start
// afresh with the kernel.
class StyleTest : public ::testing::Test {
protected:
    // Undo goes back one Step at a time, so how a test divides its changes into Steps decides how
    // many Undo calls it needs.
    template <class Change>
    void Step(Change&& change)
    {
        kernel.Step(std::forward<Change>(change));
    }
    // The true passed to DublicateStyle asks for a child of the given style, with no attributes of
    // its own. Passing false, as other tests do, makes a copy that takes the name, master and
    // values.
    CQKDStyle* Inheriting(CQKDStyle* master)
    {
        CQKDStyle* style = nullptr;
        Step([&] { style = kernel.Styles()->DublicateStyle(master, true); });
        return style;
    }
    // With own false the lookup may return an attribute that belongs to a master, so SetValue on
    // the result changes that master and whatever inherits from it. With own true the attribute is
    // created in the style itself when missing. The result is null when nothing in the chain
    // answers, so callers dereference it directly just for identifiers they know are defined.
    static CQKDStyleAttribVariant* Variant(CQKDStyle* style, EQKDStyleAttribID id, bool own = false)
    {
        return style->GetAttribT<CQKDStyleAttribVariant>(id, own, own);
    }

    TestKernel kernel;
};

}  // namespace

TEST_F(StyleTest, AnInheritingStyleHoldsNothingAndAnswersThroughItsMaster)
{
    CQKDStyle* style = Inheriting(kernel.Default());
    // The vector starts with an entry to show that GetAttribIDArray appends to it and does not
    // clear it.
    std::vector<EQKDStyleAttribID> ids{kQKDAttrArrowEnd};
    style->GetAttribIDArray(ids);
    EXPECT_EQ(ids, std::vector<EQKDStyleAttribID>{kQKDAttrArrowEnd});
    EXPECT_EQ(Variant(style, kQKDAttrFontSize)->GetValue().AsInteger(), 10);
    // The flags true and false restrict the search to the style's own attributes and create
    // nothing, so the result is null although the chain has just answered 10.
    EXPECT_EQ(style->GetAttribIn(kQKDAttrFontSize, true, false), nullptr);

    CQKDStyleAttribVariant* own = nullptr;
    Step([&] { own = Variant(style, kQKDAttrFontSize, true); });
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetOwner(), style);
    EXPECT_EQ(own->GetAttribID(), kQKDAttrFontSize);
    // A newly created own attribute starts empty; it does not take over the inherited 10, so a
    // caller has to set a value after creating it.
    EXPECT_TRUE(own->GetValue().IsEmpty());
    EXPECT_EQ(style->GetAttribIn(kQKDAttrFontSize, true, false), own);

    // The own identifiers come out ascending, after what the vector held.
    Step([&] {
        Variant(style, kQKDAttrArrowEnd, true);
        style->GetAttribT<CQKDStyleAttribColor>(kQKDAttrLineColor, true, true);
    });
    // Font size was created first and line colour last, so the ascending order comes from the
    // identifiers and not from the order of creation.
    ids = {kQKDAttrShadowSize};
    style->GetAttribIDArray(ids);
    EXPECT_EQ(ids, (std::vector<EQKDStyleAttribID>{kQKDAttrShadowSize, kQKDAttrLineColor, kQKDAttrFontSize,
                                                   kQKDAttrArrowEnd}));
    // A style without a master cannot create what nothing answers.
    CQKDStyle* lone = nullptr;
    Step([&] { lone = kernel.Styles()->DublicateStyle(nullptr, false); });
    Step([&] { EXPECT_EQ(lone->GetAttribIn(kQKDAttrFontSize, true, true), nullptr); });
}

TEST_F(StyleTest, AChangeReachesTheListenersOfEveryStyleBelowOnce)
{
    // The chain is lower, upper, default style, with a listener on each, so one change at the top
    // has to travel two links to reach the last one.
    CQKDStyle* upper = Inheriting(kernel.Default());
    CQKDStyle* lower = Inheriting(upper);
    CountingListener atDefault, atUpper, atLower;
    kernel.Default()->AddListener(&atDefault);
    upper->AddListener(&atUpper);
    lower->AddListener(&atLower);

    // The width already is 1.0 as a double, so storing it again is no change and nobody is told.
    // The 2.0 that follows is a change, and each listener counts it once.
    Step([&] { Variant(kernel.Default(), kQKDAttrLineWidth)->SetValue(1.0); });
    EXPECT_EQ(atLower.styleNotifications, 0);
    Step([&] { Variant(kernel.Default(), kQKDAttrLineWidth)->SetValue(2.0); });
    EXPECT_EQ(atDefault.styleNotifications, 1);
    EXPECT_EQ(atUpper.styleNotifications, 1);
    EXPECT_EQ(atLower.styleNotifications, 1);

    // Same characters in another buffer: nothing changes.
    std::wstring const face = L"Lucida Grande";
    Step([&] { Variant(kernel.Default(), kQKDAttrFontFace)->SetValue(face.c_str()); });
    EXPECT_EQ(atLower.styleNotifications, 1);

    // A value of another kind is stored even when it converts to the same.
    Step([&] { Variant(kernel.Default(), kQKDAttrFontSize)->SetValue(10.0); });
    EXPECT_EQ(Variant(kernel.Default(), kQKDAttrFontSize)->GetValue().GetType(), CQKVariant::vtDouble);
    EXPECT_EQ(atLower.styleNotifications, 2);
    // The stored value is now a double, so a copy of it matches in both kind and content, and the
    // count stays at 2.
    Step([&] { Variant(kernel.Default(), kQKDAttrFontSize)->SetValue(CQKVariant(Variant(kernel.Default(), kQKDAttrFontSize)->GetValue())); });
    EXPECT_EQ(atLower.styleNotifications, 2);
}

TEST_F(StyleTest, MasterChangesAreAnnouncedOnceAndLoopsRefused)
{
    CQKDStyle* upper = Inheriting(kernel.Default());
    CQKDStyle* lower = Inheriting(upper);
    CountingListener listener;
    lower->AddListener(&listener);
    // Setting the master a style already has is no change and sends no notification.
    Step([&] { lower->SetMasterStyle(upper); });
    EXPECT_EQ(listener.styleNotifications, 0);
    // Three ways to close a loop: a style under its own child, a style under itself, and the
    // default style under a style that inherits from it. Any of them would leave a lookup without
    // an end, so the masters must stay as they were.
    Step([&] {
        upper->SetMasterStyle(lower);
        upper->SetMasterStyle(upper);
        kernel.Default()->SetMasterStyle(lower);
    });
    EXPECT_EQ(upper->GetMasterStyleIn(), kernel.Default());
    EXPECT_EQ(kernel.Default()->GetMasterStyleIn(), nullptr);
    EXPECT_EQ(listener.styleNotifications, 0);

    // An empty style opens no bracket and tells nobody when cleared.
    kernel.Manager()->calls.clear();
    lower->ClearAttrib();
    EXPECT_TRUE(kernel.Manager()->calls.empty());
    EXPECT_EQ(listener.styleNotifications, 0);
}

TEST_F(StyleTest, MergeTakesTheNearestDefinitionAndNeverTheDefaultStyles)
{
    // The width is defined three times: 7.0 in far, 5.0 in near and 2.0 in target. Font size
    // exists just in near and font style just in far, so the results show which style each merged
    // value came from.
    CQKDStyle* far = Inheriting(kernel.Default());
    CQKDStyle* near = Inheriting(far);
    CQKDStyle* target = Inheriting(kernel.Default());
    Step([&] {
        Variant(far, kQKDAttrLineWidth, true)->SetValue(7.0);
        Variant(far, kQKDAttrFontStyle, true)->SetValue(1);
        Variant(near, kQKDAttrLineWidth, true)->SetValue(5.0);
        Variant(near, kQKDAttrFontSize, true)->SetValue(20);
        Variant(target, kQKDAttrLineWidth, true)->SetValue(2.0);
    });
    // With the last argument false, target keeps its own width of 2.0 and gains what it lacks,
    // font style coming from far through near. The three identifiers below are the whole list, so
    // nothing was taken from the default style, and each attribute belongs to target.
    Step([&] { target->MergeWith(near, false, false); });
    std::vector<EQKDStyleAttribID> ids;
    target->GetAttribIDArray(ids);
    EXPECT_EQ(ids, (std::vector<EQKDStyleAttribID>{kQKDAttrLineWidth, kQKDAttrFontSize, kQKDAttrFontStyle}));
    EXPECT_EQ(Variant(target, kQKDAttrLineWidth)->GetValue().AsDouble(), 2.0);
    EXPECT_EQ(Variant(target, kQKDAttrFontStyle)->GetValue().AsInteger(), 1);
    for (EQKDStyleAttribID id : ids)
        EXPECT_EQ(target->GetAttribIn(id, true, false)->GetOwner(), target);

    // With the last argument true the source wins: the width becomes near's 5.0 and not the 7.0 of
    // far, which lies further up the chain.
    Step([&] { target->MergeWith(near, false, true); });
    EXPECT_EQ(Variant(target, kQKDAttrLineWidth)->GetValue().AsDouble(), 5.0);
    Step([&] { target->MergeWith(near, true, true); });
    EXPECT_EQ(Variant(target, kQKDAttrFontStyle)->GetValue().AsInteger(), 1);
}

TEST_F(StyleTest, CopiesTakeNameMasterAndValuesWithNewAttributes)
{
    CQKDStyle* source = Inheriting(kernel.Default());
    CQKDStyle* copy = nullptr;
    CountingListener listener;
    // The name and the width are set before the copy is made, since the copy takes the values as
    // they stand at that moment.
    Step([&] {
        source->SetName(L"Source");
        Variant(source, kQKDAttrLineWidth, true)->SetValue(3.0);
        copy = kernel.Styles()->DublicateStyle(source, false);
    });
    copy->AddListener(&listener);
    EXPECT_EQ(copy->GetName(), L"Source");
    EXPECT_EQ(copy->GetMasterStyleIn(), kernel.Default());
    CQKDStyleAttrib* copied = copy->GetAttribIn(kQKDAttrLineWidth, true, false);
    ASSERT_NE(copied, nullptr);
    // The copy has an attribute object of its own, owned by the copy, so changing one style's
    // width later leaves the other's alone.
    EXPECT_NE(copied, source->GetAttribIn(kQKDAttrLineWidth, true, false));
    EXPECT_EQ(copied->GetOwner(), copy);
    EXPECT_EQ(Variant(copy, kQKDAttrLineWidth)->GetValue().AsDouble(), 3.0);
    // The copy hears its master like every other style.
    Step([&] { Variant(kernel.Default(), kQKDAttrFontSize)->SetValue(11); });
    EXPECT_EQ(listener.styleNotifications, 1);

    // operator= of an attribute copies its owner as well.
    CQKDStyleAttribVariant* loose = nullptr;
    // The attribute comes straight from the object manager and not through a style, so the owner
    // and identifier checked below can come from the assignment alone.
    Step([&] {
        loose = dynamic_cast<CQKDStyleAttribVariant*>(
            kernel.GetObjectManager()->CreateObjectByClassID(&class_CQKDStyleAttribVariant));
        *loose = *Variant(source, kQKDAttrLineWidth);
    });
    EXPECT_EQ(loose->GetOwner(), source);
    EXPECT_EQ(loose->GetAttribID(), kQKDAttrLineWidth);
}

TEST_F(StyleTest, PensBrushesAndFontsFallBackOnTheLibraryDefaults)
{
    // Without a master nothing in the chain answers, so the values below are the fallbacks used
    // when a lookup finds no attribute.
    CQKDStyle* lone = nullptr;
    Step([&] { lone = kernel.Styles()->DublicateStyle(nullptr, false); });
    CGYPen const pen = lone->MakePenByStyle(kQKDAttrLineColor, kQKDAttrLinePattern, kQKDAttrLineWidth, false);
    EXPECT_EQ(pen.GetWidth(), 1.0);
    EXPECT_EQ(pen.GetColor().GetKind(), GY_COLOR::kARGB);
    EXPECT_EQ(pen.GetColor().GetARGB(), (GY_ARGB{255, 0, 0, 0}));
    // The flag is true here and both colours come out with alpha 128, while the pen above was made
    // with false and has alpha 255.
    CGYBrush const brush = lone->MakeBrushByStyle(kQKDAttrFillForeColor, kQKDAttrFillBackColor, kQKDAttrFillPattern,
                                                  true, nullptr);
    EXPECT_EQ(brush.GetKind(), CGYBrush::kSolid);
    EXPECT_EQ(brush.GetForeground().GetARGB(), (GY_ARGB{128, 0, 0, 0}));
    EXPECT_EQ(brush.GetBackground().GetARGB(), (GY_ARGB{128, 255, 255, 255}));
    SQKDFontAttributes const font = lone->GetFontAttributes(13, 14, 15, 16);
    EXPECT_EQ(font.face, L"Lucida Grande");
    EXPECT_EQ(font.size, 10.0);
    EXPECT_EQ(font.flags, 0);
    EXPECT_EQ(font.fourth, 3);

    // A style's own values win, and a colour keeps its red, green and blue.
    CQKDStyle* style = Inheriting(kernel.Default());
    Step([&] {
        // In 0x20336699 the lowest byte is red, so the colour is red 0x99, green 0x66 and blue
        // 0x33. The top byte 0x20 does not become the pen's alpha, which stays 255.
        style->GetAttribT<CQKDStyleAttribColor>(kQKDAttrLineColor, true, true)->SetValue(QKDStyleDefaults::ColourFromWord(0x20336699));
        Variant(style, kQKDAttrLineWidth, true)->SetValue(4);
        Variant(style, kQKDAttrFontSize, true)->SetValue(12);
    });
    // Identifiers can be passed as plain numbers: 1 finds the line colour and 3 the width set
    // above. The width was stored as the integer 4 and is read as 4.0.
    CGYPen const own = style->MakePenByStyle(1, 4, 3, false);
    EXPECT_EQ(own.GetWidth(), 4.0);
    EXPECT_EQ(own.GetColor().GetARGB(), (GY_ARGB{255, 0x99, 0x66, 0x33}));
    EXPECT_EQ(style->GetFontAttributes(13, 14, 15, 16).size, 12.0);
}

TEST_F(StyleTest, StylesOfARemovedMasterInheritFromTheDefaultStyleUntilUndo)
{
    CQKDStyle* upper = Inheriting(kernel.Default());
    CQKDStyle* lower = Inheriting(upper);
    Step([&] { Variant(upper, kQKDAttrFontSize, true)->SetValue(30); });
    // Removing upper hangs lower onto the default style, so its font size goes from the inherited
    // 30 back to 10.
    Step([&] { kernel.Styles()->RemoveStyle(upper); });
    EXPECT_EQ(lower->GetMasterStyleIn(), kernel.Default());
    EXPECT_EQ(Variant(lower, kQKDAttrFontSize)->GetValue().AsInteger(), 10);
    CountingListener listener;
    lower->AddListener(&listener);
    // The count of one shows that lower was also registered as a listener of its new master, and
    // did not just change its pointer.
    Step([&] { Variant(kernel.Default(), kQKDAttrFontSize)->SetValue(11); });
    EXPECT_EQ(listener.styleNotifications, 1);
    // The first Undo takes back the default style's font size and the second the removal of upper.
    ASSERT_TRUE(kernel.GetUndoManager()->Undo());
    ASSERT_TRUE(kernel.GetUndoManager()->Undo());
    EXPECT_EQ(lower->GetMasterStyleIn(), upper);
    EXPECT_EQ(Variant(lower, kQKDAttrFontSize)->GetValue().AsInteger(), 30);
    // Undo has to move the listener registration together with the master. If lower stayed
    // registered with the default style, it would hear it both directly and through upper.
    EXPECT_TRUE(upper->HasListener(lower));
    EXPECT_FALSE(kernel.Default()->HasListener(lower));
}

TEST_F(StyleTest, PresetsAndStylesAreRemovedOnlyFromTheirOwnList)
{
    CQKDStyleManager* styles = kernel.Styles();
    CQKDStyle* style = Inheriting(kernel.Default());
    CQKDStyle* preset = nullptr;
    Step([&] { preset = styles->DublicatePreset(style); });
    EXPECT_EQ(styles->GetPreset(0), preset);
    // An index below zero or past the end gives null; with one preset, 0 is the sole valid index.
    EXPECT_EQ(styles->GetPreset(-1), nullptr);
    EXPECT_EQ(styles->GetPreset(1), nullptr);
    // The first two calls name an object from the other list and the third an index past the end,
    // so none of them may remove anything.
    Step([&] {
        styles->RemoveStyle(preset);
        styles->DeletePreset(style);
        styles->DeletePreset(5);
    });
    EXPECT_FALSE(preset->IsDelete());
    EXPECT_FALSE(style->IsDelete());
    Step([&] {
        styles->DeletePreset(preset);
        styles->RemoveStyle(style);
    });
    // Removed objects are marked as deleted and can still be read through their pointers, which is
    // what lets an undo bring them back.
    EXPECT_TRUE(preset->IsDelete());
    EXPECT_TRUE(style->IsDelete());
    EXPECT_EQ(styles->GetPresetCount(), 0);
    EXPECT_TRUE(styles->GetStyles().empty());
}

namespace {

// The offset of a style record's master field in a store, for a style with
// an empty name.
std::size_t MasterFieldOf(Bytes const& bytes, int id)
{
    // The class name is stored after a four-byte length. Comparing that length as well skips
    // longer class names that begin with the same letters, such as CQKDStyleAttribVariant. The
    // search starts at 4 so that the length before the name can be read.
    std::string const name = "CQKDStyle";
    for (std::size_t at = 4; at + name.size() + 8 < bytes.size(); ++at) {
        if (std::memcmp(&bytes[at], name.data(), name.size()) != 0 || bytes[at - 4] != name.size())
            continue;
        std::size_t const idAt = at + name.size();
        // The ID is compared by its two low bytes, so it must be below 256. For a name found at
        // 100, the ID starts at 109 and the master field at 121.
        if (bytes[idAt] == id && bytes[idAt + 1] == 0)
            return idAt + 4 + 4 + 4;
    }
    // Zero can stand for not found, because a match lies at least four bytes into the store.
    return 0;
}

}  // namespace

TEST_F(StyleTest, AMasterLoopReadFromAStoreIsBroken)
{
    CQKDStyle* upper = Inheriting(kernel.Default());
    CQKDStyle* lower = Inheriting(upper);
    Bytes bytes = Save(kernel);
    std::size_t const master = MasterFieldOf(bytes, upper->GetID());
    ASSERT_NE(master, 0u);
    // Confirms that the offset really is the master field before the byte is overwritten.
    // Replacing one byte is enough because the IDs used here fit into it.
    ASSERT_EQ(bytes[master], kernel.Default()->GetID());
    // In the bytes upper now inherits from lower, which already inherits from upper.
    bytes[master] = static_cast<unsigned char>(lower->GetID());

    TestKernel loaded;
    ASSERT_TRUE(Load(loaded, bytes));
    auto const& styles = loaded.Styles()->GetStyles();
    ASSERT_EQ(styles.size(), 2u);
    CQKDStyle* a = styles[0].Get();
    CQKDStyle* b = styles[1].Get();
    // One of the two now inherits from the default style; lookups end.
    EXPECT_TRUE(a->GetMasterStyleIn() == loaded.Default() || b->GetMasterStyleIn() == loaded.Default());
    EXPECT_EQ(Variant(a, kQKDAttrFontSize)->GetValue().AsInteger(), 10);
    // No style defines 999, so the lookup has to run through the whole chain and would not return
    // if the loop were still there.
    EXPECT_EQ(Variant(b, static_cast<EQKDStyleAttribID>(999)), nullptr);
    CountingListener listener;
    b->AddListener(&listener);
    loaded.Step([&] { Variant(loaded.Default(), kQKDAttrFontSize)->SetValue(13); });
    EXPECT_EQ(listener.styleNotifications, 1);
    // The merge walks the chain too; the step checks nothing but that it comes to an end.
    loaded.Step([&] { a->MergeWith(b, false, true); });
}

TEST_F(StyleTest, PastedStylesCarryTheirChainJoinTheListAndEndAtTheDefaultStyle)
{
    CQKDStyle* upper = Inheriting(kernel.Default());
    CQKDStyle* lower = Inheriting(upper);
    Step([&] {
        Variant(upper, kQKDAttrLineWidth, true)->SetValue(3.0);
        Variant(lower, kQKDAttrFontSize, true)->SetValue(30);
    });
    Bytes const copied = StoreBytes([&](CQKArch* archive) {
        // Just the lower style is named; upper has to come along because it is lower's master.
        kernel.GetObjectManager()->Copy(archive, {lower->GetID()});
    });

    TestKernel target;
    QKPastedIDs pairs;
    target.Step([&] {
        BytesArchive archive(copied);
        ASSERT_TRUE(target.GetObjectManager()->Paste(archive.get(), {}, pairs));
    });
    auto const& styles = target.Styles()->GetStyles();
    ASSERT_EQ(styles.size(), 2u);
    // The pairs lead from an object's ID in the source kernel to the ID of its pasted counterpart.
    CQKDStyle* pastedLower = dynamic_cast<CQKDStyle*>(target.Object(pairs.at(lower->GetID())));
    CQKDStyle* pastedUpper = dynamic_cast<CQKDStyle*>(target.Object(pairs.at(upper->GetID())));
    ASSERT_NE(pastedLower, nullptr);
    ASSERT_NE(pastedUpper, nullptr);
    EXPECT_EQ(pastedLower->GetMasterStyleIn(), pastedUpper);
    // The default style is not pasted as another style: the chain is joined to the target kernel's
    // own default style.
    EXPECT_EQ(pastedUpper->GetMasterStyleIn(), target.Default());
    EXPECT_EQ(Variant(pastedLower, kQKDAttrLineWidth)->GetValue().AsDouble(), 3.0);
    EXPECT_EQ(pastedLower->GetAttribIn(kQKDAttrFontSize, true, false)->GetOwner(), pastedLower);
    CountingListener listener;
    pastedLower->AddListener(&listener);
    target.Step([&] { Variant(pastedUpper, kQKDAttrLineWidth)->SetValue(4.0); });
    EXPECT_EQ(listener.styleNotifications, 1);
    target.Step([&] { target.Styles()->RemoveStyle(pastedLower); });
    EXPECT_TRUE(pastedLower->IsDelete());

    // A loop in pasted bytes is broken too.
    Bytes looped = copied;
    std::size_t const master = MasterFieldOf(looped, upper->GetID());
    ASSERT_NE(master, 0u);
    looped[master] = static_cast<unsigned char>(lower->GetID());
    TestKernel other;
    other.Step([&] {
        BytesArchive archive(looped);
        ASSERT_TRUE(other.GetObjectManager()->Paste(archive.get(), {}, pairs));
    });
    CQKDStyle* a = dynamic_cast<CQKDStyle*>(other.Object(pairs.at(lower->GetID())));
    ASSERT_NE(a, nullptr);
    // Neither pasted style holds a shadow angle, so the value is found just if the lookup passes
    // both and reaches the default style.
    EXPECT_EQ(Variant(a, kQKDAttrShadowAngle)->GetValue().AsDouble(), 1.57);
}

TEST_F(StyleTest, ASecondPasteListsItsStylesOnceAndLeavesTheFirstPastesChainWorking)
{
    CQKDStyle* upper = Inheriting(kernel.Default());
    CQKDStyle* lower = Inheriting(upper);
    Step([&] { Variant(upper, kQKDAttrLineWidth, true)->SetValue(3.0); });
    Bytes const copied = StoreBytes([&](CQKArch* archive) {
        kernel.GetObjectManager()->Copy(archive, {lower->GetID()});
    });

    TestKernel target;
    QKPastedIDs first;
    QKPastedIDs second;
    for (QKPastedIDs* pairs : {&first, &second}) {
        target.Step([&] {
            BytesArchive archive(copied);
            ASSERT_TRUE(target.GetObjectManager()->Paste(archive.get(), {}, *pairs));
        });
    }
    auto const& styles = target.Styles()->GetStyles();
    // Two pastes of two styles each make four entries, and the count below shows that each lower
    // style is listed a single time.
    EXPECT_EQ(styles.size(), 4u);
    for (QKPastedIDs const* pairs : {&first, &second}) {
        auto* pastedLower = dynamic_cast<CQKDStyle*>(target.Object(pairs->at(lower->GetID())));
        auto* pastedUpper = dynamic_cast<CQKDStyle*>(target.Object(pairs->at(upper->GetID())));
        ASSERT_NE(pastedLower, nullptr);
        ASSERT_NE(pastedUpper, nullptr);
        EXPECT_EQ(std::count_if(styles.begin(), styles.end(),
                                [pastedLower](CQKDStyleRef const& entry) { return entry.Get() == pastedLower; }),
                  1);
        EXPECT_EQ(pastedLower->GetMasterStyleIn(), pastedUpper);
        EXPECT_EQ(pastedUpper->GetMasterStyleIn(), target.Default());
        CountingListener listener;
        pastedLower->AddListener(&listener);
        // Each paste has its own width attribute, still 3.0 at this point. If the second paste
        // shared the first one's, setting 4.0 again would be no change and its listener would
        // count nothing.
        target.Step([&] { Variant(pastedUpper, kQKDAttrLineWidth)->SetValue(4.0); });
        EXPECT_EQ(listener.styleNotifications, 1);
        EXPECT_EQ(Variant(pastedLower, kQKDAttrLineWidth)->GetValue().AsDouble(), 4.0);
        // The listener ends with this turn of the loop while the style lives on, so it has to be
        // taken off first.
        pastedLower->RemoveListener(&listener);
    }
}

TEST_F(StyleTest, AttributesKeepIdentifierValueAndKindThroughTheStore)
{
    CQKDStyle* style = Inheriting(kernel.Default());
    CQKDStyleAttribVariant* source = nullptr;
    Step([&] {
        source = Variant(style, kQKDAttrFontSize, true);
        // A byte is stored so that the test can tell whether the kind survives the store or turns
        // into a plain integer.
        source->SetValue(static_cast<unsigned char>(9));
    });
    Bytes const bytes = StoreBytes([&](CQKArch* archive) { source->Serialize(archive); });
    CQKDStyleAttribVariant* copy = nullptr;
    CountingListener listener;
    // The listener is attached before the attribute is read back, so the zero below shows that
    // reading a value from a store is not announced as a change.
    style->AddListener(&listener);
    Step([&] {
        copy = dynamic_cast<CQKDStyleAttribVariant*>(
            kernel.GetObjectManager()->CreateObjectByClassID(&class_CQKDStyleAttribVariant));
        BytesArchive archive(bytes);
        copy->Serialize(archive.get());
    });
    EXPECT_EQ(copy->GetAttribID(), kQKDAttrFontSize);
    EXPECT_EQ(copy->GetValue().GetType(), CQKVariant::vtByte);
    EXPECT_EQ(copy->GetValue().AsByte(), 9);
    EXPECT_EQ(listener.styleNotifications, 0);
}
