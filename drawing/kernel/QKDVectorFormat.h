#pragma once
// A recorded vector picture: a flat list of typed records that describes a
// picture as a sequence of objects. Each object is bracketed by SBEGIN and
// SEND and holds first its attribute records (pen, brush, shadow, font,
// text colours, at most one of each), then one or more geometries (GBEGIN,
// GSTART, segments, GEND), one text or one raster.
//
// Pictures are built through the recorder (StartRecording ... EndRecording;
// with the auto-structure flag, drawing calls open objects and geometries
// by themselves), read from an archive, copied and scaled, and walked
// object by object. Pasted and dropped pictures and the pictures of
// imported documents are recorded this way; the vector drawing draws them.
//
// Bitmaps of raster records go into the raster-image store when the picture
// has one (the records keep image IDs), and stay with the records when it
// has none.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "GY_COLOR.h"
#include "QKDVFRaster.h"
#include "QKDVFRecords.h"
#include "TQKRect.h"
#include "TQKSize.h"

class CQKArch;
class IQKDVFRasterImagesManager;

class CQKDVectorFormat {
public:
    // The records of one object, from its SBEGIN (first) to its SEND
    // (last), or of one geometry, from its GBEGIN to its GEND: indices into
    // the record list.
    struct ShapeRange {
        std::size_t first = 0;
        std::size_t last = 0;
    };

    CQKDVectorFormat(double scale, bool autoStructure);
    virtual ~CQKDVectorFormat();
    CQKDVectorFormat(CQKDVectorFormat const&) = delete;
    CQKDVectorFormat& operator=(CQKDVectorFormat const&) = delete;

    void setScale(double scale) { m_scale = scale; }
    double getScale() const { return m_scale; }
    void setZero(TQKPoint<double> const& zero) { m_zero = zero; }
    TQKPoint<double> const& getZero() const { return m_zero; }
    void setSize(double width, double height) { m_size = TQKSize<double>(width, height); }
    TQKSize<double> const& getSize() const { return m_size; }
    void setBounds(TQKRect<double> const& bounds) { m_bounds = bounds; }
    TQKRect<double> const& getBounds() const { return m_bounds; }
    bool isAutoStructure() const { return m_autoStructure; }

    // Not owned; null for none.
    void setRasterImagesManager(IQKDVFRasterImagesManager* manager) { m_images = manager; }
    IQKDVFRasterImagesManager* getRasterImagesManager() const { return m_images; }
    // The store's bitmap of the ID; null without a store.
    virtual GYBMContext* getImageByID(int id) const;

    std::size_t GetRecordCount() const { return m_records.size(); }
    VF_RECORD* GetRecord(std::size_t index) const { return m_records[index].get(); }
    VF_TYPE GetType(std::size_t index) const { return m_records[index]->get_type(); }
    void Clear();

    // Recorder. Each call copies its argument into a new record.
    void StartRecording();
    void EndRecording();
    bool IsRecording() const { return m_recording != nullptr; }
    void StartObject();
    void EndObject();
    void MoveTo(TQKPoint<double> const& point);
    void MoveTo(double x, double y) { MoveTo(TQKPoint<double>(x, y)); }
    void BeginGeometry(double x, double y);
    void LineTo(TQKPoint<double> const& point);
    void LineTo(double x, double y) { LineTo(TQKPoint<double>(x, y)); }
    void AddArc(VF_ARC const& arc);
    void AddSpline(VF_SPLINE const& spline);
    void AddRect(VF_RECT const& rect);
    void AddEllipse(VF_ELLIPSE const& ellipse);
    void AddPolyline(VF_POLYLINE const& polyline);
    void EndGeometry(bool fill, bool stroke, bool endObject);
    void EndGeometry(bool fill, bool stroke) { EndGeometry(fill, stroke, true); }
    void AddText(VF_TEXT const& text);
    void AddRaster(VF_RASTER const& raster);
    void AddPen(VF_PEN const& pen);
    void AddBrush(VF_BRUSH const& brush);
    void AddShadow(VF_SHADOW const& shadow);
    void AddFont(VF_FONT const& font);
    void AddTextColors(VF_TEXTCOLORS const& colours);
    void SetPenColor(GY_COLOR const& colour);
    void SetPenPattern(int pattern);
    void SetPenWidth(double width);
    void SetBrushFgndColor(GY_COLOR const& colour);
    void SetBrushBgndColor(GY_COLOR const& colour);
    void SetBrushPattern(int pattern);
    void SetShadowPattern(int pattern);
    void SetShadowFgndColor(GY_COLOR const& colour);
    void SetShadowBgndColor(GY_COLOR const& colour);
    void SetTextFgndColor(GY_COLOR const& colour);
    void SetTextBgndColor(GY_COLOR const& colour);
    // Low level: appends, taking the record.
    void AddRecord(std::unique_ptr<VF_RECORD> record);
    // Right after the open object's SBEGIN.
    void InsertToStartOfShape(std::unique_ptr<VF_RECORD> record);

    // Whole picture. Scale leaves size and bounds as they are.
    void Scale(double sx, double sy);
    // Appends copies of the source's records and takes its scale, zero
    // point, size and bounds; bitmaps go into this picture's store.
    void CopyData(CQKDVectorFormat const* source);
    // Replaces the records with copies of the source's.
    void assign(CQKDVectorFormat const& source);
    // Writes, or reads by the archive's mode. Reading replaces the picture
    // only when every record was read; an unknown record type, a count
    // beyond the bytes left or a damaged field fail it (false, the archive's
    // error set, the picture unchanged). Writing registers the image IDs it
    // writes with the store.
    bool Serialize(CQKArch& archive);

    // Walking objects and geometries. Walks stop at the end of the list
    // whatever the brackets say.
    bool getFirstShape(ShapeRange& shape) const;
    bool getNextShape(ShapeRange& shape) const;
    bool getFirstGeometry(ShapeRange& geometry) const;
    bool getNextGeometry(ShapeRange& geometry) const;
    bool has_next_geom_obj(std::size_t index) const;
    bool isGeomShape(ShapeRange const& shape) const;
    bool isTextShape(ShapeRange const& shape) const;
    bool isRasterShape(ShapeRange const& shape) const;
    // The width of a pen recorded before the object's first geometry.
    std::optional<double> getGeometryPenWidth(ShapeRange const& shape) const;
    // The first record of the kind within the object, or null.
    template <class Record>
    Record* FindInShape(ShapeRange const& shape) const
    {
        for (std::size_t i = shape.first; i < shape.last && i < m_records.size(); ++i) {
            if (m_records[i]->get_type() == Record::kType)
                return static_cast<Record*>(m_records[i].get());
        }
        return nullptr;
    }
    VF_RASTER* FindRaster(ShapeRange const& shape) const { return FindInShape<VF_RASTER>(shape); }
    VF_FONT* getTextShapeFont(ShapeRange const& shape) const { return FindInShape<VF_FONT>(shape); }

private:
    struct RecordingInfo;

    // The index of the next record of the type at or after from, before
    // end; end when there is none.
    std::size_t FindType(std::size_t from, std::size_t end, VF_TYPE type) const;
    void OpenObject();
    void CloseObject();
    void OpenGeometry();
    void CloseGeometry(bool fill, bool stroke, bool endObject);
    // With the auto-structure flag: an object, and a geometry from the
    // current point, opened when none is.
    void PrepareSegment();
    // A segment whose points scale without the zero point.
    template <class Record>
    void AppendScaledSegment(Record const& record);
    // Hands a held bitmap to the store, keeping the ID in its place.
    void TakeBitmap(VF_RASTER& raster) const;
    template <class Record>
    Record* RecordAttribute(Record const& record);
    template <class Record, class Change>
    void ChangeAttribute(Change&& change);

    std::vector<std::unique_ptr<VF_RECORD>> m_records;
    IQKDVFRasterImagesManager* m_images = nullptr;
    bool m_autoStructure;
    double m_scale;
    TQKPoint<double> m_zero{0.0, 0.0};
    TQKSize<double> m_size{0.0, 0.0};
    TQKRect<double> m_bounds;
    std::unique_ptr<RecordingInfo> m_recording;
};
