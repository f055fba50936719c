/*
 * Checks how grid styles find, change, copy and store their attributes, which are addressed by
 * number. A style answers from its own attributes first and then from its chain of masters, which
 * usually ends at the default style; drawing values have a built-in table behind that. The fixture
 * makes a fresh kernel for each test and takes the manager and default style from it, and the
 * tests build chains on top with DublicateStyle. The earlier tests work on live styles, while the
 * later ones paste, save or load, partly from hand-written records, and check how masters are
 * repaired after the read.
 */
#include "CQKGridControlStyle.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CGYBrush.h"
#include "CGYPen.h"
#include "CQKGridControlDefaultStyle.h"
#include "CQKGridControlStyleAttribColor.h"
#include "CQKGridControlStyleAttribPoint.h"
#include "CQKGridControlStyleAttribVariant.h"
#include "CQKGridControlStyleManager.h"
#include "CQKGridControlStyleNotification.h"
#include "CQKListener.h"
#include "CQKStateUndoManager.h"
#include "GridKernelStore.h"
#include "CGYFont.h"
#include "TestTreeGrid.h"

namespace {

constexpr auto Id(int id)
{
    return static_cast<EQKDStyleAttribID>(id);
}

// Counts the style notifications that reach it.
class StyleEar : public CQKListener {
public:
    QKLong OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* n) override
    {
        if (dynamic_cast<CQKGridControlStyleNotification*>(n) != nullptr)
            ++heard;
        return 0;
    }
    int heard = 0;
};

class GridStyleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kernel = MakeKernel<CQKTestGridKernel>();
        manager = kernel->GetStyleManager();
        defaultStyle = manager->GetDefaultStyle();
    }
    // Gives the style an attribute of its own, or hands back the one it already has under that ID,
    // so repeated calls are harmless. The result is null when the ID is held by an attribute of
    // another class.
    CQKGridControlStyleAttribVariant* Variant(CQKGridControlStyle* style, int id)
    {
        return dynamic_cast<CQKGridControlStyleAttribVariant*>(style->AddAttribIn(Id(id), &class_CQKGridControlStyleAttribVariant));
    }
    CQKGridControlStyleAttribColor* Color(CQKGridControlStyle* style, int id)
    {
        return dynamic_cast<CQKGridControlStyleAttribColor*>(style->AddAttribIn(Id(id), &class_CQKGridControlStyleAttribColor));
    }
    static GY_COLOR Rgb(unsigned char r, unsigned char g, unsigned char b)
    {
        GY_COLOR colour;
        colour.SetColorRGB(GY_ARGB{0, r, g, b});
        return colour;
    }

    // The two pointers below are taken from this kernel in SetUp and are good only as long as it
    // lives.
    std::unique_ptr<CQKTestGridKernel> kernel;
    CQKGridControlStyleManager* manager = nullptr;
    CQKGridControlStyle* defaultStyle = nullptr;
};

}  // namespace

TEST_F(GridStyleTest, LookupsWalkTheMasterChainAndTheFlagsDecideOwnAndCreate)
{
    CQKGridControlStyle* middle = manager->DublicateStyle(defaultStyle, true);
    CQKGridControlStyle* leaf = manager->DublicateStyle(middle, true);
    Color(middle, 18)->SetValue(Rgb(10, 20, 30));
    struct Case {
        int id;
        bool ownOnly;
        bool create;
        CQKGridControlStyle* holder;  // whose attribute answers; null for none
    };
    // The chain is leaf, middle, default style. 18 is met in middle and 1 only at the end; with
    // ownOnly the walk stops at leaf, so 18 is not found. 21 exists nowhere in the chain, so even
    // create gives nothing: there is no inherited attribute whose class could be used.
    Case const cases[] = {
        {18, false, false, middle},      {1, false, false, defaultStyle}, {21, false, false, nullptr},
        {18, true, false, nullptr},      {21, true, true, nullptr},
    };
    for (Case const& c : cases) {
        CQKGridControlStyleAttrib* found = leaf->GetAttribIn(Id(c.id), c.ownOnly, c.create);
        EXPECT_EQ(found != nullptr ? found->GetStyle() : nullptr, c.holder) << "id " << c.id;
    }
    // Both flags: an own attribute of the inherited class with its initial value, once.
    auto* own = leaf->GetAttribT<CQKGridControlStyleAttribColor>(Id(18), true, true);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetStyle(), leaf);
    EXPECT_EQ(own->GetValue(), GY_COLOR());
    EXPECT_EQ(leaf->GetAttribIn(Id(18), true, true), own);
    EXPECT_EQ(leaf->GetAttributes().size(), 1u);
    // Typed lookup of another class answers nothing.
    EXPECT_EQ(leaf->GetAttribT<CQKGridControlStyleAttribVariant>(Id(18), false, false), nullptr);
    // Clearing brings back what is inherited.
    leaf->ClearAttrib();
    EXPECT_EQ(leaf->GetAttribT<CQKGridControlStyleAttribColor>(Id(18), false, false)->GetValue(), Rgb(10, 20, 30));
}

TEST_F(GridStyleTest, OnlyRealChangesNotify)
{
    CQKGridControlStyle* style = manager->DublicateStyle(defaultStyle, true);
    StyleEar ear;
    style->AddListener(&ear);
    struct Step {
        char const* what;
        std::function<void()> change;
        int notifications;
    };
    // The steps run in this order on one style and build on each other: "delete" needs the 14
    // added at the start, and "clear" needs the attribute made through the lookup. When the
    // master's attribute changes, the style has no 14 of its own, and the change is passed down to
    // its listeners.
    std::vector<Step> const steps = {
        {"add", [&] { Variant(style, 14); }, 1},
        {"add again", [&] { Variant(style, 14); }, 0},
        {"value", [&] { Variant(style, 14)->SetValue(9); }, 1},
        {"equal value", [&] { Variant(style, 14)->SetValue(9); }, 0},
        {"name", [&] { style->SetName(L"Heading"); }, 0},
        {"same master", [&] { style->SetMasterStyle(defaultStyle); }, 0},
        {"delete missing", [&] { style->DelAttrib(Id(3)); }, 0},
        {"delete", [&] { style->DelAttrib(Id(14)); }, 1},
        {"clear empty", [&] { style->ClearAttrib(); }, 0},
        {"create through lookup", [&] { style->GetAttribIn(Id(1), true, true); }, 1},
        {"clear", [&] { style->ClearAttrib(); }, 1},
        {"master's attribute changes", [&] { Variant(defaultStyle, 14)->SetValue(11); }, 1},
        {"master", [&] { style->SetMasterStyle(nullptr); }, 1},
    };
    for (Step const& step : steps) {
        int const before = ear.heard;
        step.change();
        EXPECT_EQ(ear.heard - before, step.notifications) << step.what;
    }
    style->RemoveListener(&ear);
}

TEST_F(GridStyleTest, VariantCompareByTheArgumentType)
{
    CQKGridControlStyle* style = manager->DublicateStyle(defaultStyle, true);
    auto* size = Variant(style, 14);
    size->SetValue(8.0);
    // The stored 8.0 is compared as an integer because the argument is one. It counts as equal, so
    // nothing is stored and the value stays a double. 9 differs, so it replaces the value together
    // with its type.
    size->SetValue(8);
    EXPECT_EQ(size->GetValue().GetType(), CQKVariant::vtDouble);
    size->SetValue(9);
    EXPECT_EQ(size->GetValue().GetType(), CQKVariant::vtInt);
    EXPECT_EQ(size->GetValue().AsInteger(), 9);
    // Texts compare by contents, wherever they are held.
    std::wstring const face = L"Arial";
    auto* faceAttr = Variant(style, 13);
    faceAttr->SetValue(face.c_str());
    StyleEar ear;
    style->AddListener(&ear);
    // A second string with its own buffer: comparing pointers would see a change here, comparing
    // contents does not.
    std::wstring const same = L"Arial";
    faceAttr->SetValue(same.c_str());
    EXPECT_EQ(ear.heard, 0);
    faceAttr->SetValue(L"Helvetica");
    EXPECT_EQ(ear.heard, 1);
    style->RemoveListener(&ear);
}

TEST_F(GridStyleTest, MasterLoopsAreRefused)
{
    CQKGridControlStyle* a = manager->DublicateStyle(defaultStyle, true);
    CQKGridControlStyle* b = manager->DublicateStyle(a, true);
    CQKGridControlStyle* c = manager->DublicateStyle(b, true);
    // c leads through b back to a, so accepting it would close a loop and lookups would not end.
    // The call is dropped and the old master stays.
    a->SetMasterStyle(c);
    EXPECT_EQ(a->GetMaster(), defaultStyle);
    a->SetMasterStyle(a);
    EXPECT_EQ(a->GetMaster(), defaultStyle);
    // The attribute and the name make a partial copy visible. A refused copy has to leave
    // everything in a as it was, not just its master.
    Variant(c, 14)->SetValue(20);
    c->SetName(L"c");
    *a = *c;  // a copy would make c's master chain (b, a) lead back to a
    EXPECT_EQ(a->GetName(), L"");
    EXPECT_EQ(a->GetAttributes().size(), 0u);
    a->Assign(c);
    EXPECT_EQ(a->GetName(), L"");
}

TEST_F(GridStyleTest, CopyAndAssignTakeNameMasterAndOwnAttributes)
{
    CQKGridControlStyle* source = manager->DublicateStyle(defaultStyle, true);
    source->SetName(L"Note");
    Variant(source, 14)->SetValue(12);
    Color(source, 18)->SetValue(Rgb(1, 2, 3));
    CQKGridControlStyle* target = manager->DublicateStyle(nullptr, false);
    // This attribute must be gone afterwards: Assign replaces the own attributes, it does not add
    // to them. The target ends with the source's two, as copies that point back to the target.
    Variant(target, 3)->SetValue(4.0);
    target->Assign(source);
    EXPECT_EQ(target->GetName(), L"Note");
    EXPECT_EQ(target->GetMaster(), defaultStyle);
    ASSERT_EQ(target->GetAttributes().size(), 2u);
    for (auto const& [id, attribute] : target->GetAttributes()) {
        EXPECT_EQ(attribute->GetStyle(), target);
        EXPECT_NE(attribute.Get(), source->GetAttributes().at(id).Get());
    }
    EXPECT_EQ(target->GetAttribT<CQKGridControlStyleAttribColor>(Id(18), true, false)->GetValue(), Rgb(1, 2, 3));
}

TEST_F(GridStyleTest, MergeWithNeverTakesTheDefaultStyleAndNearestWins)
{
    CQKGridControlStyle* master = manager->DublicateStyle(defaultStyle, true);
    Variant(master, 14)->SetValue(10);
    Variant(master, 16)->SetValue(5);
    CQKGridControlStyle* source = manager->DublicateStyle(master, true);
    Variant(source, 14)->SetValue(12);
    CQKGridControlStyle* target = manager->DublicateStyle(defaultStyle, true);
    Variant(target, 16)->SetValue(7);
    // The second argument limits the merge to the source's own attributes, the third lets it
    // overwrite. Here 14 comes as 12 from the source, not as 10 from its master, and the target
    // keeps its own 7 under 16. With overwriting on, 16 becomes 5; with own attributes only, just
    // 14 is taken.
    target->MergeWith(source, false, false);
    EXPECT_EQ(target->GetAttribT<CQKGridControlStyleAttribVariant>(Id(14), true, false)->GetValue().AsInteger(), 12);
    EXPECT_EQ(target->GetAttribT<CQKGridControlStyleAttribVariant>(Id(16), true, false)->GetValue().AsInteger(), 7);
    EXPECT_EQ(target->GetAttributes().size(), 2u);  // nothing of the default style
    target->MergeWith(source, false, true);
    EXPECT_EQ(target->GetAttribT<CQKGridControlStyleAttribVariant>(Id(16), true, false)->GetValue().AsInteger(), 5);
    CQKGridControlStyle* only = manager->DublicateStyle(defaultStyle, true);
    only->MergeWith(source, true, false);
    EXPECT_EQ(only->GetAttributes().size(), 1u);
    for (auto const& [id, attribute] : only->GetAttributes())
        EXPECT_EQ(attribute->GetStyle(), only);
}

TEST_F(GridStyleTest, PensBrushesAndFontsFallBackToTheDefaultStyleThenTheTable)
{
    CQKGridControlStyle* style = manager->DublicateStyle(defaultStyle, true);
    Color(style, 1)->SetValue(Rgb(200, 0, 0));
    // Only the colour is set in this style; the width comes from the default style. The colour was
    // given with alpha 0, so the pen's 128 is not taken from it.
    CGYPen pen = style->MakePenByStyle(1, 4, 3, true);
    EXPECT_EQ(pen.GetColor().GetConvertedARGB(), (GY_ARGB{128, 200, 0, 0}));
    EXPECT_DOUBLE_EQ(pen.GetWidth(), 1.0);
    // A default style that lost attributes, or holds one of another class.
    defaultStyle->DelAttrib(Id(3));
    defaultStyle->DelAttrib(Id(5));
    Variant(defaultStyle, 5)->SetValue(3);
    // This style has no master, so the default style is asked next. It has lost 3, and its 5 is
    // now a variant where a colour is wanted, so the pen width 1.0 and the white brush come from
    // the table. An attribute of the wrong class counts as missing.
    CQKGridControlStyle* orphan = manager->DublicateStyle(nullptr, false);
    EXPECT_DOUBLE_EQ(orphan->MakePenByStyle(1, 4, 3, false).GetWidth(), 1.0);
    CGYBrush brush = orphan->MakeBrushByStyle(5, 6, 7, false, nullptr);
    EXPECT_EQ(brush.GetForeground().GetConvertedARGB(), (GY_ARGB{255, 255, 255, 255}));
    SQKGridFontValues const font = orphan->MakeFontValuesByStyle(13, 14, 15, 16);
    EXPECT_EQ(font, (SQKGridFontValues{L"Arial", 8.0, 0, 3}));
    CGYFont const made = orphan->MakeFontByStyle(13, 14, 15, 16);
    EXPECT_DOUBLE_EQ(made.GetSize(), 8.0);
    EXPECT_EQ(made.GetFlags(), 0);
}

TEST_F(GridStyleTest, PresetsByIndex)
{
    EXPECT_EQ(manager->GetPreset(-1), nullptr);
    // Unlike a style made with DublicateStyle and a master, the preset holds all 20 attributes
    // itself. Indexes outside the list give null or, when deleting, change nothing.
    CQKGridControlStyle* preset = manager->DublicatePreset(defaultStyle);
    EXPECT_EQ(manager->GetPreset(0), preset);
    EXPECT_EQ(manager->GetPreset(1), nullptr);
    EXPECT_EQ(preset->GetAttributes().size(), 20u);
    manager->DeletePreset(1);
    manager->DeletePreset(-1);
    EXPECT_EQ(manager->GetPresetCount(), 1);
    manager->DeletePreset(0);
    EXPECT_EQ(manager->GetPresetCount(), 0);
    // The preset has left the list but can still be read here, because deleting marks the object.
    EXPECT_TRUE(preset->IsDelete());
}

TEST_F(GridStyleTest, PastedStylesWhoseMasterStayedBehindGetTheDefaultStyle)
{
    CQKGridControlStyle* top = manager->DublicateStyle(defaultStyle, true);
    Variant(top, 14)->SetValue(30);
    CQKGridControlStyle* below = manager->DublicateStyle(top, true);
    Color(below, 18)->SetValue(Rgb(9, 9, 9));
    // The copy carries the chain up to, but without, the default style.
    CQKArch copy(nullptr, 0, CQKArch::smStore);
    // Only the lower style is named, yet its master comes along, so both have an entry in pairs.
    // That map leads from the old IDs to the new ones, which is needed because the target is
    // another kernel that gives out its own IDs.
    kernel->GetObjectManager()->Copy(&copy, {static_cast<int>(below->GetID())});
    auto target = MakeKernel<CQKTestGridKernel>();
    auto bytes = ArchiveBytes(copy);
    CQKArch paste(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
    QKPastedIDs pairs;
    ASSERT_TRUE(target->GetObjectManager()->Paste(&paste, {}, pairs));
    auto* pastedBelow = dynamic_cast<CQKGridControlStyle*>(target->GetObjectManager()->GetObjectByID(pairs.at(static_cast<int>(below->GetID()))));
    auto* pastedTop = dynamic_cast<CQKGridControlStyle*>(target->GetObjectManager()->GetObjectByID(pairs.at(static_cast<int>(top->GetID()))));
    ASSERT_TRUE(pastedBelow && pastedTop);
    EXPECT_EQ(pastedBelow->GetMaster(), pastedTop);
    EXPECT_EQ(pastedTop->GetMaster(), target->GetStyleManager()->GetDefaultStyle());
    EXPECT_EQ(pastedBelow->GetAttribT<CQKGridControlStyleAttribVariant>(Id(14), false, false)->GetValue().AsInteger(), 30);

}

TEST_F(GridStyleTest, AStoredDefaultStyleWithFewerAttributesReplacesItsOwn)
{
    defaultStyle->DelAttrib(Id(20));
    defaultStyle->DelAttrib(Id(19));
    auto const stored = SaveKernel(*kernel);
    auto loaded = MakeKernel<CQKTestGridKernel>();
    ASSERT_TRUE(LoadKernel(*loaded, stored));
    CQKGridControlStyle* reread = loaded->GetStyleManager()->GetDefaultStyle();
    // A new kernel's default style starts with 20 attributes. Finding 18 shows that the stored one
    // took its place and was not merged into it.
    EXPECT_EQ(reread->GetAttributes().size(), 18u);
    EXPECT_EQ(reread->GetAttribIn(Id(20), false, false), nullptr);
    // What it lacks still draws: the table stands in.
    EXPECT_EQ(reread->ResolveColor(19).GetConvertedARGB(), (GY_ARGB{0, 255, 255, 255}));
}

TEST_F(GridStyleTest, AVersionOneStoreWhoseCurrentStyleIsPlainGetsACurrentStyle)
{
    RegisterFrameworkClassRecords();
    // Version 1: a style manager naming a plain style (stream ID 5) as current.
    GridStoreBytes bytes;
    // The stream opens with the version and the number of records. The manager's record holds a
    // count of styles and their IDs, and its last value names the current style. A style's record
    // holds its name, the ID of its master (-1 for none) and the number of its attributes.
    bytes.I32(1).I32(2);
    bytes.Record("CQKGridControlStyleManager", 0).I32(-1).I32(1).I32(5).I32(0).I32(-1).I32(5);
    bytes.Record("CQKGridControlStyle", 5).I32(-1).WString(u"old").I32(-1).I32(0);
    auto plain = MakeKernel();
    // Fetched before the load so that the check below can tell that the kernel kept this very
    // object. The plain style from the stream stays in the list but is marked as deleted.
    CQKGridControlStyle* current = plain->GetStyleManager()->GetCurrentStyle();
    ASSERT_TRUE(LoadKernel(*plain, bytes.Get()));
    EXPECT_EQ(plain->GetStyleManager()->GetCurrentStyle(), current);
    EXPECT_TRUE(current->IsKindOf(&class_CQKGridControlCurrentStyle));
    ASSERT_EQ(plain->GetStyleManager()->GetStyles().size(), 1u);
    EXPECT_TRUE(plain->GetStyleManager()->GetStyles()[0]->IsDelete());
}

TEST_F(GridStyleTest, MasterLoopsReadGetTheDefaultStyle)
{
    RegisterFrameworkClassRecords();
    // Two styles that name each other as master, one naming itself.
    GridStoreBytes bytes;
    bytes.I32(2).I32(4);
    bytes.Record("CQKGridControlStyleManager", 0).I32(-1).I32(3).I32(7).I32(8).I32(9).I32(0).I32(-1).I32(-1);
    bytes.Record("CQKGridControlStyle", 7).I32(-1).WString(u"a").I32(8).I32(0);
    bytes.Record("CQKGridControlStyle", 8).I32(-1).WString(u"b").I32(7).I32(0);
    // The style names itself as master and has one attribute entry, 14, pointing at object 44. No
    // record has that ID, so the entry cannot be bound and has to be dropped.
    bytes.Record("CQKGridControlStyle", 9).I32(-1).WString(u"c").I32(9).I32(1).I32(14).I32(44);
    auto loaded = MakeKernel();
    ASSERT_TRUE(LoadKernel(*loaded, bytes.Get()));
    CQKGridControlStyleManager* styles = loaded->GetStyleManager();
    ASSERT_EQ(styles->GetStyles().size(), 3u);
    for (auto const& style : styles->GetStyles()) {
        EXPECT_FALSE(style->GetMaster() != nullptr && style->GetMaster()->HasInChain(style.Get())) << style->GetName().size();
        // Lookups end: everything resolves through the default style.
        EXPECT_EQ(style->ResolveVariant(14).AsInteger(), 8);
        EXPECT_TRUE(style->GetAttributes().empty());  // the unbound attribute entry went
    }
    EXPECT_NE(styles->GetDefaultStyle(), nullptr);
}

// The repair after a read reaches every style the kernel holds, listed by
// the manager or not, by ascending ID (which style of a loop gives way
// depends on it), and never one freed before the read.
TEST_F(GridStyleTest, AReadRepairsEveryStyleHeldInTheOrderOfItsID)
{
    // With undo on, the removed row could be kept for a later undo. Turned off, its custom style
    // is really freed, which the object count confirms.
    kernel->GetUndoManager()->Disable();
    std::size_t const objects = kernel->GetObjectManager()->GetObjectCount();
    kernel->Root()->AddSubItem(-1)->GetRow()->GetCustomStyle();
    kernel->Root()->DelSubItem(0);
    ASSERT_EQ(kernel->GetObjectManager()->GetObjectCount(), objects);  // the custom style was freed

    // Two listed styles naming each other; two styles nobody lists, one
    // naming itself and one naming that one.
    GridStoreBytes bytes;
    bytes.I32(2).I32(5);
    bytes.Record("CQKGridControlStyleManager", 0).I32(-1).I32(2).I32(7).I32(8).I32(0).I32(-1).I32(-1);
    bytes.Record("CQKGridControlStyle", 7).I32(-1).WString(u"a").I32(8).I32(0);
    bytes.Record("CQKGridControlStyle", 8).I32(-1).WString(u"b").I32(7).I32(0);
    bytes.Record("CQKGridControlStyle", 9).I32(-1).WString(u"self").I32(9).I32(0);
    bytes.Record("CQKGridControlStyle", 10).I32(-1).WString(u"under").I32(9).I32(0);
    ASSERT_TRUE(LoadKernel(*kernel, bytes.Get()));

    std::map<std::wstring, CQKGridControlStyle*> byName;
    kernel->GetObjectManager()->ForEachObject([&byName](CQKObjectT<ClassID const*>* object) {
        if (auto* style = dynamic_cast<CQKGridControlStyle*>(object); style != nullptr && !style->IsDelete())
            byName[style->GetName()] = style;
    });
    // Checked before the map is indexed, since operator[] would add a null entry for a missing
    // name and the ID comparison below would follow it.
    ASSERT_EQ(byName.count(L"a") + byName.count(L"b") + byName.count(L"self") + byName.count(L"under"), 4u);
    // The IDs given on loading decide, not the order in the stream. The style with the lower ID is
    // checked first, finds itself in its master's chain and gets the default style. That opens the
    // loop, so the other one, checked later, may keep its master.
    CQKGridControlStyle* const first = byName[L"a"]->GetID() < byName[L"b"]->GetID() ? byName[L"a"] : byName[L"b"];
    CQKGridControlStyle* const second = first == byName[L"a"] ? byName[L"b"] : byName[L"a"];
    CQKGridControlStyle* const fallback = manager->GetDefaultStyle();
    struct Case {
        char const* name;
        CQKGridControlStyle* style;
        CQKGridControlStyle* master;
    };
    Case const cases[] = {
        {"the loop's style met first gives way", first, fallback},
        {"the loop's other style keeps its master", second, first},
        {"an unlisted style naming itself", byName[L"self"], fallback},
        {"an unlisted style under it", byName[L"under"], byName[L"self"]},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.style->GetMaster(), c.master);
        // The repaired link must work both ways: a style hears of changes in its master only while
        // it is among the master's listeners.
        EXPECT_TRUE(CQKBroadcaster::HasListener(c.master->GetListeners(), c.style));
    }
}
