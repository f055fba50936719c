/*
 * Checks the start values of a few plain records, and who owns what when they are freed or copied:
 * a slide array deletes its slides but not their paints, and copies of a saved chunk share one
 * body.
 */
#include <gtest/gtest.h>

#include "CSlideMapData.h"
#include "NumericLocaleTest.h"
#include "SortBranchesStruct.h"
#include "tagOutlineDataStruct.h"
#include "tagSaveData.h"
#include "tagZoomScrollInPage.h"

namespace {

class OldModelRecords : public NumericLocaleTest {};

TEST_P(OldModelRecords, StartValues)
{
    tagZoomScrollInPage const zoom;
    EXPECT_EQ(zoom.zoom[3], 0.0);
    EXPECT_EQ(tagOutlineDataStruct().values[1], 9);
    EXPECT_EQ(SortBranchesStruct().values[0], 1);
}

TEST_P(OldModelRecords, SlidesAreFreedLastFirstAndTheirPaintsStay)
{
    // The address of a plain char poses as a paint; deleting it along with a slide would be
    // invalid, so the paints must be left alone.
    char anchor = 0;
    CTypedPtrArray<CSlideMapData*> slides;
    for (int at = 0; at < 3; ++at) {
        auto* slide = new CSlideMapData;
        slide->paints.Add(reinterpret_cast<CPaint*>(&anchor));
        slides.Add(slide);
    }
    // An empty entry has to be tolerated and stay empty.
    slides.Add(nullptr);
    FreeSlideMapDataArray(slides);
    ASSERT_EQ(slides.GetSize(), 4) << "the caller removes the entries";
    for (int at = 0; at < 4; ++at)
        EXPECT_EQ(slides[at], nullptr);
}

TEST_P(OldModelRecords, AKeptChunkSharesItsBodyWithItsCopies)
{
    tagSaveData chunk;
    chunk.tag = 7;
    ASSERT_NE(chunk.body.Allocate(5), nullptr);
    // The copy adds a reference instead of duplicating the bytes, hence the count of 2 below.
    tagSaveData const copy = chunk;
    EXPECT_EQ(copy.tag, 7);
    EXPECT_EQ(copy.body.GetData(), chunk.body.GetData());
    EXPECT_EQ(chunk.body.GetReferences(), 2);
}

INSTANTIATE_NUMERIC_LOCALES(OldModelRecords);

}  // namespace
