// The schema's shapes and colours.

#include <algorithm>
#include <array>

#include "CMM5NewParamCell.h"
#include "CMMan5Tags.h"
#include "MM5ValueTables.h"
#include "MM5Values.h"

namespace {

// Shape and colour attributes are translated here into the fields of a VORE_SHAPE, mostly through
// tables that map names to numbers or attributes to members. ExtractShapeParams does this for
// topics and defaults alike; the handlers just choose which record it fills. What an element does
// not name keeps its value, so a topic's own attributes are laid over what it already had. Colours
// are routed by the open element: to the relationship being read, to a boundary, or to the topic.
// Shape elements also mark themselves open, which SetPicture uses to place a picture.
struct ShapeName {
    std::string_view name;
    int number;
};

constexpr std::array<ShapeName, 3> kSubTopicsAlignments = {{{"Bottom", 2}, {"Center", 0}, {"Top", 3}}};
constexpr std::array<ShapeName, 3> kConnectionPoints = {{{"Outside", 0}, {"Center", 1}, {"Spread", 2}}};

// An unknown name leaves the field alone. With kConnectionPoints, a value cut to "Spread" sets 2.
template <std::size_t N>
void SetShapeNamed(std::array<ShapeName, N> const& table, std::string const& value, int& field)
{
    std::string_view const name = mm5::Cut(value);
    for (ShapeName const& entry : table)
        if (entry.name == name)
            field = entry.number;
}

// The table is taken as an array reference, so its size N is deduced and not lost to a plain
// pointer. The index found is the value stored; a negative one means no match and keeps the field.
template <int N>
void SetTableIndex(char const* const (&table)[N], std::string const& value, int& field)
{
    std::string_view const name = mm5::Cut(value);
    int const index = MM5TableIndex(table, name.data(), static_cast<int>(name.size()));
    if (index >= 0)
        field = index;
}

struct ShapeLength {
    std::string_view attribute;
    double VORE_SHAPE::*field;
};

constexpr std::array<ShapeLength, 3> kShapeLengths = {{
    {"SubTopicsShapeWidthFactor", &VORE_SHAPE::m_dWidthFactor},
    {"DistanceFromParent", &VORE_SHAPE::m_dDistanceFromParent},
    {"DistanceBetweenSiblings", &VORE_SHAPE::m_dDistanceBetweenSiblings},
}};

struct MarginSide {
    std::string_view attribute;
    // Points into the nested Margins, so it has to be applied to shape.m_Margins and not to the
    // shape itself.
    double VORE_SHAPE::Margins::*side;
};

constexpr std::array<MarginSide, 4> kMarginSides = {{
    {"LeftMargin", &VORE_SHAPE::Margins::left},
    {"TopMargin", &VORE_SHAPE::Margins::top},
    {"RightMargin", &VORE_SHAPE::Margins::right},
    {"BottomMargin", &VORE_SHAPE::Margins::bottom},
}};

// These attributes all feed the one m_nShape.
constexpr std::array<std::string_view, 4> kShapeAttributes = {
    "SubTopicShape", "VerticalSubTopicShape", "LabelFloatingTopicShape", "CalloutFloatingTopicShape"};

}  // namespace

void CMMan5Tags::ExtractShapeParams(CMM5Attributes const& attributes, VORE_SHAPE& shape)
{
    bool shapeRead = false;
    for (std::size_t n = 0; n + 1 < attributes.Size(); n += 2) {
        std::string const& attribute = attributes.Get(n);
        std::string const& value = attributes.Get(n + 1);
        // Only the first of the shape attributes counts, matched or not.
        if (std::find(kShapeAttributes.begin(), kShapeAttributes.end(), attribute) != kShapeAttributes.end()) {
            // If an unknown SubTopicShape comes first and a known LabelFloatingTopicShape second,
            // the second is still ignored and m_nShape stays as it was.
            if (!shapeRead)
                SetTableIndex(_aShapes, value, shape.m_nShape);
            shapeRead = true;
        } else if (attribute == "SubTopicsShape") {
            SetTableIndex(_aAligns, value, shape.m_nSubTopicsShape);
        } else if (attribute == "SubTopicsAlignment") {
            SetShapeNamed(kSubTopicsAlignments, value, shape.m_nSubTopicsAlign);
        } else if (attribute == "SubTopicsConnectionPoint") {
            SetShapeNamed(kConnectionPoints, value, shape.m_nConnectionPoint);
        } else if (attribute == "SubTopicsConnectionStyle") {
            // SetTableIndex needs an int reference, which the enum member cannot give. The copy
            // starts from the current style, so an unknown name writes the same style back.
            int style = shape.m_nConnectionStyle;
            SetTableIndex(_aConnStyles, value, style);
            shape.m_nConnectionStyle = static_cast<VORE_SHAPE::ConnStyle>(style);
        } else {
            // What is left is tried against the lengths and then the margins; an attribute in
            // neither table is ignored.
            for (ShapeLength const& length : kShapeLengths)
                if (attribute == length.attribute)
                    shape.*length.field = mm5::Real(value);
            for (MarginSide const& side : kMarginSides)
                if (attribute == side.attribute)
                    shape.m_Margins.*side.side = mm5::Real(value);
        }
    }
}

void CMMan5Tags::SetFillColor(std::string const& value, VORE_SHAPE& shape)
{
    // Colour and transparency are both read from the same attribute value.
    shape.m_nFillColor = mm5::Colour(value);
    shape.m_dTransparency = mm5::Transparency(value);
    // The comparison is exact: a transparency of 1.0 gives pattern 0, while 0.5 or even 0.99 gives
    // pattern 1.
    shape.m_nFillPattern = shape.m_dTransparency != 1.0 ? 1 : 0;
}

void CMMan5Tags::OnapSubTopicShape(char const* name)
{
    // Opened even when there is no current topic. The mark lets SetPicture recognise a picture
    // that belongs to the shape.
    Open(eSubTopicShape);
    OnapSubTopicsShape(name);
}

// Also does the reading for OnapSubTopicShape, but opens no mark when called for its own element.
void CMMan5Tags::OnapSubTopicsShape(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    VORE_TOPIC* topic = Current();
    if (cell != nullptr && topic != nullptr)
        ExtractShapeParams(cell->GetAttributes(), topic->m_Shape);
}

void CMMan5Tags::OnapLabelFloatingTopicShape(char const* name)
{
    // Sets the mark SetPicture checks; the callout handler below shares FloatingShape but sets no
    // mark.
    Open(eLabelFloatingShape);
    FloatingShape(name);
}

void CMMan5Tags::OnapCalloutFloatingTopicShape(char const* name)
{
    FloatingShape(name);
}

void CMMan5Tags::FloatingShape(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    VORE_TOPIC* topic = Current();
    if (cell == nullptr || topic == nullptr)
        return;
    // An ordinary topic takes the other values but keeps its shape.
    int const shape = topic->m_Shape.m_nShape;
    ExtractShapeParams(cell->GetAttributes(), topic->m_Shape);
    if (!topic->m_bFloating && !topic->m_bCallout)
        topic->m_Shape.m_nShape = shape;
}

void CMMan5Tags::OnapDefaultLabelFloatingTopicShape(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    // The test here is whether the default record exists, not which pass is running.
    if (cell != nullptr && m_labelDefault != nullptr)
        ExtractShapeParams(cell->GetAttributes(), m_labelDefault->m_Shape);
}

void CMMan5Tags::OnapDefaultCalloutFloatingTopicShape(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    if (cell != nullptr && m_calloutDefault != nullptr)
        ExtractShapeParams(cell->GetAttributes(), m_calloutDefault->m_Shape);
}

void CMMan5Tags::OnByeapDefaultSubTopicShape(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    if (cell == nullptr || !IsFirstPass())
        return;
    // The topic is null when no group with a usable default is open, and the shape is then
    // skipped.
    if (VORE_TOPIC* target = CurrentDefaultTarget().topic)
        ExtractShapeParams(cell->GetAttributes(), target->m_Shape);
}

// The open element decides the receiver, tested in the order relationships, boundary, topic. Each
// of the first two branches returns even when its record is missing, so a colour meant for a
// relationship that was not made never ends up on the current topic.
void CMMan5Tags::OnByeapColor(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    VORE_TOPIC* topic = Current();
    if (cell == nullptr)
        return;
    if (IsOpen(eRelationships)) {
        VORE_RELATION* relation = LastRelation();
        char const* line = cell->GetAttribute("LineColor");
        if (relation != nullptr && line != nullptr)
            relation->m_nLineColor = mm5::Colour(line);
        return;
    }
    // Tested after the relationship branch, which needs no current topic.
    if (topic == nullptr)
        return;
    if (IsOpen(eBoundary)) {
        VORE_BOUNDARY* boundary = topic->m_pBoundary;
        if (boundary == nullptr)
            return;
        mm5::ForEachAttribute(*cell, [&](std::string const& attribute, std::string const& value) {
            if (attribute == "LineColor")
                boundary->m_nLineColor = mm5::Colour(value);
            else if (attribute == "FillColor")
                boundary->m_nFillColor = mm5::Colour(value);
        });
        return;
    }
    mm5::ForEachAttribute(*cell, [&](std::string const& attribute, std::string const& value) {
        if (attribute == "FillColor") {
            SetFillColor(value, topic->m_Shape);
        } else if (attribute == "LineColor") {
            topic->m_Shape.m_nLineColor = mm5::Colour(value);
            // Notes that the topic has a line colour of its own. The number alone cannot show
            // this, and SetColorLine needs to know which topics must not take their parent's
            // colour.
            m_lineColored.insert(topic);
        }
    });
}

void CMMan5Tags::OnByeapDefaultColor(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    if (cell == nullptr || !IsFirstPass())
        return;
    // Relationship defaults are dealt with first and take the line colour alone; a fill colour is
    // ignored there.
    if (IsOpen(eRelationshipDefaults)) {
        if (char const* line = cell->GetAttribute("LineColor"))
            m_defRelation.m_nLineColor = mm5::Colour(line);
        return;
    }
    VORE_TOPIC* target = CurrentDefaultTarget().topic;
    if (target == nullptr)
        return;
    // Unlike OnByeapColor, this adds nothing to m_lineColored: a default's line colour is not
    // recorded as a topic's own.
    mm5::ForEachAttribute(*cell, [&](std::string const& attribute, std::string const& value) {
        if (attribute == "FillColor")
            SetFillColor(value, target->m_Shape);
        else if (attribute == "LineColor")
            target->m_Shape.m_nLineColor = mm5::Colour(value);
    });
}
