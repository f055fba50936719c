#pragma once
// A drawing's base fields that a layout's move leaves as they were: its
// look (visibility, alignment, styles), layer, zones and attachments. The
// record (CQKDDrawingProp) holds them through a block its copies share
// until one of them writes it (TQKDSharedFields), so each move's copy of a
// topic drawing, tail or image drawing takes one pointer for them. What a
// move writes (the origin and size) stays in the record's zone base.

#include <tuple>
#include <vector>

#include "QKDActiveZone.h"
#include "QKDDrawingStorage.h"
#include "QKDStyle.h"

class CQKDLayer;

using CQKDLayerRef = CQKObjectPtrT<CQKDLayer, ClassID const*>;
extern template class CQKObjectPtrT<CQKDLayer, ClassID const*>;

class CQKDDrawingFields {
public:
    bool m_visible = true;
    QKLong m_alignment = 0;
    CQKDStyleRef m_customStyle;
    // A shared style of the style manager; below 1 the default style.
    QKLong m_styleID = 0;
    CQKDLayerRef m_layer;
    // Ten or so for every drawing of a page: from the pool of small blocks.
    std::vector<CQKDActiveZoneRef, TQKSmallBlockAllocator<CQKDActiveZoneRef>> m_zones;
    std::vector<CQKDDrawingRef> m_attachings;
    std::vector<CQKDDrawingRef> m_attachedTo;

    auto Own() const
    {
        return std::tie(m_visible, m_alignment, m_customStyle, m_styleID, m_layer, m_zones, m_attachings,
                        m_attachedTo);
    }
};
