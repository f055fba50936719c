/*
 * Checks what a newly built map kernel holds and what survives when its contents are saved and
 * loaded again. The tests read attributes by number from the default style, compare class records
 * with the objects made from them, and hand the bytes of one kernel's Save to another kernel's
 * Load. Each further MapKernel is a kernel of its own, so what is found there comes from its own
 * setup or from the bytes it loaded.
 */
#include <gtest/gtest.h>

#include "CKQRelationActiveZone.h"
#include "CKQRelationDrawing.h"
#include "KQMapStyleAttribs.h"
#include "MapDrawingFixture.h"
#include "QKDStyleAttribRect.h"

using namespace maptest;

namespace {

class MapDrawKernelTest : public MapDrawingFixture {};

// An attribute that is absent or of another kind yields a default-constructed variant instead of a
// null dereference. The style itself must not be null.
CQKVariant KernelVariant(CQKDStyle* style, int id)
{
    auto* attrib = dynamic_cast<CQKDStyleAttribVariant*>(style->GetAttribIn(static_cast<EQKDStyleAttribID>(id), true, false));
    return attrib != nullptr ? attrib->GetValue() : CQKVariant();
}

}  // namespace

TEST_F(MapDrawKernelTest, TheDefaultStyleHoldsTheApplicationAttributesWithoutFill)
{
    CQKDStyle* style = map->Default();
    struct Expected {
        int id;
        int value;
    };
    for (Expected const& row : {Expected{285, 1}, Expected{286, 1}, Expected{287, 1}, Expected{288, 4},
                                Expected{289, 0}, Expected{290, 4}, Expected{292, 10}, Expected{293, 12},
                                Expected{294, 4}, Expected{296, 2}, Expected{297, 10}, Expected{7, 0}}) {
        CQKVariant const value = KernelVariant(style, row.id);
        // Checked apart from the value because the rows for 289 and 7 expect 0, and a number alone
        // need not tell a stored zero from a missing attribute.
        EXPECT_FALSE(value.IsEmpty()) << row.id;
        EXPECT_EQ(value.AsInteger(), row.value) << row.id;
    }
    auto* margins = dynamic_cast<CQKDStyleAttribRect*>(style->GetAttribIn(KQAttrib(kKQAttrTopicMargins), true, false));
    ASSERT_NE(margins, nullptr);
    TQKRect<double> const rect = margins->GetValue();
    EXPECT_EQ(rect.left, 20.0);
    EXPECT_EQ(rect.top, 20.0);
    EXPECT_EQ(rect.right, 20.0);
    EXPECT_EQ(rect.bottom, 20.0);
    auto* colour = dynamic_cast<CQKDStyleAttribColor*>(style->GetAttribIn(KQAttrib(kKQAttrReservedColour), true, false));
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->GetValue().GetKind(), GY_COLOR::kARGB);
    GY_ARGB const argb = colour->GetValue().GetARGB();
    EXPECT_EQ(argb.alpha, 255);
    // With no negative channels, a sum of 0 means each one is 0: opaque black.
    EXPECT_EQ(argb.red + argb.green + argb.blue, 0);
    // Thirteen of ours beside the library's twenty-two.
    std::vector<EQKDStyleAttribID> ids;
    style->GetAttribIDArray(ids);
    // The count is exact, so adding an attribute to the default style fails here until the number
    // is raised.
    EXPECT_EQ(ids.size(), 35u);
    EXPECT_EQ(map->kernel.GetKernelStyleManager(), map->kernel.GetStyleManager());
}

TEST_F(MapDrawKernelTest, EveryKernelHasTheMapDrawManagerAndTheDefaultsSurviveASave)
{
    MapKernel second;
    EXPECT_NE(second.Manager(), nullptr);
    EXPECT_TRUE(second.kernel.GetDrawManager()->IsKindOf(&class_CKQVozuDevDrawManager));
    EXPECT_TRUE(second.kernel.GetDrawManager()->IsKindOf(&class_CQKDDrawManager));

    MapKernel read;
    ASSERT_TRUE(read.Load(map->Save()));
    EXPECT_NE(read.Manager(), nullptr);
    EXPECT_EQ(KernelVariant(read.Default(), 294).AsInteger(), 4);
    EXPECT_EQ(KernelVariant(read.Default(), 7).AsInteger(), 0);
    // What a read saves reads and saves again to the same bytes.
    Bytes const once = read.Save();
    MapKernel again;
    ASSERT_TRUE(again.Load(once));
    // Compared with the second kernel's save, not the map's own: the first load may change the
    // bytes, later rounds may not.
    EXPECT_EQ(again.Save(), once);
}

TEST_F(MapDrawKernelTest, TheMapClassesAnswerByTheirRecordsAndTravelByName)
{
    struct Row {
        ClassID const* record;
        ClassID const* base;
    };
    Row const rows[] = {
        {&class_CKQTopicDrawing, &class_CQKDDrawing},
        {&class_CKQTopicImageDrawing, &class_CQKDDrawing},
        {&class_CKQTopicTail, &class_CQKDConnector},
        {&class_CKQRelationDrawing, &class_CQKDConnector},
        {&class_CKQRelationActiveZoneOne, &class_CQKDActiveZone},
        {&class_CKQRelationActiveZoneTwo, &class_CQKDActiveZone},
        {&class_CKQRelationActiveZoneBegin, &class_CQKDActiveZone},
        {&class_CKQRelationActiveZoneEnd, &class_CQKDActiveZone},
    };
    auto* objects = map->kernel.GetObjectManager();
    Step([&] {
        for (Row const& row : rows) {
            CQKObjectT<ClassID const*>* object = objects->CreateObjectByClassID(row.record);
            // A fatal assertion leaves only the lambda, so the checks after the step still run.
            ASSERT_NE(object, nullptr) << row.record->GetName();
            EXPECT_EQ(object->GetClassID(), row.record);
            EXPECT_TRUE(object->IsKindOf(row.record));
            EXPECT_TRUE(object->IsKindOf(row.base));
            auto* typed = dynamic_cast<RTTIObject*>(object);
            // A cast to void* gives the start of the complete object, which is the address the
            // object's own record must lead to.
            EXPECT_EQ(typed->AddressOf(row.record), dynamic_cast<void*>(typed));
            // Objects that are no drawings fail the cast, and a drawing that already has an owner
            // is not added a second time.
            if (auto* drawing = dynamic_cast<CQKDDrawing*>(object); drawing != nullptr && drawing->GetOwner() == nullptr)
                Manager()->drAdd(drawing);
        }
    });
    auto* begin = objects->CreateObjectByClassID(&class_CKQRelationActiveZoneBegin);
    // Both zones share a base record, yet neither sibling may pass for the other.
    EXPECT_FALSE(begin->IsKindOf(&class_CKQRelationActiveZoneEnd));

    MapKernel read;
    ASSERT_TRUE(read.Load(map->Save()));
    // Each drawing class is read back as itself; a topic brings its own
    // line and picture besides.
    EXPECT_EQ(read.Live<CKQTopicDrawing>().size(), 1u);
    // One from its own row plus one brought by the topic makes two; the tails add up the same way.
    EXPECT_EQ(read.Live<CKQTopicImageDrawing>().size(), 2u);
    EXPECT_EQ(read.Live<CKQTopicTail>().size(), 2u);
    EXPECT_EQ(read.Live<CKQRelationDrawing>().size(), 1u);
}

TEST_F(MapDrawKernelTest, BranchLinesOfATopicWithoutItsOwnLineStyleAreStraight)
{
    CKQTopicDrawing* parent = Topic(0, 0);
    CKQTopicDrawing* child = Child(parent, 300, 100);
    // The line to the parent is the child's tail, so the style is asked of the child.
    EXPECT_EQ(child->GetTopicTail()->GetConnectionStyle(), eConnectionStraight);
}
