/*
 * Keeps the default style attributes in one constant table and converts its entries to colours or
 * variants. An entry's kind tells which of its value fields counts. The entries must stay in ID
 * order without gaps, because lookup computes the position from the ID and does not search.
 */
#include "QKGridDefaultAttributes.h"

#include <array>

#include "CQKVariant.h"

namespace {

using A = SQKGridDefaultAttribute;

constexpr GY_ARGB Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return GY_ARGB{0, r, g, b};
}

constexpr GY_ARGB kBlack = Rgb(0, 0, 0);
constexpr GY_ARGB kWhite = Rgb(255, 255, 255);
// Fills the colour field of entries that are not colours; readers go by the kind, not by this
// value.
constexpr GY_ARGB kNone{};

// What the grid draws with: 1, 4, 3 the cell borders and grid lines; 5, 6,
// 7 the cell fill; 18 the text colour; 13 to 16 the font.
constexpr std::array<A, 20> kDefaults{{
    {1, A::kColor, Rgb(222, 222, 222), 0, nullptr},
    {2, A::kColor, kBlack, 0, nullptr},
    {3, A::kDouble, kNone, 1.0, nullptr},
    {4, A::kInt, kNone, 1, nullptr},
    {5, A::kColor, kWhite, 0, nullptr},
    {6, A::kColor, kBlack, 0, nullptr},
    {7, A::kInt, kNone, 1, nullptr},
    {8, A::kColor, kBlack, 0, nullptr},
    {9, A::kColor, kBlack, 0, nullptr},
    {10, A::kInt, kNone, 1, nullptr},
    {11, A::kEmpty, kNone, 0, nullptr},
    {12, A::kDouble, kNone, 1.57, nullptr},
    {13, A::kText, kNone, 0, L"Arial"},
    {14, A::kInt, kNone, 8, nullptr},
    {15, A::kEmpty, kNone, 0, nullptr},
    {16, A::kInt, kNone, 3, nullptr},
    {17, A::kEmpty, kNone, 0, nullptr},
    {18, A::kColor, kBlack, 0, nullptr},
    {19, A::kColor, kWhite, 0, nullptr},
    {20, A::kEmpty, kNone, 0, nullptr},
}};

}  // namespace

// Does not check the kind, so callers ask IsColor first.
GY_COLOR SQKGridDefaultAttribute::GetColor() const
{
    GY_COLOR colour;
    colour.SetColorRGB(rgb);
    return colour;
}

CQKVariant SQKGridDefaultAttribute::GetVariant() const
{
    CQKVariant value;
    switch (kind) {
    case kInt: value.SetValue(static_cast<int>(number)); break;
    case kDouble: value.SetValue(number); break;
    case kText: value.SetValue(text); break;
    // A colour comes back as the same untouched variant as an empty entry; its value is read
    // through GetColor.
    case kColor:
    case kEmpty: break;
    }
    return value;
}

std::span<SQKGridDefaultAttribute const> QKGridDefaultAttributes()
{
    // The span points into static storage, so it stays valid after the call.
    return kDefaults;
}

SQKGridDefaultAttribute const* QKGridDefaultAttribute(int id)
{
    if (id < 1 || id > static_cast<int>(kDefaults.size()))
        return nullptr;
    // ID 18 reads index 17, the text colour.
    return &kDefaults[static_cast<std::size_t>(id - 1)];
}
