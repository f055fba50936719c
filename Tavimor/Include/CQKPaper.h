#pragma once
// Standard paper sizes, width by height in tenths of a millimetre.

#include "TQKSize.h"

#include <cstdint>

enum EQKPaper : std::int32_t {
    eQKPaperNone = 0,  // a size that matches no standard
    eQKPaperA5 = 1,
    eQKPaperA4 = 2,
    eQKPaperA3 = 3,
    eQKPaperA2 = 4,
    eQKPaperA1 = 5,
    eQKPaperA0 = 6,
    eQKPaperLetter = 7,
    eQKPaperFolio = 8,
    eQKPaperLegal = 9,
    eQKPaperTabloid = 10,
};

// Stored with the paper only; nothing here swaps width and height.
enum EQKPaperOrientation : std::int32_t {
    eQKPaperPortrait = 0,
    eQKPaperLandscape = 1,
};

class CQKPaper {
public:
    static const CQKPaper s_A5;
    static const CQKPaper s_A4;
    static const CQKPaper s_A3;
    static const CQKPaper s_A2;
    static const CQKPaper s_A1;
    static const CQKPaper s_A0;
    static const CQKPaper s_Letter;
    static const CQKPaper s_Folio;
    static const CQKPaper s_Legal;
    static const CQKPaper s_Tabloid;

    // A4, portrait.
    CQKPaper();
    // A type outside A5 to Tabloid gives type none and size 0 by 0.
    CQKPaper(EQKPaper type, EQKPaperOrientation orientation);
    CQKPaper(const TQKSize<double>& size, EQKPaperOrientation orientation);
    CQKPaper(const CQKPaper&) = default;
    CQKPaper& operator=(const CQKPaper&) = default;

    EQKPaper GetType() const { return m_Type; }
    EQKPaperOrientation GetOrientation() const { return m_Orientation; }
    void SetOrientation(EQKPaperOrientation orientation) { m_Orientation = orientation; }
    const TQKSize<double>& GetSize() const { return m_Size; }

    // Types A5 to Tabloid take their size; any other value changes nothing.
    void SetType(int type);

    // The standard size of a type; 0 by 0 for any other value.
    static TQKSize<double> GetSizeByType(int type);
    // The first standard whose width and height both equal the size exactly
    // (a landscape size matches nothing); none otherwise.
    static EQKPaper GetTypeBySize(const TQKSize<double>& size);

private:
    CQKPaper(EQKPaper type, double width, double height);

    EQKPaper m_Type = eQKPaperNone;
    EQKPaperOrientation m_Orientation = eQKPaperPortrait;
    TQKSize<double> m_Size;
};
