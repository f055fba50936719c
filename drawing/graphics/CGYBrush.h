#pragma once
// How a path is filled: not at all, with one colour, with an 8 x 8
// two-colour pattern (standard by index, or the caller's bits), or with a
// linear two-colour gradient between two points. Callers make brushes per
// drawing, usually through CreatePatternGYBrush (GYDrawFunc.h).
//
// Pattern bits: 8 bytes, byte 0 the top row of the cell, the most
// significant bit the leftmost pixel; a 0 bit shows the foreground colour,
// a 1 bit the background. The brush keeps its own copy of them, so the
// caller's bytes may go away before the brush does.

#include <array>
#include <cstdint>

#include "GY_COLOR.h"
#include "QKTypes.h"
#include "TQKPoint.h"
#include "TQKSize.h"

class CGYBrush {
public:
    // Stored in styles and documents by number; other kinds fill nothing.
    enum EGYBrushKind : QKLong {
        kHollow = 0,
        kSolid = 1,             // the foreground colour
        kStandardPattern = 2,   // a row of g_aPatterns chosen by index
        kLinearGradient = 3,    // foreground at the start point, background at the end
        kPatternBits = 5,       // the brush's own 8 x 8 bits
    };

    using PatternBits = std::array<std::uint8_t, 8>;

    // Solid black over white.
    CGYBrush();
    CGYBrush(QKLong kind, GY_COLOR const& foreground, GY_COLOR const& background);
    // Colours as 0xAABBGGRR words (GY_COLOR::operator=).
    CGYBrush(QKLong kind, QKULong foreground, QKULong background);
    // Pattern bits (copied); null bits paint the background only.
    CGYBrush(unsigned char const* bits, TQKSize<double> const& size, GY_COLOR const& foreground,
             GY_COLOR const& background);
    CGYBrush(TQKPoint<double> const& start, TQKPoint<double> const& end, GY_COLOR const& foreground,
             GY_COLOR const& background);
    CGYBrush(TQKPoint<double> const& start, TQKPoint<double> const& end, QKULong foreground, QKULong background);
    CGYBrush(CGYBrush const&) = default;
    CGYBrush& operator=(CGYBrush const&) = default;
    virtual ~CGYBrush() = default;

    QKLong GetKind() const { return m_kind; }
    void SetKind(QKLong kind) { m_kind = kind; }
    GY_COLOR const& GetForeground() const { return m_foreground; }
    void SetForeground(GY_COLOR const& colour) { m_foreground = colour; }
    GY_COLOR const& GetBackground() const { return m_background; }
    void SetBackground(GY_COLOR const& colour) { m_background = colour; }
    QKLong GetPatternIndex() const { return m_patternIndex; }
    void SetPatternIndex(QKLong index) { m_patternIndex = index; }
    TQKPoint<double> const& GetStart() const { return m_start; }
    TQKPoint<double> const& GetEnd() const { return m_end; }
    void SetGradientPoints(TQKPoint<double> const& start, TQKPoint<double> const& end);

    // The brush's bits, or null when it holds none.
    unsigned char const* GetPatternBits() const { return m_hasBits ? m_bits.data() : nullptr; }
    // Copies 8 bytes, or forgets the bits for null.
    void SetPatternBits(unsigned char const* bits);
    // Kept with the brush; devices always lay 8 x 8 cells.
    TQKSize<double> const& GetPatternSize() const { return m_patternSize; }
    void SetPatternSize(TQKSize<double> const& size) { m_patternSize = size; }

private:
    GY_COLOR m_foreground;
    GY_COLOR m_background;
    QKLong m_kind = kSolid;
    QKLong m_patternIndex = 0;
    TQKPoint<double> m_start;
    TQKPoint<double> m_end;
    PatternBits m_bits{};
    bool m_hasBits = false;
    TQKSize<double> m_patternSize;
};
