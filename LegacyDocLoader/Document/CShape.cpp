#include "CShape.h"

#include "CArch.h"
#include "LegacyFormatError.h"
#include "RecordReading.h"

using legacy_record::kByteCell;
using legacy_record::kDoubleCell;
using legacy_record::ReadCount;

void CShape::Serialize(CArch* archive, int version)
{
    CPaint::Serialize(archive, version);
    ReadSections(*archive, version);
    if (version > 22)
        m_textVisible.Serialize(archive);
    m_text.Serialize(archive, version);
    legacy_record::CheckComplete(*archive, "shape record");
}

void CShape::ReadSections(CArch& a, int version)
{
    int const sectionBytes = (version > 13 ? 2 * kByteCell : 1) + 4;
    int const sections = ReadCount(a, sectionBytes, "geometry sections");
    for (int g = 0; g < sections; ++g) {
        auto section = std::make_unique<GEOMETRY>();
        if (version > 13) {
            section->visible.Serialize(&a);
            section->filled.Serialize(&a);
        } else {
            std::uint8_t filled = 0;
            a >> filled;
            legacy_record::SetUnlessDriven(section->filled, filled);
        }
        int const segmentBytes = 8 + 2 * kDoubleCell + (version <= 34 ? 8 : 0);
        int const segments = ReadCount(a, segmentBytes, "segments");
        for (int s = 0; s < segments; ++s) {
            std::int32_t kind = 0;
            std::int32_t classCode = 0;
            a >> kind >> classCode;
            legacy_record::CheckComplete(a, "segment");
            if (!CParSegment::IsKnownClass(classCode))
                throw LegacyFormatError("unknown segment class");
            auto segment = std::make_unique<CParSegment>(classCode, kind);
            segment->Serialize(&a, version);
            // IDs count the sections as the file has them, dropped ones too.
            segment->m_geometryId = g;
            segment->m_index = s;
            section->segments.push_back(std::move(segment));
        }
        // A lone start point draws nothing.
        if (section->segments.size() >= 2)
            m_geometry.push_back(std::move(section));
    }
}
