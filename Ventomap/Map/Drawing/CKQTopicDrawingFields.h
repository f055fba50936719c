#pragma once
// A topic drawing's own fields, held in its record (CKQTopicDrawingProp)
// through a block that record copies share until one of them writes it:
// a layout's moves copy the record and leave these as they were.

#include <array>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "QKDActiveZone.h"

class CKQRelationDrawing;
class CKQTopicImageDrawing;
class CKQTopicTail;

using CKQTopicTailRef = CQKObjectPtrT<CKQTopicTail, ClassID const*>;
using CKQTopicImageDrawingRef = CQKObjectPtrT<CKQTopicImageDrawing, ClassID const*>;
using CKQRelationDrawingRef = CQKObjectPtrT<CKQRelationDrawing, ClassID const*>;
extern template class CQKObjectPtrT<CKQTopicTail, ClassID const*>;
extern template class CQKObjectPtrT<CKQTopicImageDrawing, ClassID const*>;
extern template class CQKObjectPtrT<CKQRelationDrawing, ClassID const*>;

// The subtopics' extents by quadrant, in the record's storage order:
// quadrants 0, 2, 1, 3.
using KQSubBounds = std::array<double, 4>;

class CKQTopicDrawingFields {
public:
    CQKDActiveZoneRef m_pNoteZone;
    CQKDActiveZoneRef m_pTaskInfoZone;
    CQKDActiveZoneRef m_pHyperlinkZone;
    CQKDActiveZoneRef m_pShowHideZone;
    CQKDActiveZoneRef m_pTextZone;
    QKLong m_nIconWidth = 20;
    QKLong m_nIconHeight = 20;
    QKLong m_nImageID = -1;
    QKLong m_nBGImageID = -1;
    CKQTopicImageDrawingRef m_pImageDrawing;
    TQKSize<double> m_szANum{0.0, 0.0};
    TQKSize<double> m_szIcons{0.0, 0.0};
    TQKSize<double> m_szEmbImage{0.0, 0.0};
    TQKSize<double> m_szText{0.0, 0.0};
    double m_dPendingTextWidth = -1.0;
    TQKPoint<double> m_ptANum{0.0, 0.0};
    TQKPoint<double> m_ptIcons{0.0, 0.0};
    TQKPoint<double> m_ptImage{0.0, 0.0};
    TQKPoint<double> m_ptText{0.0, 0.0};
    TQKRect<double> m_rcInner{0.0, 0.0, 0.0, 0.0};
    std::wstring m_sAutoNumber;
    std::wstring m_sText;
    CKQTopicTailRef m_pTail;
    std::vector<QKLong> m_vIcons;
    std::map<QKLong, QKLong> m_mapIconZones;
    std::set<CKQTopicTailRef> m_setChildTails;
    std::vector<CKQRelationDrawingRef> m_vRelations;
    KQSubBounds m_dSubExtent{0.0, 0.0, 0.0, 0.0};
    KQSubBounds m_dSubOffset{0.0, 0.0, 0.0, 0.0};
    QKLong m_bCallout = 0;
    QKLong m_nCalloutPointer = 2;
    double m_dPreferredTextWidth = 227.0;
    // The callout's style (1 to 5), set by the callout commands. The stored
    // record has no place for it: it lives with the drawing's undoable data
    // while the document is open, and files keep their form.
    QKLong m_nCalloutStyle = 1;

    auto Own() const
    {
        return std::tie(m_pNoteZone, m_pTaskInfoZone, m_pHyperlinkZone, m_pShowHideZone, m_pTextZone, m_nIconWidth,
                        m_nIconHeight, m_nImageID, m_nBGImageID, m_pImageDrawing, m_szANum, m_szIcons, m_szEmbImage,
                        m_szText, m_dPendingTextWidth, m_ptANum, m_ptIcons, m_ptImage, m_ptText, m_rcInner,
                        m_sAutoNumber, m_sText, m_pTail, m_vIcons, m_mapIconZones, m_setChildTails, m_vRelations,
                        m_dSubExtent, m_dSubOffset, m_bCallout, m_nCalloutPointer, m_dPreferredTextWidth,
                        m_nCalloutStyle);
    }
};
