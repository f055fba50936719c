/*
 * Tests a whole draw kernel through its stored bytes, its loads, its update brackets and its undo.
 * Store tests compare a save with bytes laid out by hand, or save again after a load and expect
 * the same content. Bracket tests read the hook names and repaint areas that the recording manager
 * collects, and clear those lists first so that just the calls under test are compared. Changes to
 * the kernel's objects run inside a Step or an explicit BeginUpdate and EndUpdate pair, which is
 * also the unit that undo takes back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "KernelTestSupport.h"
#include "QKDCurrentStyle.h"
#include "QKDDefaultStyle.h"
#include "QKDSelectionManager.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribPoint.h"
#include "QKDStyleAttribRect.h"
#include "QKDStyleAttribSize.h"
#include "QKDStyleAttribVariant.h"
#include "QKDStyleDefaults.h"
#include "QKDWYSIWYGManager.h"
#include "QKDWholeRepaint.h"

using namespace kerneltest;

namespace {

// The store of a fresh kernel, field by field as the object classes lay it
// out: managers that are never written (selection 0, preview 1) leave gaps.
Bytes FreshKernelStore()
{
    ByteWriter w;
    // The version word, then the number of objects: five named ones with the identifiers 2 to 6
    // and 22 attributes with 7 to 28, together 27.
    w.I32(2).I32(27);
    w.Name("CQKDStyleManager").I32(2);
    w.I32(0).I32(0).I32(3).I32(4);  // no styles, no presets, default 3, current 4
    w.Name("CQKDDefaultStyle").I32(3);
    w.I32(-1).I32(0).I32(-1).I32(22);  // owner, empty name, no master, 22 attributes
    // The default style refers to its attributes by pairs of attribute number and object
    // identifier. Six is the last identifier used before them, so attribute 1 is object 7 and
    // attribute 22 is object 28.
    for (int id = 1; id <= 22; ++id)
        w.I32(id).I32(6 + id);
    w.Name("CQKDCurrentStyle").I32(4);
    w.I32(-1).I32(0).I32(-1).I32(0);
    w.Name("CQKDDrawManager").I32(5);
    w.I32(0).I32(1).I32(6).I32(6);  // no drawings, one layer (6), current layer 6
    w.Name("CQKDLayer").I32(6);
    w.I32(-1).I32(0).U8(1).U8(1);  // owner, no drawings, visible, active
    // The values of the draw kernel's default style, written out here rather
    // than taken from the table the kernel fills the style from.
    enum Kind { kBlack, kWhite, kReal, kInt, kFace };
    struct Value {
        Kind kind;
        double number;
    };
    // Ordered by attribute number, starting at 1: values[11], the 1.57, belongs to attribute 12.
    // The number is ignored for colours and for the face.
    Value const values[22] = {{kBlack, 0},  {kBlack, 0}, {kReal, 1.0},  {kInt, 1}, {kBlack, 0}, {kWhite, 0},
                              {kInt, 1},    {kBlack, 0}, {kBlack, 0},   {kInt, 1}, {kReal, 0.0}, {kReal, 1.57},
                              {kFace, 0},   {kInt, 10},  {kInt, 0},     {kInt, 3}, {kInt, 0},   {kBlack, 0},
                              {kWhite, 0},  {kInt, 0},   {kInt, 0},     {kInt, 0}};
    for (int id = 1; id <= 22; ++id) {
        Value const& value = values[id - 1];
        bool const colour = value.kind == kBlack || value.kind == kWhite;
        w.Name(colour ? "CQKDStyleAttribColor" : "CQKDStyleAttribVariant").I32(6 + id);
        w.I32(3).I32(id);  // owned by the default style
        // A variant puts a type word before its value: 6 for a real, 5 for an integer, 4 for text.
        // Text then gives its length in characters, 13 for the face name, and follows in UTF-16. A
        // colour has no such word and takes eight bytes, beginning with 2.
        switch (value.kind) {
        case kBlack: w.U8(2).U8(0).U8(0).U8(0).U8(255).U8(0).U8(0).U8(0); break;
        case kWhite: w.U8(2).U8(0).U8(0).U8(0).U8(255).U8(255).U8(255).U8(255); break;
        case kReal: w.I32(6).F64(value.number); break;
        case kInt: w.I32(5).I32(static_cast<std::int32_t>(value.number)); break;
        case kFace: w.I32(4).I32(13).Utf16("Lucida Grande"); break;
        }
    }
    return w.bytes;
}

}  // namespace

TEST(CQKDrawKernel, AFreshKernelWritesTheDocumentedStore)
{
    // The comparison covers the full store, so a changed object order, identifier, field or
    // default value fails here.
    TestKernel kernel;
    EXPECT_EQ(Save(kernel), FreshKernelStore());
}

TEST(CQKDrawKernel, TheDefaultStyleHoldsTheLibraryAttributesAndTheCurrentStyleNone)
{
    TestKernel kernel;
    CQKDStyle* style = kernel.Default();
    std::vector<EQKDStyleAttribID> ids;
    style->GetAttribIDArray(ids);
    ASSERT_EQ(ids.size(), 22u);
    for (SQKDStyleDefault const& entry : QKDStyleDefaults::Table()) {
        SCOPED_TRACE(entry.id);
        // The first flag keeps the lookup to the style itself and leaves its masters out; the
        // second would add a missing attribute. With true and false the style must really hold the
        // entry, and the test does not create what it looks for.
        CQKDStyleAttrib* attrib = style->GetAttribIn(entry.id, true, false);
        ASSERT_NE(attrib, nullptr);
        EXPECT_EQ(attrib->GetClassID(), QKDStyleDefaults::RecordOf(entry));
        EXPECT_EQ(attrib->GetOwner(), style);
    }
    auto* face = style->GetAttribT<CQKDStyleAttribVariant>(kQKDAttrFontFace, false, false);
    EXPECT_EQ(std::wstring(face->GetValue().AsText()), L"Lucida Grande");
    EXPECT_EQ(style->GetAttribT<CQKDStyleAttribVariant>(kQKDAttrFontSize, false, false)->GetValue().GetType(),
              CQKVariant::vtInt);
    EXPECT_DOUBLE_EQ(style->GetAttribT<CQKDStyleAttribVariant>(kQKDAttrShadowAngle, false, false)->GetValue().AsDouble(),
                     1.57);
    std::vector<EQKDStyleAttribID> current;
    kernel.Styles()->GetCurrentStyle()->GetAttribIDArray(current);
    EXPECT_TRUE(current.empty());
    EXPECT_TRUE(kernel.Manager()->IsSelectionEnabled());
    EXPECT_EQ(kernel.Manager()->GetSelectionManager()->GetDrawManager(), kernel.Manager());
    EXPECT_EQ(kernel.Manager()->GetWYSIWYGManager()->GetOwner(), kernel.Manager());
}

TEST(CQKDrawKernel, ManagersWriteNothingOfTheirOwnAndNewAttributesHaveNoIdentifier)
{
    TestKernel kernel;
    // Serialize is called directly here, because a save of the kernel leaves this manager out and
    // could not show that it writes nothing.
    EXPECT_TRUE(StoreBytes([&](CQKArch* archive) {
                    static_cast<CQKDManager*>(kernel.Manager()->GetSelectionManager())->Serialize(archive);
                }).empty());
    EXPECT_FALSE(kernel.Manager()->GetSelectionManager()->IsCanSerialize());
    EXPECT_FALSE(kernel.Manager()->GetWYSIWYGManager()->IsCanSerialize());
    CQKDStyleAttrib* attrib = nullptr;
    kernel.Step([&] {
        attrib = dynamic_cast<CQKDStyleAttrib*>(kernel.GetObjectManager()->CreateObjectByClassID(&class_CQKDStyleAttribColor));
    });
    ASSERT_NE(attrib, nullptr);
    // An attribute gets its number and its style when it is added to one; created on its own it
    // has neither.
    EXPECT_EQ(attrib->GetAttribID(), 0);
    EXPECT_EQ(attrib->GetStyle(), nullptr);
    EXPECT_TRUE(kernel.Manager()->IsKindOf(&class_CQKView));
    EXPECT_TRUE(kernel.Manager()->IsKindOf(&class_CQKDManager));
    EXPECT_TRUE(kernel.Manager()->IsKindOf(&class_CQKDDrawingStorage));
    // The manager has several bases, which can lie at different addresses inside it. AddressOf
    // must return the adjusted pointer that a static_cast gives, since callers get it back as an
    // untyped one.
    EXPECT_EQ(kernel.Manager()->AddressOf(&class_CQKDDrawingStorage),
              static_cast<void*>(static_cast<CQKDDrawingStorage*>(kernel.Manager())));
    EXPECT_EQ(kernel.Manager()->AddressOf(&class_CQKView), static_cast<void*>(static_cast<CQKView*>(kernel.Manager())));
}

TEST(CQKDrawKernel, OwnsAnUndoManagerOnlyWhenGivenNone)
{
    // Declared outside the block so that it outlives the kernel using it. Once the kernel is gone
    // nothing may remain registered, or the undo manager would hold on to objects of a dead
    // kernel.
    CQKStateUndoManager undo;
    {
        TestKernel kernel(&undo);
        EXPECT_EQ(kernel.GetUndoManager(), &undo);
        EXPECT_EQ(kernel.GetContext()->GetUndoManager(), &undo);
        // Building the kernel must not leave a group open in an undo manager that belongs to the
        // caller.
        EXPECT_FALSE(undo.IsWithinGroup());
    }
    EXPECT_EQ(undo.GetRegisteredCount(), 0u);
    TestKernel own;
    EXPECT_NE(own.GetUndoManager(), nullptr);
}

namespace {

// A kernel with two styles in a master chain, a preset, attributes of
// every value kind and a second, hidden layer.
void Populate(TestKernel& kernel)
{
    kernel.Step([&kernel] {
        CQKDStyleManager* styles = kernel.Styles();
        // With true the copy takes its source as master, which gives the chain default, upper,
        // lower that the load tests check.
        CQKDStyle* upper = styles->DublicateStyle(kernel.Default(), true);
        upper->SetName(L"Upper");
        CQKDStyle* lower = styles->DublicateStyle(upper, true);
        lower->SetName(L"Lower \u00e9");
        lower->GetAttribT<CQKDStyleAttribVariant>(kQKDAttrLineWidth, true, true)->SetValue(2.5);
        // Set on the upper style and not on the lower, so that reading 14 from the lower one
        // proves the lookup through its master.
        upper->GetAttribT<CQKDStyleAttribVariant>(kQKDAttrFontSize, true, true)->SetValue(14);
        lower->GetAttribT<CQKDStyleAttribVariant>(kQKDAttrFontFace, true, true)->SetValue(L"DejaVu Sans");
        lower->GetAttribT<CQKDStyleAttribColor>(kQKDAttrLineColor, true, true)->SetValue(QKDStyleDefaults::ColourFromWord(0x80112233));
        // The numbers from 291 and 300 upwards lie outside the 1 to 22 of the default style, so
        // these attributes cannot replace a library one.
        auto kinds = static_cast<EQKDStyleAttribID>(300);
        auto* byteAttrib = static_cast<CQKDStyleAttribVariant*>(lower->AddAttribIn(kinds, &class_CQKDStyleAttribVariant));
        // The type of the argument picks the kind that is stored, so the cast and the suffixes in
        // 2.25f and 123456L matter: a plain 7 would be stored as an integer and the byte kind
        // would go untested.
        byteAttrib->SetValue(static_cast<unsigned char>(7));
        static_cast<CQKDStyleAttribVariant*>(lower->AddAttribIn(static_cast<EQKDStyleAttribID>(301), &class_CQKDStyleAttribVariant))
            ->SetValue(true);
        static_cast<CQKDStyleAttribVariant*>(lower->AddAttribIn(static_cast<EQKDStyleAttribID>(302), &class_CQKDStyleAttribVariant))
            ->SetValue(2.25f);
        static_cast<CQKDStyleAttribVariant*>(lower->AddAttribIn(static_cast<EQKDStyleAttribID>(303), &class_CQKDStyleAttribVariant))
            ->SetValue(123456L);
        static_cast<CQKDStyleAttribPoint*>(lower->AddAttribIn(static_cast<EQKDStyleAttribID>(304), &class_CQKDStyleAttribPoint))
            ->SetValue(TQKPoint<double>(1.5, -2.5));
        static_cast<CQKDStyleAttribSize*>(lower->AddAttribIn(static_cast<EQKDStyleAttribID>(305), &class_CQKDStyleAttribSize))
            ->SetValue(TQKSize<double>(3.0, 4.0));
        static_cast<CQKDStyleAttribRect*>(upper->AddAttribIn(static_cast<EQKDStyleAttribID>(291), &class_CQKDStyleAttribRect))
            ->SetValue(TQKRect<double>(20.0, 20.0, 20.0, 20.0));
        CQKDStyle* preset = styles->DublicatePreset(lower);
        preset->SetName(L"Preset");
        CQKDLayer* hidden = kernel.Manager()->CreateLayer();
        // A new kernel's layer is stored as visible and active, so both flags are turned off here;
        // a load that dropped them would otherwise go unnoticed.
        hidden->SetVisibleProp(false);
        hidden->SetActiveProp(false);
    });
}

}  // namespace

TEST(CQKDrawKernel, LoadSaveLoadSaveGivesTheSameStore)
{
    TestKernel source;
    Populate(source);
    Bytes const first = Save(source);

    TestKernel middle;
    ASSERT_TRUE(Load(middle, first));
    Bytes const second = Save(middle);
    TestKernel last;
    ASSERT_TRUE(Load(last, second));
    // The second and third saves are compared, not the first: a load may settle details such as
    // numbering, but from then on a further load and save must change nothing.
    EXPECT_EQ(Save(last), second);

    // The loaded kernel answers as the saved one did.
    auto const& styles = last.Styles()->GetStyles();
    ASSERT_EQ(styles.size(), 2u);
    CQKDStyle* upper = styles[0].Get();
    CQKDStyle* lower = styles[1].Get();
    EXPECT_EQ(upper->GetName(), L"Upper");
    EXPECT_EQ(lower->GetName(), L"Lower \u00e9");
    EXPECT_EQ(lower->GetMasterStyleIn(), upper);
    EXPECT_EQ(upper->GetMasterStyleIn(), last.Default());
    // Loaded styles hear their masters.
    EXPECT_TRUE(upper->HasListener(lower));
    EXPECT_TRUE(last.Default()->HasListener(upper));
    // The lower style has no font size of its own; with the first flag false the search goes on to
    // its master and finds 14.
    EXPECT_EQ(lower->GetAttribT<CQKDStyleAttribVariant>(kQKDAttrFontSize, false, false)->GetValue().AsInteger(), 14);
    EXPECT_EQ(lower->GetAttribT<CQKDStyleAttribVariant>(static_cast<EQKDStyleAttribID>(301), true, false)->GetValue().GetType(),
              CQKVariant::vtBool);
    EXPECT_EQ(lower->GetAttribT<CQKDStyleAttribSize>(static_cast<EQKDStyleAttribID>(305), true, false)->GetValue(),
              TQKSize<double>(3.0, 4.0));
    // The preset is counted apart from the styles, which is why the list above has two entries and
    // not three.
    EXPECT_EQ(last.Styles()->GetPresetCount(), 1);
    ASSERT_EQ(last.Manager()->lSize(), 2u);
    EXPECT_FALSE(last.Manager()->lGet(1)->IsVisible());
    EXPECT_FALSE(last.Manager()->lGet(1)->IsActive());
    EXPECT_TRUE(last.Manager()->lGet(0)->IsVisible());
    EXPECT_EQ(last.Manager()->GetCurrentLayer(), last.Manager()->lGet(0));
}

TEST(CQKDrawKernel, LoadingFillsTheKernelsOwnDefaultAndCurrentStyle)
{
    TestKernel source;
    Populate(source);
    Bytes const saved = Save(source);

    TestKernel kernel;
    // Kept from before the loads: a load must fill these two objects and not put new ones in their
    // place, or pointers held elsewhere would go stale.
    CQKDStyle* ownDefault = kernel.Default();
    CQKDStyle* ownCurrent = kernel.Styles()->GetCurrentStyle();
    Bytes bytes = saved;
    // Each round loads the store that the round before it saved. A load that added a second
    // default style, or left an object behind, would make the store grow from round to round.
    for (int cycle = 0; cycle < 10; ++cycle) {
        ASSERT_TRUE(Load(kernel, bytes));
        Bytes const again = Save(kernel);
        EXPECT_EQ(again.size(), saved.size()) << "cycle " << cycle;
        bytes = again;
    }
    EXPECT_EQ(kernel.Default(), ownDefault);
    EXPECT_EQ(kernel.Styles()->GetCurrentStyle(), ownCurrent);
    EXPECT_EQ(kernel.CountLive<CQKDDefaultStyle>(), 1);
    EXPECT_EQ(kernel.CountLive<CQKDCurrentStyle>(), 1);
    // The default style holds what the store held, no more.
    std::vector<EQKDStyleAttribID> ids;
    kernel.Default()->GetAttribIDArray(ids);
    EXPECT_EQ(ids.size(), 22u);
}

TEST(CQKDrawKernel, AStoreWithoutAnAttributeLeavesItOutOfTheDefaultStyle)
{
    TestKernel source;
    // The loading kernel starts with a full default style, so the load has to take the arrow end
    // out, not just leave it unread.
    source.Step([&source] { source.Default()->DelAttrib(kQKDAttrArrowEnd); });
    TestKernel kernel;
    ASSERT_TRUE(Load(kernel, Save(source)));
    EXPECT_EQ(kernel.Default()->GetAttribIn(kQKDAttrArrowEnd, true, false), nullptr);
    // The neighbouring attribute is still there, so the load removed what the store lacks and did
    // not empty the style.
    EXPECT_NE(kernel.Default()->GetAttribIn(kQKDAttrArrowBegin, true, false), nullptr);
}

TEST(CQKDrawKernel, AVersionOneStoreWithAPlainCurrentStyleGetsACurrentStyle)
{
    // A version 1 store: version word 1 and a plain style named as current.
    TestKernel source;
    CQKDStyle* plain = nullptr;
    source.Step([&] {
        // No source and no master: an ordinary style that is not of the current-style class.
        plain = source.Styles()->DublicateStyle(nullptr, false);
        plain->SetName(L"Old current");
    });
    Bytes bytes = Save(source);
    // The version is a 32-bit word with its low byte first, so overwriting the first byte turns 2
    // into 1.
    bytes[0] = 1;
    // The manager's current-style word (after two counts and the default
    // reference) names the plain style.
    std::size_t const manager = 8 + 4 + std::strlen("CQKDStyleManager") + 4;
    // Then come the style count, one style reference, the preset count and the default reference,
    // 4 bytes each, so the wanted word is at 48. The 4 * 1 stands for the single style made above;
    // another style would move the word by 4.
    std::size_t const current = manager + 4 + 4 * 1 + 4 + 4;
    // Identifier 4 is the kernel's own current style. If the layout moves, the test stops here and
    // does not patch some other field.
    ASSERT_EQ(bytes[current], 4);
    // One byte is enough while the identifier is below 256, as the upper three bytes stay zero.
    bytes[current] = static_cast<unsigned char>(plain->GetID());

    TestKernel kernel;
    ASSERT_TRUE(Load(kernel, bytes));
    CQKDStyle* loaded = kernel.Styles()->GetCurrentStyle();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetClassID(), &class_CQKDCurrentStyle);
    std::vector<EQKDStyleAttribID> ids;
    loaded->GetAttribIDArray(ids);
    EXPECT_TRUE(ids.empty());
    // Just the kernel's own current style may exist; the load must neither convert the plain one
    // nor add a second.
    EXPECT_EQ(kernel.CountLive<CQKDCurrentStyle>(), 1);
    // The plain style was deleted.
    for (CQKDStyleRef const& style : kernel.Styles()->GetStyles())
        EXPECT_NE(style->GetName(), L"Old current");
}

TEST(CQKDrawKernel, BracketsRunTheirHooksOnceAndDeliverEachRepaintOnceInOrder)
{
    TestKernel kernel;
    RecordingDrawManager* manager = kernel.Manager();
    manager->calls.clear();
    manager->repaints.clear();
    CQKDContext* context = kernel.GetContext();
    TQKRect<double> const a(0, 0, 10, 10), b(5, 5, 20, 20);
    // The inner pair only changes the depth. The hooks run and the areas are delivered when the
    // outer bracket opens and closes, so nothing may be repainted after the first EndUpdate.
    context->BeginUpdate();
    manager->InvalidateRect(&a, false);
    context->BeginUpdate();
    manager->InvalidateRect(&b, false);
    context->EndUpdate();
    EXPECT_TRUE(manager->repaints.empty());
    context->EndUpdate();
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"begin", "end"}));
    // The two areas overlap between 5 and 10 and still arrive separately and in the order asked; a
    // short list is not merged.
    EXPECT_EQ(manager->repaints, (std::vector<TQKRect<double>>{a, b}));
    EXPECT_TRUE(manager->GetPendingInvalidations().empty());
}

// A bracket that touches thousands of drawings hands the view a bounded
// number of areas, and every area asked for lies inside one of them.
TEST(CQKDrawKernel, ABracketOfManyAreasRepaintsTheirUnionInFewAreas)
{
    TestKernel kernel;
    RecordingDrawManager* manager = kernel.Manager();
    manager->repaints.clear();
    CQKDContext* context = kernel.GetContext();
    std::vector<TQKRect<double>> asked;
    // The areas are 2 wide and start 3 apart, so no two overlap and none can be dropped as
    // covered. Area 71, for example, starts at x = 213 and y = 11.
    for (int n = 0; n < 5000; ++n)
        asked.emplace_back(n * 3.0, (n % 70) * 11.0, n * 3.0 + 2.0, (n % 70) * 11.0 + 5.0);
    context->BeginUpdate();
    for (TQKRect<double> const& area : asked)
        manager->InvalidateRect(&area, false);
    // The limit has to hold while the bracket is still open, so that the waiting list does not
    // grow with the 5000 requests.
    EXPECT_LE(manager->GetPendingInvalidations().size(), 256u);
    context->EndUpdate();
    ASSERT_FALSE(manager->repaints.empty());
    EXPECT_LE(manager->repaints.size(), 256u);
    for (TQKRect<double> const& area : asked) {
        bool const covered = std::any_of(manager->repaints.begin(), manager->repaints.end(), [&](auto const& r) {
            return r.left <= area.left && r.top <= area.top && area.right <= r.right && area.bottom <= r.bottom;
        });
        EXPECT_TRUE(covered) << area.left << "," << area.top;
    }
}

// A whole repaint for a scope: the areas asked inside wait for nothing, and
// the scope's end asks once for the whole view, as a bare request does. A
// manager locked already, or a scope that is not whole, is left as it was.
TEST(CQKDrawKernel, AWholeRepaintScopeAsksForTheWholeViewOnceInsteadOfEachArea)
{
    TestKernel kernel;
    RecordingDrawManager* manager = kernel.Manager();
    CQKDContext* context = kernel.GetContext();
    TQKRect<double> const area(1, 2, 3, 4), other(10, 10, 20, 30);

    // A null rectangle asks for the whole view. What it delivers is kept as the reference, so the
    // test does not depend on the size of the view.
    manager->repaints.clear();
    context->BeginUpdate();
    manager->InvalidateRect(nullptr, false);
    context->EndUpdate();
    std::vector<TQKRect<double>> const whole = manager->repaints;
    ASSERT_EQ(whole.size(), 1u);

    manager->repaints.clear();
    context->BeginUpdate();
    {
        // The scope locks the manager while it lives, and areas asked for under the lock are
        // dropped, not queued. It has to end before EndUpdate, so that its request for the whole
        // view is delivered with this bracket.
        CQKDWholeRepaint const repaint(manager, true);
        EXPECT_TRUE(manager->IsUpdateLocked());
        manager->InvalidateRect(&area, false);
        manager->InvalidateRect(&other, false);
        EXPECT_TRUE(manager->GetPendingInvalidations().empty());
    }
    EXPECT_FALSE(manager->IsUpdateLocked());
    context->EndUpdate();
    EXPECT_EQ(manager->repaints, whole);

    struct SCase {
        bool lockedBefore;
        bool wholeAsked;
        std::vector<TQKRect<double>> repaints;
    };
    // In the first case the manager is locked beforehand, so no repaint comes out and the lock
    // must outlast the scope. In the second the scope is not whole, so the area passes through as
    // if there were no scope.
    for (SCase const& c : {SCase{true, true, {}}, SCase{false, false, {area}}}) {
        manager->repaints.clear();
        if (c.lockedBefore)
            manager->LockUpdate();
        context->BeginUpdate();
        {
            CQKDWholeRepaint const repaint(manager, c.wholeAsked);
            manager->InvalidateRect(&area, false);
        }
        // The scope may undo just its own lock; releasing one taken earlier would let repaints
        // through too soon for whoever holds it.
        EXPECT_EQ(manager->IsUpdateLocked(), c.lockedBefore);
        context->EndUpdate();
        EXPECT_EQ(manager->repaints, c.repaints) << c.lockedBefore << c.wholeAsked;
        manager->UnlockUpdate();
    }
    // Without a manager the scope must do nothing, both when it is made and when it ends with the
    // test.
    CQKDWholeRepaint const none(nullptr, true);
}

TEST(CQKDrawKernel, ACancelInsideTheBracketCancelsAtTheCloseAndRepaints)
{
    TestKernel kernel;
    RecordingDrawManager* manager = kernel.Manager();
    CQKDContext* context = kernel.GetContext();
    manager->calls.clear();
    manager->repaints.clear();
    TQKRect<double> const area(1, 2, 3, 4);
    CQKDStyle* style = nullptr;
    context->BeginUpdate();
    context->BeginUpdate();
    style = kernel.Styles()->DublicateStyle(kernel.Default(), true);
    manager->InvalidateRect(&area, false);
    // At depth 2 this marks the bracket as cancelled and lowers the depth. The cancel hook waits
    // for the outer close, so \"begin\" is still the only call recorded.
    context->CancelUpdate();
    EXPECT_TRUE(manager->calls.size() == 1);
    // An ordinary close, yet it ends in \"cancel\" and not \"end\", because a cancel at an inner
    // level decides for the whole bracket.
    context->EndUpdate();
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"begin", "cancel"}));
    // What was painted over is shown again, and the list is empty.
    EXPECT_EQ(manager->repaints, (std::vector<TQKRect<double>>{area}));
    EXPECT_TRUE(manager->GetPendingInvalidations().empty());
    (void)style;
    // The style made inside the bracket is taken back by the cancel.
    EXPECT_TRUE(kernel.Styles()->GetStyles().empty());

    // The next bracket commits.
    context->BeginUpdate();
    // The mark of the cancelled bracket must not carry over, or this style would be lost as well.
    kernel.Styles()->DublicateStyle(kernel.Default(), true);
    context->EndUpdate();
    EXPECT_EQ(manager->calls.back(), "end");
    EXPECT_EQ(kernel.Styles()->GetStyles().size(), 1u);

    // A cancel at depth 1 cancels at once.
    manager->calls.clear();
    context->BeginUpdate();
    context->CancelUpdate();
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"begin", "cancel"}));
}

TEST(CQKDrawKernel, UndoAndRedoRestoreTheStylesAndTheirLinks)
{
    TestKernel kernel;
    CQKDStyle* upper = nullptr;
    CQKDStyle* lower = nullptr;
    kernel.Step([&] {
        upper = kernel.Styles()->DublicateStyle(kernel.Default(), true);
        lower = kernel.Styles()->DublicateStyle(upper, true);
    });
    // A step of its own, so that a single undo takes back the change of master and leaves both
    // styles in place.
    kernel.Step([&] { lower->SetMasterStyle(kernel.Default()); });
    EXPECT_TRUE(kernel.Default()->HasListener(lower));
    EXPECT_FALSE(upper->HasListener(lower));

    // Undo brings the old master back, and the style hears it, and only it.
    ASSERT_TRUE(kernel.GetUndoManager()->Undo());
    // The master reference and the listener registration are separate, and undo has to restore
    // both. If the default style kept its listener, the lower style would go on hearing a master
    // it no longer has.
    EXPECT_EQ(lower->GetMasterStyleIn(), upper);
    EXPECT_TRUE(upper->HasListener(lower));
    EXPECT_FALSE(kernel.Default()->HasListener(lower));
    ASSERT_TRUE(kernel.GetUndoManager()->Redo());
    EXPECT_EQ(lower->GetMasterStyleIn(), kernel.Default());
    EXPECT_TRUE(kernel.Default()->HasListener(lower));
    EXPECT_FALSE(upper->HasListener(lower));

    CountingListener listener;
    lower->AddListener(&listener);
    // After the redo the upper style is no longer the master of the lower, so its change must not
    // reach the listener.
    kernel.Step([&] { upper->GetAttribT<CQKDStyleAttribVariant>(kQKDAttrLineWidth, true, true)->SetValue(5.0); });
    EXPECT_EQ(listener.styleNotifications, 0);
    // The lower style passes its master's change on once. The last flag is false because the
    // default style already holds a line width.
    kernel.Step([&] { kernel.Default()->GetAttribT<CQKDStyleAttribVariant>(kQKDAttrLineWidth, true, false)->SetValue(6.0); });
    EXPECT_EQ(listener.styleNotifications, 1);

    // Undoing the creation deletes both styles; redoing brings them back linked.
    ASSERT_TRUE(kernel.GetUndoManager()->Undo());
    ASSERT_TRUE(kernel.GetUndoManager()->Undo());
    ASSERT_TRUE(kernel.GetUndoManager()->Undo());
    ASSERT_TRUE(kernel.GetUndoManager()->Undo());
    // Four undos match the four steps: the creation, the change of master and the two line widths.
    // The deleted style is only marked, so the pointer can still be asked.
    EXPECT_TRUE(lower->IsDelete());
    EXPECT_TRUE(kernel.Styles()->GetStyles().empty());
    ASSERT_TRUE(kernel.GetUndoManager()->Redo());
    EXPECT_FALSE(lower->IsDelete());
    // A single redo repeats the creation alone, so the master is the upper style again and not yet
    // the default one.
    EXPECT_EQ(lower->GetMasterStyleIn(), upper);
    EXPECT_TRUE(upper->HasListener(lower));
}
