#pragma once
// One record of a recorded vector picture (CQKDVectorFormat): the abstract
// base, the record types as the archive numbers them, and the factory that
// makes a default record of a type.
//
// A picture is a flat list of records: objects bracketed by SBEGIN and
// SEND, each holding its attribute records first, then geometries (GBEGIN,
// GSTART, segments, GEND), one text or one raster.

#include <cstdint>
#include <memory>

#include "QKTypes.h"

class CQKArch;

// The number stored in the archive in front of each record.
enum class VF_TYPE : std::int16_t {
    Line = 0,
    Arc = 1,
    GBegin = 2,
    GStart = 3,
    GEnd = 4,
    SBegin = 5,
    SEnd = 6,
    Text = 7,
    Raster = 8,
    Spline = 9,
    Ellipse = 10,
    Rect = 11,
    Polyline = 12,
    Pen = 13,
    Brush = 14,
    Shadow = 15,
    Font = 16,
    TextColors = 17,
    PathBegin = 18,
    PathEnd = 19,
    Clip = 20,
    Assert = 21,
};

inline constexpr int kVFTypeCount = 22;

class VF_RECORD {
public:
    virtual ~VF_RECORD() = default;

    virtual VF_TYPE get_type() const = 0;
    // The record's fields, written or read by the archive's mode (the type
    // is the picture's to write). Readers check their counts against the
    // bytes left and set the archive's error instead of allocating.
    virtual void Serialize(CQKArch& /*archive*/) {}
    // The fewest bytes the record's archive form can take; the picture
    // refuses a record that cannot fit in what is left.
    virtual QKULong MinArchiveBytes() const { return 0; }
    virtual void Scale(double /*sx*/, double /*sy*/) {}
    // Copies the fields of a record of the same type; another type changes
    // nothing.
    virtual void assign(VF_RECORD const& other) = 0;
    virtual std::unique_ptr<VF_RECORD> Clone() const = 0;

    bool IsAttribute() const
    {
        auto const type = static_cast<int>(get_type());
        return type >= static_cast<int>(VF_TYPE::Pen) && type <= static_cast<int>(VF_TYPE::TextColors);
    }

protected:
    VF_RECORD() = default;
    VF_RECORD(VF_RECORD const&) = default;
    VF_RECORD& operator=(VF_RECORD const&) = default;
};

// What each record class repeats: its type, copying from a record of the
// same type, and cloning.
template <class Derived, VF_TYPE Type, class Base = VF_RECORD>
class TVFRecord : public Base {
public:
    static constexpr VF_TYPE kType = Type;

    VF_TYPE get_type() const override { return Type; }
    void assign(VF_RECORD const& other) override
    {
        if (other.get_type() == Type && &other != this)
            static_cast<Derived&>(*this) = static_cast<Derived const&>(other);
    }
    std::unique_ptr<VF_RECORD> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<Derived const&>(*this));
    }
};

// A new default record of the type; null for a number outside 0 to 21.
std::unique_ptr<VF_RECORD> CreateRecordByType(int type);
