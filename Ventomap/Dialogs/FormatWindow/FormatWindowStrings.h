#pragma once
// The texts of the format inspector and its panes, registered by name at
// start-up; the pop-ups' item texts are the numbered strings.

class IQKStringManager;

enum class EFormatString {
    PaneSymbols,
    PaneFillLine,
    PaneTaskInfo,
    PaneLink,
    PaneFormat,
    Shape,
    SelectPicture,
    Line,
    Anchor,
    AnchorFacing,
    AnchorCentre,
    AnchorSpread,
    PicturePosition,
    TextAlignment,
    Margins,
    UseLeftMargin,
    Left,
    Top,
    Right,
    Bottom,
    Padding,
    TextWidth,
    FromParent,
    Between,
    ApplyToPreset,
    ResetToPreset,
    LineColour,
    FillColour,
    FillBackColour,
    LineStyle,
    LineWeight,
    ArrowBegin,
    ArrowEnd,
    Pattern,
    Transparency,
    ChoosePicture,
    Pictures,
    SymbolSet,
    SymbolSetModern,
    SymbolSetClassic,
    Count,
};

void RegisterFormatWindowStrings(IQKStringManager& strings);
const wchar_t* FormatString(EFormatString text);
// A numbered string of the interface, or the English default.
const wchar_t* NumberedString(int number, const wchar_t* english);
