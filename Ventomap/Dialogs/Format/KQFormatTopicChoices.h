#pragma once
// What the Format Topic window's pop-ups and fields stand for, without the
// toolkit: the shape list of a topic and of a callout (item 0 is the
// pull-down's title and shows the chosen item), the line-style list whose
// items 5 and 6 are exchanged against the stored values, and the number
// fields that show millimetres beside a stepper.

#include <optional>
#include <string>
#include <vector>

namespace kq_format_topic_choices {

// The custom-picture item, the last of both shape lists.
inline constexpr int kCustomImageItem = 10;
inline constexpr int kShapeItemCount = 11;
inline constexpr int kLineStyleItemCount = 8;

struct ShapeItem {
    std::string picture;  // "Shape3", "Callout2", "callout7"
    int tip = -1;         // numbered string of the tool tip; -1 none
};

// The eleven items of the list for a topic or a callout.
std::vector<ShapeItem> ShapeItems(bool callout);
// The item that shows a stored shape; "Automatic" (-1) is item 1.
int ItemOfShape(int shape, bool callout);
// The shape an item from 1 on stores: "Automatic" on a callout stores the
// oval balloon (13), so a callout never holds -1. None for item 0.
std::optional<int> ShapeOfItem(int item, bool callout);

// Items 5 and 6 exchange: item 5 "Rounded Elbow" is style 6.
int ItemOfLineStyle(int style);
int LineStyleOfItem(int item);
// Numbered string of the line-style item's text: 25 + item.
int LineStyleText(int item);
// The width of a line-style item's picture: 120 in German, else 100.
int LineStyleItemWidth(bool german);

// "%0.1f mm", at most ten characters.
std::string MillimetreText(double value);
// The number at the start of the field (text after it is ignored); none
// when there is no number or it lies outside the range.
std::optional<double> FieldNumber(std::string const& text, double minimum, double maximum);

// The text-alignment buttons that make sense for a picture position:
// vertical ones beside the text (0, 1), horizontal ones above or below.
bool VerticalAlignmentsEnabled(int imageAlignment);
bool HorizontalAlignmentsEnabled(int imageAlignment);

}  // namespace kq_format_topic_choices
