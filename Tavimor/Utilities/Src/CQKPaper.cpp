/*
 * Describes a sheet of paper by type, orientation and size, and converts between type and size
 * through one table of standard formats. Sizes are in tenths of a millimetre, upright: A4 is 2100
 * by 2970. Orientation is kept beside the size and does not swap its sides.
 */
#include "CQKPaper.h"

namespace {

struct PaperRecord {
    EQKPaper type;
    double width;
    double height;
};

// In the order GetTypeBySize compares them.
constexpr PaperRecord kPapers[] = {
    {eQKPaperA5, 1480, 2100},     {eQKPaperA4, 2100, 2970},    {eQKPaperA3, 2970, 4200},
    {eQKPaperA2, 4200, 5940},     {eQKPaperA1, 5940, 8410},    {eQKPaperA0, 8410, 11890},
    {eQKPaperLetter, 2159, 2794}, {eQKPaperFolio, 2159, 3302}, {eQKPaperLegal, 2159, 3556},
    {eQKPaperTabloid, 2794, 4318},
};

const PaperRecord* FindPaper(int type)
{
    for (const PaperRecord& record : kPapers) {
        if (record.type == type) return &record;
    }
    return nullptr;
}

}  // namespace

// These constants repeat the numbers in kPapers and do not read them, so a change to one needs the
// same change in the other.
const CQKPaper CQKPaper::s_A5(eQKPaperA5, 1480, 2100);
const CQKPaper CQKPaper::s_A4(eQKPaperA4, 2100, 2970);
const CQKPaper CQKPaper::s_A3(eQKPaperA3, 2970, 4200);
const CQKPaper CQKPaper::s_A2(eQKPaperA2, 4200, 5940);
const CQKPaper CQKPaper::s_A1(eQKPaperA1, 5940, 8410);
const CQKPaper CQKPaper::s_A0(eQKPaperA0, 8410, 11890);
const CQKPaper CQKPaper::s_Letter(eQKPaperLetter, 2159, 2794);
const CQKPaper CQKPaper::s_Folio(eQKPaperFolio, 2159, 3302);
const CQKPaper CQKPaper::s_Legal(eQKPaperLegal, 2159, 3556);
const CQKPaper CQKPaper::s_Tabloid(eQKPaperTabloid, 2794, 4318);

CQKPaper::CQKPaper(EQKPaper type, double width, double height) : m_Type(type), m_Size(width, height) {}

CQKPaper::CQKPaper() : CQKPaper(eQKPaperA4, eQKPaperPortrait) {}

// The size starts at 0 by 0 and stays so if SetType does not find the type.
CQKPaper::CQKPaper(EQKPaper type, EQKPaperOrientation orientation) : m_Orientation(orientation), m_Size(0.0, 0.0)
{
    SetType(type);
}

CQKPaper::CQKPaper(const TQKSize<double>& size, EQKPaperOrientation orientation)
    : m_Type(GetTypeBySize(size)), m_Orientation(orientation), m_Size(size)
{
}

void CQKPaper::SetType(int type)
{
    // An unknown type changes nothing: the earlier type and size both stay.
    if (const PaperRecord* record = FindPaper(type)) {
        m_Type = record->type;
        m_Size = TQKSize<double>(record->width, record->height);
    }
}

TQKSize<double> CQKPaper::GetSizeByType(int type)
{
    const PaperRecord* record = FindPaper(type);
    return record == nullptr ? TQKSize<double>(0.0, 0.0) : TQKSize<double>(record->width, record->height);
}

EQKPaper CQKPaper::GetTypeBySize(const TQKSize<double>& size)
{
    for (const PaperRecord& record : kPapers) {
        // The match is exact, with no tolerance and no turning of the sheet: 2970 by 2100 gives
        // eQKPaperNone, not A4.
        if (size.Width() == record.width && size.Height() == record.height) return record.type;
    }
    return eQKPaperNone;
}
