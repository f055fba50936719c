/*
 * Builds the styles of the built-in preset from one constant table whose rows are attributes and
 * whose columns are groups of preset items. CreateStyles asks the style manager for a new style
 * per item, finds the item's column with ColumnOf and lets Apply write the filled cells in row
 * order. A cell's kind decides both the attribute class that RecordOf names and the setter that
 * Apply calls, so those two have to agree.
 */
#include "CKQDefaultPreset.h"

#include "FrameworkClassRecords.h"
#include "KQMapStyleAttribs.h"
#include "KQColorConversion.h"
#include "QKDStyle.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribRect.h"
#include "QKDStyleAttribVariant.h"
#include "QKDStyleManager.h"

#include <array>

namespace KQDefaultPreset {

namespace {

constexpr SCell None{};
// A double holds an int exactly, so one number field can serve integers, reals, colours and
// margins, and Apply casts back without loss.
constexpr SCell Int(int value) { return {SCell::kInteger, static_cast<double>(value), nullptr}; }
constexpr SCell Real(double value) { return {SCell::kReal, value, nullptr}; }
constexpr SCell Text(const wchar_t* value) { return {SCell::kText, 0.0, value}; }
constexpr SCell Rgb(int red, int green, int blue)
{
    // Red takes the lowest byte: Rgb(156, 207, 124) becomes 0x007CCF9C. Nothing masks the
    // channels, so they must lie within 0 to 255.
    return {SCell::kColour, static_cast<double>(red | green << 8 | blue << 16), nullptr};
}
constexpr SCell Margins(int each) { return {SCell::kMargins, static_cast<double>(each), nullptr}; }

// The cells stand in the order of EColumn, so reordering that enum would move values to other
// items without a compile error. None leaves the attribute out of the style.
constexpr std::array<SRow, 18> kRows{{
    // Arrows only on relations; every text on opaque white.
    {kQKDAttrArrowBegin, {Int(0), Int(0), Int(0), Int(0), Int(0), Int(5)}},
    {kQKDAttrArrowEnd, {Int(0), Int(0), Int(0), Int(0), Int(0), Int(5)}},
    {kQKDAttrTextBackColor, {Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(255, 255, 255),
          Rgb(255, 255, 255)}},
    //    main topic            level 1               levels 2-5, subs   callout                floating              relation
    {kQKDAttrFontFace, {Text(L"Arial"), Text(L"Tahoma"), None, Text(L"Tahoma"), Text(L"Tahoma"), None}},
    {kQKDAttrFontSize, {Int(14), Int(12), Int(10), Int(12), Int(10), None}},
    {kQKDAttrFontStyle, {Int(1), Int(1), Int(0), Int(0), Int(0), None}},
    {kQKDAttrTextColor, {Rgb(65, 65, 65), Rgb(65, 65, 65), None, Rgb(0, 0, 0), Rgb(0, 0, 0), None}},
    {kQKDAttrAlignment, {Int(4), None, None, None, None, None}},
    {kKQAttrBranchLineStyle, {Int(3), Int(3), Int(3), None, Int(3), None}},
    {kKQAttrTopicMargins, {Margins(12), Margins(10), Margins(8), Margins(17), Margins(8), None}},
    {kKQAttrTopicShape, {Int(3), Int(3), Int(1), Int(13), Int(1), None}},
    {kKQAttrLineAnchor, {Int(1), Int(0), Int(0), Int(0), Int(0), None}},
    {kQKDAttrFillBackColor, {Rgb(233, 250, 221), Rgb(255, 255, 255), None, Rgb(252, 203, 101), Rgb(255, 255, 255), Rgb(0, 0, 112)}},
    {kQKDAttrFillForeColor, {Rgb(206, 243, 180), Rgb(221, 221, 221), None, Rgb(255, 233, 131), Rgb(255, 255, 255), Rgb(0, 0, 112)}},
    {kQKDAttrFillPattern, {Int(42), Int(42), None, Int(42), Int(0), Int(0)}},
    {kQKDAttrLineWidth, {Real(2), Real(1), Real(1), Real(1), Real(1), Real(3)}},
    {kQKDAttrLineColor, {Rgb(156, 207, 124), Rgb(192, 192, 192), None, Rgb(227, 136, 0), Rgb(192, 192, 192), Rgb(0, 0, 112)}},
    {kQKDAttrLinePattern, {None, None, None, None, None, Int(5)}},
}};

// Integers, reals and texts share the variant class. If a kind named a class other than the one
// Apply casts to, the cast would give null and the value would be dropped silently.
ClassID const* RecordOf(SCell::EKind kind)
{
    switch (kind) {
    case SCell::kColour: return &class_CQKDStyleAttribColor;
    case SCell::kMargins: return &class_CQKDStyleAttribRect;
    default: return &class_CQKDStyleAttribVariant;
    }
}

void Apply(CQKDStyle& style, int attribute, const SCell& cell)
{
    // Returning before AddAttribIn matters: the style gets no attribute of its own here and goes
    // on inheriting the value.
    if (cell.kind == SCell::kNone) return;
    CQKDStyleAttrib* attrib = style.AddAttribIn(static_cast<EQKDStyleAttribID>(attribute), RecordOf(cell.kind));
    if (cell.kind == SCell::kColour) {
        // The table's colours carry no alpha, so an opaque one is passed along with them.
        static constexpr unsigned char kOpaque = 0xFF;
        if (auto* colour = dynamic_cast<CQKDStyleAttribColor*>(attrib))
            colour->SetValue(COLORREF_To_ARGB(static_cast<QKULong>(cell.number), &kOpaque));
        return;
    }
    if (cell.kind == SCell::kMargins) {
        if (auto* rect = dynamic_cast<CQKDStyleAttribRect*>(attrib))
            rect->SetValue(TQKRect<double>(cell.number, cell.number, cell.number, cell.number));
        return;
    }
    auto* variant = dynamic_cast<CQKDStyleAttribVariant*>(attrib);
    if (variant == nullptr) return;
    switch (cell.kind) {
    // The number is kept as a double, and the cast hands an integer attribute an int again instead
    // of a real.
    case SCell::kInteger: variant->SetValue(static_cast<int>(cell.number)); break;
    case SCell::kReal: variant->SetValue(cell.number); break;
    case SCell::kText: variant->SetValue(cell.text); break;
    default: break;
    }
}

}  // namespace

EColumn ColumnOf(EKQPresetItem item)
{
    switch (item) {
    case eKQPresetMainTopic: return kMain;
    case eKQPresetLevel1: return kLevel1;
    case eKQPresetCallout: return kCallout;
    case eKQPresetFloating: return kFloating;
    case eKQPresetRelation: return kRelation;
    // Levels 2 to 5 and the sub items land here, as would an item added to the enum without a case
    // of its own.
    default: return kLevels;
    }
}

std::span<const SRow> Table()
{
    return kRows;
}

std::map<EKQPresetItem, CQKDStyle*> CreateStyles(CQKDStyleManager& styles)
{
    std::map<EKQPresetItem, CQKDStyle*> made;
    for (int value = 0; value < kKQPresetItemCount; ++value) {
        const auto item = static_cast<EKQPresetItem>(value);
        CQKDStyle* style = styles.CreateNewStyle(true, true);
        // An item whose style could not be made is left out of the map, and the preset manager
        // then answers null for it.
        if (style == nullptr) continue;
        for (const SRow& row : kRows) Apply(*style, row.attribute, row.cells[ColumnOf(item)]);
        made.emplace(item, style);
    }
    return made;
}

}  // namespace KQDefaultPreset
