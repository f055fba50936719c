#pragma once
// The fields of a zone's record that nearly every zone keeps as it was
// made: its angle (0) and its tool tip (none). A page holds a hundred
// thousand zone records, and these two words took a tenth of each; behind
// one word, which holds no block while both are as made, a record falls
// into a smaller size class of the pool (80 bytes instead of 96). A zone
// with a tool tip (a topic's note button) or an angle takes a small block,
// which copies of the record share until one of them writes it
// (TQKDSharedFields).
//
// "As made" is judged by the angle's bits, so that an angle of -0 read
// from a file is kept and written back as read.

#include <bit>
#include <cstdint>
#include <string>
#include <tuple>

#include "QKDSharedFields.h"
#include "QKDToolTipText.h"

class CQKDZoneRareFields {
public:
    double Angle() const { return m_fields.Get().angle; }
    // A read sets the angle of every zone it makes: a zone as made and an
    // angle of +0 answer at once.
    void SetAngle(double radians)
    {
        if (m_fields.HoldsBlock() ? SameBits(Angle(), radians) : SameBits(radians, 0.0))
            return;
        m_fields.Change().angle = radians;
        DropIfAsMade();
    }
    CQKDToolTipText const& ToolTip() const { return m_fields.Get().toolTip; }
    void SetToolTip(std::wstring const& text)
    {
        if (ToolTip().Shared().Get() == text)
            return;
        m_fields.Change().toolTip.Set(text);
        DropIfAsMade();
    }
    // Whether a block is held (a tool tip or an angle other than +0).
    bool HoldsBlock() const { return m_fields.HoldsBlock(); }

    bool operator==(CQKDZoneRareFields const& other) const { return m_fields == other.m_fields; }

private:
    struct Fields {
        double angle = 0.0;
        CQKDToolTipText toolTip;

        auto Own() const { return std::tie(angle, toolTip); }
    };

    static bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
    void DropIfAsMade()
    {
        Fields const& fields = m_fields.Get();
        if (SameBits(fields.angle, 0.0) && fields.toolTip.Shared().IsEmpty())
            m_fields = TQKDSharedFields<Fields>();
    }

    // Empty (no block) while both fields are as made.
    TQKDSharedFields<Fields> m_fields;
};
