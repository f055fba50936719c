/*
 * Keeps a constant table of the mind-map event classes and answers two requests on it: the whole
 * table as a span, or the row of one code. A row names the code of its base class, so a reader can
 * climb from a particular update to its group by looking up one code after another. Rows whose
 * class can be made point to an instance of one function template. The table has static storage,
 * so spans and row pointers handed out stay valid while the program runs.
 */
#include "KQEventCatalogue.h"

#include "KQEvents.h"

#include <algorithm>

namespace {

// Gives the event classes plain functions of one signature, so that a single pointer type fits the
// whole table. TEvent needs a default constructor and must convert to CQKKernelEventBase*.
template <class TEvent>
CQKKernelEventBase* NewEvent()
{
    // The caller takes over the new event. No object or old value is passed here, so payload
    // fields keep their initialisers, for instance an old position of (0, 0).
    return new TEvent;
}

// Code, base code and class must agree with the aliases in KQEvents.h; nothing here compares them.
// Climbing from 0x20105 gives 0x20103, then 0x20100, whose base code 0 ends the chain.
SKJEventCatalogueEntry const kCatalogue[] = {
    {0x20100, "CKQEventBranch", 0, nullptr},
    {0x20101, "CKQEventBranchAdd", 0x20100, &NewEvent<CKQEventBranchAdd>},
    {0x20102, "CKQEventBranchDel", 0x20100, &NewEvent<CKQEventBranchDel>},
    {0x20103, "CKQEventBranchUpdate", 0x20100, &NewEvent<CKQEventBranchUpdate>},
    {0x20104, "CKQEventBranchUpdateTaskFlags", 0x20103, &NewEvent<CKQEventBranchUpdateTaskFlags>},
    {0x20105, "CKQEventBranchUpdateSize", 0x20103, &NewEvent<CKQEventBranchUpdateSize>},
    {0x20106, "CKQEventBranchUpdateSymbols", 0x20103, &NewEvent<CKQEventBranchUpdateSymbols>},
    {0x20107, "CKQEventBranchUpdateEmbImage", 0x20103, &NewEvent<CKQEventBranchUpdateEmbImage>},
    {0x20108, "CKQEventBranchUpdateInnerSpacing", 0x20103, &NewEvent<CKQEventBranchUpdateInnerSpacing>},
    {0x20109, "CKQEventBranchUpdateExternSpacing", 0x20103, &NewEvent<CKQEventBranchUpdateExternSpacing>},
    {0x2010a, "CKQEventBranchUpdateStyle", 0x20103, &NewEvent<CKQEventBranchUpdateStyle>},
    {0x2010b, "CKQEventBranchUpdateGrowingAndArrange", 0x20103, &NewEvent<CKQEventBranchUpdateGrowingAndArrange>},
    {0x2010c, "CKQEventBranchUpdateIconsState", 0x20103, &NewEvent<CKQEventBranchUpdateIconsState>},
    {0x20200, "CKQEventBranchPos", 0, nullptr},
    {0x20201, "CKQEventBranchPosAdd", 0x20200, &NewEvent<CKQEventBranchPosAdd>},
    {0x20202, "CKQEventBranchPosDel", 0x20200, &NewEvent<CKQEventBranchPosDel>},
    {0x20203, "CKQEventBranchPosUpdate", 0x20200, &NewEvent<CKQEventBranchPosUpdate>},
    {0x20204, "CKQEventBranchPosUpdatePos", 0x20203, &NewEvent<CKQEventBranchPosUpdatePos>},
    {0x20205, "CKQEventBranchPosUpdateVisible", 0x20203, &NewEvent<CKQEventBranchPosUpdateVisible>},
    {0x20206, "CKQEventBranchPosUpdateVisibleSubBranches", 0x20203, &NewEvent<CKQEventBranchPosUpdateVisibleSubBranches>},
    {0x20207, "CKQEventBranchPosMirrorAttachedShapes", 0x20200, &NewEvent<CKQEventBranchPosMirrorAttachedShapes>},
    {0x20300, "CKQEventRelation", 0, nullptr},
    {0x20301, "CKQEventRelationAdd", 0x20300, &NewEvent<CKQEventRelationAdd>},
    {0x20302, "CKQEventRelationDel", 0x20300, &NewEvent<CKQEventRelationDel>},
    {0x20303, "CKQEventRelationUpdate", 0x20300, &NewEvent<CKQEventRelationUpdate>},
    {0x20304, "CKQEventRelationUpdateBranch", 0x20303, &NewEvent<CKQEventRelationUpdateBranch>},
    {0x20400, "CKQEventRelationPos", 0, nullptr},
    {0x20401, "CKQEventRelationPosAdd", 0x20400, &NewEvent<CKQEventRelationPosAdd>},
    {0x20402, "CKQEventRelationPosDel", 0x20400, &NewEvent<CKQEventRelationPosDel>},
    {0x20403, "CKQEventRelationPosUpdate", 0x20400, &NewEvent<CKQEventRelationPosUpdate>},
    {0x20404, "CKQEventRelationPosUpdatePos", 0x20403, &NewEvent<CKQEventRelationPosUpdatePos>},
    {0x20405, "CKQEventRelationPosUpdateVector", 0x20403, &NewEvent<CKQEventRelationPosUpdateVector>},
    {0x20500, "CKQEventAttachedObject", 0, nullptr},
    {0x20501, "CKQEventAttachedObjectAdd", 0x20500, &NewEvent<CKQEventAttachedObjectAdd>},
    {0x20502, "CKQEventAttachedObjectDel", 0x20500, &NewEvent<CKQEventAttachedObjectDel>},
    {0x20503, "CKQEventAttachedObjectUpdate", 0x20500, &NewEvent<CKQEventAttachedObjectUpdate>},
    {0x20504, "CKQEventAttachedObjectUpdateSize", 0x20503, &NewEvent<CKQEventAttachedObjectUpdateSize>},
    {0x20600, "CKQEventAttachedObjectPos", 0, nullptr},
    {0x20601, "CKQEventAttachedObjectPosAdd", 0x20600, &NewEvent<CKQEventAttachedObjectPosAdd>},
    {0x20602, "CKQEventAttachedObjectPosDel", 0x20600, &NewEvent<CKQEventAttachedObjectPosDel>},
    {0x20603, "CKQEventAttachedObjectPosUpdate", 0x20600, &NewEvent<CKQEventAttachedObjectPosUpdate>},
    {0x20604, "CKQEventAttachedObjectPosUpdatePos", 0x20603, &NewEvent<CKQEventAttachedObjectPosUpdatePos>},
};

}  // namespace

std::span<SKJEventCatalogueEntry const> KQEventCatalogue() { return kCatalogue; }

SKJEventCatalogueEntry const* KQFindEventCatalogueEntry(QKLong nCode)
{
    // The match is exact: a code never falls back to its group's row. Code 0 has no row, so a
    // climb through the base codes ends in null here.
    auto const found = std::find_if(std::begin(kCatalogue), std::end(kCatalogue),
                                    [nCode](SKJEventCatalogueEntry const& entry) { return entry.m_nCode == nCode; });
    // The end position is not a row and must not be read, so it is turned into null.
    return found != std::end(kCatalogue) ? found : nullptr;
}
