/*
 * Builds a flat list of picture records, and copies, scales, stores and walks it. While recording,
 * m_recording holds the indices of the open object and geometry in m_records, so an insertion or
 * removal in the list has to keep them right. Drawing calls append at the end, opening brackets on
 * their own in auto-structure mode, while attribute calls insert behind the open object's SBEGIN.
 * Closing removes geometries and objects that draw nothing. Drawing and attribute calls do nothing
 * before StartRecording. A walk starts with getFirstShape, whose range then feeds getNextShape or
 * getFirstGeometry.
 */
#include "QKDVectorFormat.h"

#include <tuple>

#include "CQKArch.h"
#include "IQKDVFRasterImagesManager.h"

namespace vectorformat_detail {

// What the recorder knows of one attribute kind: whether the open object
// holds a record of it (and which), and the value the next object starts
// from. The value is a copy, so it outlives an object discarded as empty.
template <class Record>
struct VFAttributeSlot {
    bool recorded = false;
    // Points to a record owned by m_records. It survives growth of the list, which moves the
    // owning pointers and not the records, but not the removal of the object.
    Record* inObject = nullptr;
    // Empty until an attribute of this kind is first recorded; until then ChangeAttribute starts
    // from a default-built record.
    std::optional<Record> current;
};

// Names the kind last added and is not combined: OpenGeometry, AddText and AddRaster overwrite the
// value, and OpenObject sets it back to Nothing.
enum class VFContent : std::uint8_t { Nothing = 0, Geometry = 1, Text = 2, Raster = 4 };

}  // namespace vectorformat_detail

using vectorformat_detail::VFAttributeSlot;
using vectorformat_detail::VFContent;

struct CQKDVectorFormat::RecordingInfo {
    bool objectOpen = false;
    bool geometryOpen = false;
    bool geometryBegun = false;
    std::tuple<VFAttributeSlot<VF_PEN>, VFAttributeSlot<VF_BRUSH>, VFAttributeSlot<VF_SHADOW>,
               VFAttributeSlot<VF_TEXTCOLORS>, VFAttributeSlot<VF_FONT>>
        attributes;
    // Position of the open object's SBEGIN. Attributes go right behind it, and CloseObject cuts
    // the list back to it when the object is empty.
    std::optional<std::size_t> objectIndex;
    // Position of the open geometry's GBEGIN, whose fill and stroke flags are known only when the
    // geometry closes. It has to move along when an attribute is inserted in front of it.
    std::optional<std::size_t> geometryIndex;
    // The last point set by MoveTo or LineTo, already scaled and shifted, so PrepareSegment writes
    // it into a new GSTART as it is.
    TQKPoint<double> current{0.0, 0.0};
    VFContent content = VFContent::Nothing;

    // Finds the slot by its type, which compiles only while each record type occurs once in the
    // tuple.
    template <class Record>
    VFAttributeSlot<Record>& Slot()
    {
        return std::get<VFAttributeSlot<Record>>(attributes);
    }

    // Leaves current alone, so the next object can carry on from the last pen or font.
    void ForgetObjectAttributes()
    {
        std::apply(
            [](auto&... slot) {
                ((slot.recorded = false, slot.inObject = nullptr), ...);
            },
            attributes);
    }
};

CQKDVectorFormat::CQKDVectorFormat(double scale, bool autoStructure) : m_autoStructure(autoStructure), m_scale(scale)
{
}

// Defined here because the header only declares RecordingInfo, and unique_ptr needs the complete
// type to delete it.
CQKDVectorFormat::~CQKDVectorFormat() = default;

GYBMContext* CQKDVectorFormat::getImageByID(int id) const
{
    return m_images == nullptr ? nullptr : m_images->GetImageByID(id);
}

void CQKDVectorFormat::Clear()
{
    m_records.clear();
    // The old indices and record pointers would refer to records just removed, so a running
    // recording goes on with a fresh state. Attribute values carried between objects are lost too;
    // scale, zero point, size and bounds stay.
    if (m_recording != nullptr)
        m_recording = std::make_unique<RecordingInfo>();
}

// ---------------------------------------------------------------- recorder

void CQKDVectorFormat::StartRecording()
{
    // Records already in the list stay and new ones are appended behind them; only the recorder's
    // state starts afresh.
    m_recording = std::make_unique<RecordingInfo>();
}

void CQKDVectorFormat::EndRecording()
{
    if (m_recording == nullptr)
        return;
    // Open brackets are closed only in auto-structure mode. Otherwise the caller must have ended
    // geometry and object before, as the state that knows of them is dropped below.
    if (m_autoStructure) {
        if (m_recording->geometryOpen)
            CloseGeometry(false, true, false);
        if (m_recording->objectOpen)
            CloseObject();
    }
    m_recording.reset();
}

void CQKDVectorFormat::StartObject()
{
    if (m_recording == nullptr)
        return;
    // In auto-structure mode a new object ends the one before it. The geometry is closed first, as
    // an outline without fill, so that its GEND comes before the SEND.
    if (m_autoStructure) {
        if (m_recording->geometryOpen)
            CloseGeometry(false, true, false);
        if (m_recording->objectOpen)
            CloseObject();
    }
    OpenObject();
}

void CQKDVectorFormat::EndObject()
{
    if (m_recording == nullptr)
        return;
    if (m_autoStructure && m_recording->geometryOpen)
        CloseGeometry(false, true, false);
    if (m_recording->objectOpen)
        CloseObject();
}

void CQKDVectorFormat::OpenObject()
{
    m_records.push_back(std::make_unique<VF_SBEGIN>());
    m_recording->objectOpen = true;
    m_recording->objectIndex = m_records.size() - 1;
    m_recording->content = VFContent::Nothing;
}

void CQKDVectorFormat::CloseObject()
{
    RecordingInfo& info = *m_recording;
    // The content mark may still say Geometry after CloseGeometry has removed a geometry that drew
    // nothing, so the list itself is searched for a GBEGIN.
    bool const hasGeometry =
        info.objectIndex && FindType(*info.objectIndex + 1, m_records.size(), VF_TYPE::GBegin) < m_records.size();
    bool const empty =
        info.content == VFContent::Nothing || (info.content == VFContent::Geometry && !hasGeometry);
    if (empty && info.objectIndex) {
        // The attribute records go together with their SBEGIN. With SBEGIN at 4, a pen at 5 and
        // nothing drawn, the list shrinks from 6 records to 4.
        m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(*info.objectIndex), m_records.end());
        info.geometryOpen = false;
        info.geometryIndex.reset();
    } else {
        m_records.push_back(std::make_unique<VF_SEND>());
    }
    info.objectOpen = false;
    info.geometryBegun = false;
    // After the erase above, inObject would otherwise point to deleted records.
    info.ForgetObjectAttributes();
    info.objectIndex.reset();
}

void CQKDVectorFormat::OpenGeometry()
{
    m_records.push_back(std::make_unique<VF_GBEGIN>());
    m_recording->geometryOpen = true;
    m_recording->geometryBegun = true;
    m_recording->geometryIndex = m_records.size() - 1;
    m_recording->content = VFContent::Geometry;
}

void CQKDVectorFormat::CloseGeometry(bool fill, bool stroke, bool endObject)
{
    RecordingInfo& info = *m_recording;
    // A call with no geometry open leaves a VF_ASSERT record in the list and does not touch the
    // object.
    if (!info.geometryOpen || !info.geometryIndex) {
        m_records.push_back(std::make_unique<VF_ASSERT>("EndGeometry"));
        return;
    }
    std::size_t const begin = *info.geometryIndex;
    // With GBEGIN at 1 and GSTART at 2 the list has 3 records, and 3 - 1 = 2 removes both; one
    // segment more gives 3 and the geometry stays. The early return also passes over endObject, so
    // the object remains open.
    if (m_records.size() - begin <= 2) {
        // A start point alone draws nothing.
        m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(begin), m_records.end());
        info.geometryOpen = false;
        info.geometryIndex.reset();
        return;
    }
    // The cast relies on geometryIndex still naming the GBEGIN, which InsertToStartOfShape takes
    // care of.
    auto& gbegin = static_cast<VF_GBEGIN&>(*m_records[begin]);
    gbegin.m_fill = fill;
    gbegin.m_stroke = stroke;
    m_records.push_back(std::make_unique<VF_GEND>());
    info.geometryOpen = false;
    info.geometryIndex.reset();
    if (endObject && info.objectOpen)
        CloseObject();
}

void CQKDVectorFormat::EndGeometry(bool fill, bool stroke, bool endObject)
{
    if (m_recording != nullptr)
        CloseGeometry(fill, stroke, endObject);
}

void CQKDVectorFormat::MoveTo(TQKPoint<double> const& point)
{
    if (m_recording == nullptr)
        return;
    // In auto-structure mode a new start point closes the previous geometry but not the object, so
    // several MoveTo calls build several geometries in one object.
    if (m_autoStructure) {
        if (m_recording->geometryOpen)
            CloseGeometry(false, true, false);
        if (!m_recording->objectOpen)
            OpenObject();
    }
    OpenGeometry();
    // With scale 2 and zero point (10, 0), the point (3, 4) is stored as (16, 8).
    auto start = std::make_unique<VF_GSTART>(point * m_scale + m_zero);
    m_recording->current = start->m_point;
    m_records.push_back(std::move(start));
}

void CQKDVectorFormat::BeginGeometry(double x, double y)
{
    if (m_recording == nullptr)
        return;
    if (m_autoStructure && !m_recording->objectOpen)
        OpenObject();
    OpenGeometry();
    m_records.push_back(std::make_unique<VF_GSTART>(TQKPoint<double>(x, y)));
}

void CQKDVectorFormat::PrepareSegment()
{
    // The callers have tested m_recording, which is used here unchecked. Without the flag nothing
    // is opened, and the segment simply follows the last record.
    if (!m_autoStructure)
        return;
    if (!m_recording->objectOpen)
        OpenObject();
    // Lets drawing go on after a geometry was closed: after LineTo(a) and EndGeometry, LineTo(b)
    // begins a new geometry at a.
    if (!m_recording->geometryOpen) {
        OpenGeometry();
        m_records.push_back(std::make_unique<VF_GSTART>(m_recording->current));
    }
}

void CQKDVectorFormat::LineTo(TQKPoint<double> const& point)
{
    if (m_recording == nullptr)
        return;
    PrepareSegment();
    auto line = std::make_unique<VF_LINE>(point * m_scale + m_zero);
    m_recording->current = line->m_point;
    m_records.push_back(std::move(line));
}

template <class Record>
void CQKDVectorFormat::AppendScaledSegment(Record const& record)
{
    if (m_recording == nullptr)
        return;
    PrepareSegment();
    auto copy = std::make_unique<Record>(record);
    // Only the copy is scaled; the caller's record keeps its coordinates.
    copy->Scale(m_scale, m_scale);
    m_records.push_back(std::move(copy));
}

void CQKDVectorFormat::AddArc(VF_ARC const& arc)
{
    AppendScaledSegment(arc);
}

void CQKDVectorFormat::AddSpline(VF_SPLINE const& spline)
{
    if (m_recording == nullptr)
        return;
    PrepareSegment();
    auto copy = std::make_unique<VF_SPLINE>(spline);
    for (auto& point : copy->m_points)
        point = (point + m_zero) * m_scale;
    m_records.push_back(std::move(copy));
}

void CQKDVectorFormat::AddRect(VF_RECT const& rect)
{
    AppendScaledSegment(rect);
}

void CQKDVectorFormat::AddEllipse(VF_ELLIPSE const& ellipse)
{
    AppendScaledSegment(ellipse);
}

void CQKDVectorFormat::AddPolyline(VF_POLYLINE const& polyline)
{
    AppendScaledSegment(polyline);
}

void CQKDVectorFormat::AddText(VF_TEXT const& text)
{
    if (m_recording == nullptr)
        return;
    // A text outside an object would leave unbalanced brackets.
    if (m_autoStructure && !m_recording->objectOpen)
        OpenObject();
    auto copy = std::make_unique<VF_TEXT>(text);
    copy->Scale(m_scale, m_scale);
    m_records.push_back(std::move(copy));
    m_recording->content = VFContent::Text;
}

void CQKDVectorFormat::AddRaster(VF_RASTER const& raster)
{
    if (m_recording == nullptr)
        return;
    // Opens an object even without the auto-structure flag, unlike AddText.
    if (!m_recording->objectOpen)
        OpenObject();
    auto copy = std::make_unique<VF_RASTER>(raster);
    // Works on the copy, so the caller's raster still holds its bitmap even when the store takes
    // it over here.
    TakeBitmap(*copy);
    copy->Scale(m_scale, m_scale);
    // The zero point moves the rectangles; the bitmap's own size is a size
    // and stays.
    copy->m_target.OffsetRect(m_zero.x, m_zero.y);
    copy->m_clip.OffsetRect(m_zero.x, m_zero.y);
    m_records.push_back(std::move(copy));
    m_recording->content = VFContent::Raster;
}

void CQKDVectorFormat::TakeBitmap(VF_RASTER& raster) const
{
    if (m_images == nullptr || raster.GetBMContext() == nullptr)
        return;
    int const id = m_images->AddImage(raster.GetSharedBMContext());
    // On a negative ID the record keeps its bitmap, so the raster can still be drawn without the
    // store.
    if (id < 0)
        return;
    raster.m_imageID = id;
    raster.SetBMContext(nullptr);
}

// -------------------------------------------------------------- attributes

template <class Record>
Record* CQKDVectorFormat::RecordAttribute(Record const& record)
{
    // An attribute needs an open object even in auto-structure mode, so it has to come after
    // StartObject or after a drawing call that opened one.
    if (m_recording == nullptr || !m_recording->objectOpen)
        return nullptr;
    auto& slot = m_recording->Slot<Record>();
    // The first record of a kind wins: a second AddPen in the same object changes nothing, while
    // SetPenWidth and the other setters still take effect.
    if (slot.recorded)
        return nullptr;
    auto copy = std::make_unique<Record>(record);
    // Taken before the move below, which leaves copy empty.
    Record* const held = copy.get();
    InsertToStartOfShape(std::move(copy));
    slot.recorded = true;
    slot.inObject = held;
    slot.current = record;
    return held;
}

template <class Record, class Change>
void CQKDVectorFormat::ChangeAttribute(Change&& change)
{
    if (m_recording == nullptr || !m_recording->objectOpen)
        return;
    auto& slot = m_recording->Slot<Record>();
    // An object without a record of this kind gets one from the value last in use. If one object
    // called SetPenWidth(3), a SetPenColor in the next gives a pen of width 3 in the new colour.
    if (!slot.recorded)
        RecordAttribute(slot.current.value_or(Record()));
    if (slot.inObject == nullptr)
        return;
    // Edits the record already in the list, so the change holds for the whole object, including
    // geometries recorded before the call.
    change(*slot.inObject);
    slot.current = *slot.inObject;
}

void CQKDVectorFormat::AddPen(VF_PEN const& pen) { RecordAttribute(pen); }
void CQKDVectorFormat::AddBrush(VF_BRUSH const& brush) { RecordAttribute(brush); }
void CQKDVectorFormat::AddShadow(VF_SHADOW const& shadow) { RecordAttribute(shadow); }
void CQKDVectorFormat::AddFont(VF_FONT const& font) { RecordAttribute(font); }
void CQKDVectorFormat::AddTextColors(VF_TEXTCOLORS const& colours) { RecordAttribute(colours); }

void CQKDVectorFormat::SetPenColor(GY_COLOR const& colour)
{
    ChangeAttribute<VF_PEN>([&](VF_PEN& pen) { pen.m_color = colour; });
}

void CQKDVectorFormat::SetPenPattern(int pattern)
{
    ChangeAttribute<VF_PEN>([&](VF_PEN& pen) { pen.m_pattern = pattern; });
}

void CQKDVectorFormat::SetPenWidth(double width)
{
    ChangeAttribute<VF_PEN>([&](VF_PEN& pen) { pen.m_width = width; });
}

void CQKDVectorFormat::SetBrushFgndColor(GY_COLOR const& colour)
{
    ChangeAttribute<VF_BRUSH>([&](VF_BRUSH& brush) { brush.m_foreground = colour; });
}

void CQKDVectorFormat::SetBrushBgndColor(GY_COLOR const& colour)
{
    ChangeAttribute<VF_BRUSH>([&](VF_BRUSH& brush) { brush.m_background = colour; });
}

void CQKDVectorFormat::SetBrushPattern(int pattern)
{
    ChangeAttribute<VF_BRUSH>([&](VF_BRUSH& brush) { brush.m_pattern = pattern; });
}

void CQKDVectorFormat::SetShadowPattern(int pattern)
{
    // Only the brush inside the shadow record changes; its angle and distance carry over from the
    // current shadow.
    ChangeAttribute<VF_SHADOW>([&](VF_SHADOW& shadow) { shadow.m_brush.m_pattern = pattern; });
}

void CQKDVectorFormat::SetShadowFgndColor(GY_COLOR const& colour)
{
    ChangeAttribute<VF_SHADOW>([&](VF_SHADOW& shadow) { shadow.m_brush.m_foreground = colour; });
}

void CQKDVectorFormat::SetShadowBgndColor(GY_COLOR const& colour)
{
    ChangeAttribute<VF_SHADOW>([&](VF_SHADOW& shadow) { shadow.m_brush.m_background = colour; });
}

void CQKDVectorFormat::SetTextFgndColor(GY_COLOR const& colour)
{
    ChangeAttribute<VF_TEXTCOLORS>([&](VF_TEXTCOLORS& colours) { colours.m_text = colour; });
}

void CQKDVectorFormat::SetTextBgndColor(GY_COLOR const& colour)
{
    ChangeAttribute<VF_TEXTCOLORS>([&](VF_TEXTCOLORS& colours) { colours.m_background = colour; });
}

void CQKDVectorFormat::AddRecord(std::unique_ptr<VF_RECORD> record)
{
    // Goes past the recorder's bookkeeping: content added this way is not noted, so CloseObject
    // drops an object that got nothing else.
    if (record != nullptr)
        m_records.push_back(std::move(record));
}

void CQKDVectorFormat::InsertToStartOfShape(std::unique_ptr<VF_RECORD> record)
{
    if (record == nullptr)
        return;
    if (m_recording == nullptr || !m_recording->objectIndex) {
        m_records.push_back(std::move(record));
        return;
    }
    // Each attribute goes to this same place, so they end up in reverse order of the calls: AddPen
    // and then AddBrush give SBEGIN, BRUSH, PEN.
    std::size_t const at = *m_recording->objectIndex + 1;
    m_records.insert(m_records.begin() + static_cast<std::ptrdiff_t>(at), std::move(record));
    // The insertion pushed the open geometry one place on. With SBEGIN at 0 and GBEGIN at 1, a
    // late pen takes index 1 and geometryIndex becomes 2; otherwise CloseGeometry would cast the
    // pen to a VF_GBEGIN.
    if (m_recording->geometryIndex && *m_recording->geometryIndex >= at)
        ++*m_recording->geometryIndex;
}

// ----------------------------------------------------------- whole picture

void CQKDVectorFormat::Scale(double sx, double sy)
{
    if (sx == 1.0 && sy == 1.0)
        return;
    for (auto& record : m_records) {
        // Only the kinds listed are scaled. Pens and shadows fall to the default, so line widths
        // and shadow distances keep their values while the shapes grow or shrink.
        switch (record->get_type()) {
        case VF_TYPE::Line:
        case VF_TYPE::Arc:
        case VF_TYPE::GStart:
        case VF_TYPE::Text:
        case VF_TYPE::Raster:
        case VF_TYPE::Spline:
        case VF_TYPE::Ellipse:
        case VF_TYPE::Rect:
        case VF_TYPE::Polyline:
        case VF_TYPE::Font:
            record->Scale(sx, sy);
            break;
        default:
            break;
        }
    }
}

void CQKDVectorFormat::CopyData(CQKDVectorFormat const* source)
{
    if (source == nullptr)
        return;
    m_bounds = source->m_bounds;
    m_scale = source->m_scale;
    m_size = source->m_size;
    m_zero = source->m_zero;
    // Counted first: a picture copied into itself doubles once.
    std::size_t const count = source->m_records.size();
    m_records.reserve(m_records.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the record and not to its place in the list, so it stays valid when a picture
        // is copied into itself and the list grows.
        VF_RECORD const& from = *source->m_records[i];
        std::unique_ptr<VF_RECORD> copy = CreateRecordByType(static_cast<int>(from.get_type()));
        // A kind the factory cannot create is left out of the copy, and the rest is still copied.
        if (copy == nullptr)
            continue;
        copy->assign(from);
        if (copy->get_type() == VF_TYPE::Raster)
            TakeBitmap(static_cast<VF_RASTER&>(*copy));
        m_records.push_back(std::move(copy));
    }
}

void CQKDVectorFormat::assign(CQKDVectorFormat const& source)
{
    // Clearing first would destroy the source when a picture is assigned to itself.
    if (&source == this)
        return;
    m_records.clear();
    CopyData(&source);
}

bool CQKDVectorFormat::Serialize(CQKArch& archive)
{
    // The order written here is the stored layout; the reading half has to follow it field by
    // field.
    if (archive.IsStoring()) {
        m_zero.Serialize(archive);
        m_size.Serialize(archive);
        m_bounds.Serialize(archive);
        archive << m_scale << static_cast<QKLong>(m_records.size());
        for (auto const& record : m_records) {
            // The type goes ahead of the record as 16 bits, because the reader must create the
            // right object before it can read the fields.
            archive << static_cast<std::int16_t>(record->get_type());
            record->Serialize(archive);
            if (record->get_type() != VF_TYPE::Raster || m_images == nullptr)
                continue;
            auto const& raster = static_cast<VF_RASTER const&>(*record);
            if (raster.HasImageID())
                m_images->AddSavingImage(raster.m_imageID);
        }
        return !archive.HasError();
    }

    // The fixed head is nine doubles, two each for zero point and size, four for the bounds and
    // one for the scale, plus a 4-byte count: 76 bytes.
    if (!archive.CheckCountBeforeRead(1, 8 * 9 + 4))
        return false;
    TQKPoint<double> zero;
    TQKSize<double> size;
    TQKRect<double> bounds;
    double scale = 1.0;
    QKLong count = 0;
    zero.Serialize(archive);
    size.Serialize(archive);
    bounds.Serialize(archive);
    archive >> scale >> count;
    // Each record takes at least the 2 bytes of its type, so 100 bytes left allow no more than 50
    // records. Testing before the reserve keeps a damaged count from asking for a huge list, and
    // the sign is tested before the cast would turn a negative count into a large one.
    if (count < 0 || !archive.CheckCountBeforeRead(static_cast<QKULong>(count), sizeof(std::int16_t))) {
        archive.SetError(EQKArchError::CountTooLarge);
        return false;
    }
    std::vector<std::unique_ptr<VF_RECORD>> records;
    records.reserve(static_cast<std::size_t>(count));
    for (QKLong i = 0; i < count; ++i) {
        std::int16_t type = -1;
        archive >> type;
        std::unique_ptr<VF_RECORD> record = CreateRecordByType(type);
        if (record == nullptr) {
            // The bytes after a record nobody knows cannot be placed.
            archive.SetError(EQKArchError::UnknownClass);
            return false;
        }
        if (!archive.CheckCountBeforeRead(1, record->MinArchiveBytes()))
            return false;
        record->Serialize(archive);
        if (archive.HasError())
            return false;
        records.push_back(std::move(record));
    }
    m_zero = zero;
    m_size = size;
    m_bounds = bounds;
    m_scale = scale;
    m_records = std::move(records);
    return true;
}

// ----------------------------------------------------------------- walking

std::size_t CQKDVectorFormat::FindType(std::size_t from, std::size_t end, VF_TYPE type) const
{
    // The result for "not found" is this clamped end: asked up to 50 in a list of 20, the search
    // returns 20. Callers compare with the list size or an end they clamped themselves.
    end = std::min(end, m_records.size());
    for (std::size_t i = from; i < end; ++i) {
        if (m_records[i]->get_type() == type)
            return i;
    }
    return end;
}

bool CQKDVectorFormat::getFirstShape(ShapeRange& shape) const
{
    if (m_records.empty())
        return false;
    shape.first = 0;
    shape.last = FindType(0, m_records.size(), VF_TYPE::SEnd);
    return shape.last < m_records.size();
}

bool CQKDVectorFormat::getNextShape(ShapeRange& shape) const
{
    std::size_t const next = shape.last + 1;
    // The next SBEGIN must stand directly behind the last SEND; any other record there ends the
    // walk.
    if (next >= m_records.size() || m_records[next]->get_type() != VF_TYPE::SBegin)
        return false;
    shape.first = next;
    shape.last = FindType(next, m_records.size(), VF_TYPE::SEnd);
    return shape.last < m_records.size();
}

bool CQKDVectorFormat::getFirstGeometry(ShapeRange& geometry) const
{
    // The argument comes in as the object's range and leaves as the geometry's, so a caller that
    // still needs the object passes a copy. On failure it is unchanged.
    std::size_t const end = std::min(geometry.last, m_records.size());
    std::size_t const begin = FindType(geometry.first, end, VF_TYPE::GBegin);
    if (begin >= end)
        return false;
    std::size_t const close = FindType(begin + 1, end, VF_TYPE::GEnd);
    if (close >= end)
        return false;
    geometry.first = begin;
    geometry.last = close;
    return true;
}

bool CQKDVectorFormat::getNextGeometry(ShapeRange& geometry) const
{
    std::size_t const next = geometry.last + 1;
    if (next >= m_records.size() || m_records[next]->get_type() != VF_TYPE::GBegin)
        return false;
    for (std::size_t i = next + 1; i < m_records.size(); ++i) {
        VF_TYPE const type = m_records[i]->get_type();
        // The object's own end is no longer known here, since the range now holds a geometry, so
        // SEND marks the limit.
        if (type == VF_TYPE::SEnd)
            return false;
        if (type == VF_TYPE::GEnd) {
            geometry.first = next;
            geometry.last = i;
            return true;
        }
    }
    return false;
}

bool CQKDVectorFormat::has_next_geom_obj(std::size_t index) const
{
    // Searches to the end of the picture, so a geometry in a later object counts as well.
    return FindType(index + 1, m_records.size(), VF_TYPE::GBegin) < m_records.size();
}

bool CQKDVectorFormat::isGeomShape(ShapeRange const& shape) const
{
    std::size_t const end = std::min(shape.last, m_records.size());
    // The first content record decides: SBEGIN, PEN, TEXT gives false at the text, whatever
    // follows it. Attribute records are passed over.
    for (std::size_t i = shape.first + 1; i < end; ++i) {
        switch (m_records[i]->get_type()) {
        case VF_TYPE::GBegin:
            return true;
        case VF_TYPE::Raster:
        case VF_TYPE::Text:
        case VF_TYPE::Clip:
            return false;
        default:
            break;
        }
    }
    return false;
}

bool CQKDVectorFormat::isTextShape(ShapeRange const& shape) const
{
    return FindInShape<VF_TEXT>(shape) != nullptr;
}

bool CQKDVectorFormat::isRasterShape(ShapeRange const& shape) const
{
    return FindInShape<VF_RASTER>(shape) != nullptr;
}

std::optional<double> CQKDVectorFormat::getGeometryPenWidth(ShapeRange const& shape) const
{
    std::size_t const end = std::min(shape.last, m_records.size());
    for (std::size_t i = shape.first + 1; i < end; ++i) {
        VF_TYPE const type = m_records[i]->get_type();
        if (type == VF_TYPE::GBegin)
            break;
        if (type == VF_TYPE::Pen)
            return static_cast<VF_PEN const&>(*m_records[i]).m_width;
    }
    return std::nullopt;
}
