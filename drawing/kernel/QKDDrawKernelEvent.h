#pragma once
// What the draw kernel reports to the application: one queued record per
// gesture, identified by its code. A record names drawings and styles but
// owns none of them; the queue owns the record once it is added.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "CQKEventT.h"
#include "TQKPoint.h"
#include "TQKSize.h"

class CQKDStyle;
class IQKDDrawing;

enum CQKDDrawKernelEventEnum : int {
    kDKResizeDrawing = 0,
    kDKMoveDrawing = 1,
    kDKBeforeEndMoving = 2,
    kDKMovingDrawing = 3,
    kDKClickOnFreeSpace = 4,
    kDKChangeSelection = 5,
    kDKEndUserDrag = 6,
    kDKMouseRightUp = 7,
    kDKAddRelation = 8,
    // No part of the draw kernel sends it yet.
    kDKDeleteRelation = 9,
    kDKUpdateRelationSource = 10,
    kDKUpdateRelationDestination = 11,
    kDKUpdateRelationPos = 12,
    kDKTopicIconClick = 13,
    kDKTopicTaskInfoButtonClick = 14,
    kDKTopicTaskNoteButtonClick = 15,
    kDKTopicHyperlinkButtonClick = 16,
    kDKTopicShowHideButtonClick = 17,
    kDKTopicUpdateImage = 18,
    kDKResetState = 19,
};

using CQKDDrawKernelEvent = CQKEventT<CQKDDrawKernelEventEnum>;

// A record answering exactly one code.
template <CQKDDrawKernelEventEnum Code, class Base = CQKDDrawKernelEvent>
class TQKDDrawKernelEventT : public Base {
public:
    using Base::Base;
    static constexpr CQKDDrawKernelEventEnum kCode = Code;

    CQKDDrawKernelEventEnum GetClassID() const override { return Code; }
    bool IsKindOf(CQKDDrawKernelEventEnum code) const override { return code == Code; }
};

// Drawings with a point each: where they stand after, or before, a move.
class CDrawKernelDataEventArray {
public:
    using Entry = std::pair<IQKDDrawing*, TQKPoint<double>>;

    void push_back(Entry const& entry) { m_entries.push_back(entry); }
    Entry get_at(std::size_t index) const { return m_entries.at(index); }
    // Replaces the entry, or appends it when the index is past the end.
    void set_at(Entry const& entry, std::size_t index)
    {
        if (index < m_entries.size())
            m_entries[index] = entry;
        else
            m_entries.push_back(entry);
    }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

private:
    std::vector<Entry> m_entries;
};

class CQKDDrawKernelEventResizeDrawing : public TQKDDrawKernelEventT<kDKResizeDrawing> {
public:
    IQKDDrawing* m_drawing = nullptr;
    TQKSize<double> m_size{0.0, 0.0};
    // The drawing fitted itself to its content (no user's gesture).
    bool m_bFitsContent = false;
};

class CQKDDrawKernelEventMoveDrawing : public TQKDDrawKernelEventT<kDKMoveDrawing>, public CDrawKernelDataEventArray {
};

class CQKDDrawKernelEventBeforeEndMoving : public TQKDDrawKernelEventT<kDKBeforeEndMoving>,
                                           public CDrawKernelDataEventArray {
public:
    explicit CQKDDrawKernelEventBeforeEndMoving(bool* veto) : m_veto(veto) {}

    TQKPoint<double> m_offset{0.0, 0.0};
    std::uint32_t m_flags = 0;
    // The sender's flag; a listener sets it to veto the move.
    bool* m_veto = nullptr;
};

class CQKDDrawKernelEventMovingDrawing : public TQKDDrawKernelEventT<kDKMovingDrawing>,
                                         public CDrawKernelDataEventArray {
public:
    TQKPoint<double> m_point{0.0, 0.0};
};

class CQKDDrawKernelEventClickOnFreeSpace : public TQKDDrawKernelEventT<kDKClickOnFreeSpace> {
public:
    TQKPoint<double> m_point{0.0, 0.0};
    std::uint32_t m_flags = 0;
};

class CQKDDrawKernelEventChangeSelection : public TQKDDrawKernelEventT<kDKChangeSelection> {
};

class CQKDDrawKernelEventEndUserDrag : public TQKDDrawKernelEventT<kDKEndUserDrag> {
public:
    std::uint32_t m_word = 0;
    IQKDDrawing* m_drawing = nullptr;
    TQKPoint<double> m_point{0.0, 0.0};
};

class CQKDDrawKernelEventMouseRightUp : public TQKDDrawKernelEventT<kDKMouseRightUp> {
public:
    TQKPoint<double> m_point{0.0, 0.0};
    IQKDDrawing* m_drawing = nullptr;
};

class CQKDDrawKernelEventAddRelation : public TQKDDrawKernelEventT<kDKAddRelation> {
public:
    IQKDDrawing* m_source = nullptr;
    IQKDDrawing* m_destination = nullptr;
    std::uint32_t m_flag = 0;
    CQKDStyle* m_style = nullptr;
};

// The relation between two topic drawings is to go.
class CQKDDrawKernelEventDeleteRelation : public TQKDDrawKernelEventT<kDKDeleteRelation> {
public:
    IQKDDrawing* m_first = nullptr;
    IQKDDrawing* m_second = nullptr;
};

// The old end first.
class CQKDDrawKernelEventUpdateRelationSource : public TQKDDrawKernelEventT<kDKUpdateRelationSource> {
public:
    IQKDDrawing* m_oldSource = nullptr;
    IQKDDrawing* m_newSource = nullptr;
    IQKDDrawing* m_relation = nullptr;
};

// The new end first.
class CQKDDrawKernelEventUpdateRelationDestination : public TQKDDrawKernelEventT<kDKUpdateRelationDestination> {
public:
    IQKDDrawing* m_newDestination = nullptr;
    IQKDDrawing* m_oldDestination = nullptr;
    IQKDDrawing* m_relation = nullptr;
};

class CQKDDrawKernelEventUpdateRelationPos : public TQKDDrawKernelEventT<kDKUpdateRelationPos> {
public:
    TQKPoint<double> m_begin{0.0, 0.0};
    TQKPoint<double> m_end{0.0, 0.0};
    TQKPoint<double> m_beginControl{0.0, 0.0};
    TQKPoint<double> m_endControl{0.0, 0.0};
    IQKDDrawing* m_relation = nullptr;
};

// The topic events: each names its topic drawing and answers its own code.
class CQKDDrawKernelEventTopicBase : public CQKDDrawKernelEvent {
public:
    explicit CQKDDrawKernelEventTopicBase(IQKDDrawing* drawing) : m_drawing(drawing) {}

    IQKDDrawing* m_drawing;
};

class CQKDTopicIconClickEvent : public TQKDDrawKernelEventT<kDKTopicIconClick, CQKDDrawKernelEventTopicBase> {
public:
    CQKDTopicIconClickEvent(IQKDDrawing* drawing, int index) : TQKDDrawKernelEventT(drawing), m_index(index) {}

    std::int32_t m_index;
};

class CQKDTopicTaskInfoButtonClick
    : public TQKDDrawKernelEventT<kDKTopicTaskInfoButtonClick, CQKDDrawKernelEventTopicBase> {
public:
    using TQKDDrawKernelEventT::TQKDDrawKernelEventT;
};

class CQKDTopicTaskNoteButtonClick
    : public TQKDDrawKernelEventT<kDKTopicTaskNoteButtonClick, CQKDDrawKernelEventTopicBase> {
public:
    using TQKDDrawKernelEventT::TQKDDrawKernelEventT;
};

class CQKDTopicHyperlinkButtonClick
    : public TQKDDrawKernelEventT<kDKTopicHyperlinkButtonClick, CQKDDrawKernelEventTopicBase> {
public:
    using TQKDDrawKernelEventT::TQKDDrawKernelEventT;
};

class CQKDTopicShowHideButtonClick
    : public TQKDDrawKernelEventT<kDKTopicShowHideButtonClick, CQKDDrawKernelEventTopicBase> {
public:
    using TQKDDrawKernelEventT::TQKDDrawKernelEventT;
};

class CQKDDrawKernelEventTopicUdpateImage
    : public TQKDDrawKernelEventT<kDKTopicUpdateImage, CQKDDrawKernelEventTopicBase> {
public:
    using TQKDDrawKernelEventT::TQKDDrawKernelEventT;

    TQKSize<double> m_size{0.0, 0.0};
};

class CQKDDrawKernelEventResetState : public TQKDDrawKernelEventT<kDKResetState> {
};
