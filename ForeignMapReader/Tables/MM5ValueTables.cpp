/*
 * Holds the name tables whose positions are the stored numbers: MM5TableIndex finds "Oval" in
 * _aShapes at 7. Moving or inserting a name renumbers those after it. The sizes come from the
 * header's constants: a name too many does not compile, while one too few leaves a null entry at
 * the end, which MM5TableIndex would read through. The header's extern declarations also give
 * these const objects external linkage.
 */
#include "MM5ValueTables.h"

extern "C" {

char const* const _asRelConnStyle[kMM5RelConnStyleCount] = {
    "Solid", "RoundDot", "SquareDot", "Dash", "DashDot", "LongDash", "LongDashDot", "LongDashDotDot",
};

char const* const _asRelConnShape[kMM5RelConnShapeCount] = {
    "NoArrow", "Arrow", "OpenArrow", "StealthArrow", "DiamondArrow", "OvalArrow",
};

char const* const _aAligns[kMM5AlignCount] = {
    "Vertical", "ConvexEllipse", "ConvexCorner", "Inclined", "Declined",
};

// "None" is an ordinary name here and matches as 0, unlike the -1 of an unknown name.
char const* const _aConnStyles[kMM5ConnStyleCount] = {
    "None", "Straight", "Arc", "Curve", "Elbow", "RoundedElbow", "ShearedElbow", "Angle",
};

char const* const _aShapes[kMM5ShapeCount] = {
    "None",      "Line",       "Rectangle",          "RoundedRectangle",        "Hexagon",
    "Octagon",   "Circle",     "Oval",               "Image",                   "CalloutLine",
    "RectangleBalloon", "RoundedRectangleBalloon", "OvalBalloon", "ThoughtBubble", "Highlight",
};

char const* const _asBoundShapeType[kMM5BoundShapeCount] = {
    "CurvedLine", "Lines", "Zigzag", "Scallops", "Waves",
};

// The empty slots hold the later names at their numbers: slot 4 is empty, so "SmileyHappy" is 5.
// The order is not numeric either: "Marker7" is 32 and "Marker1" is 33.
char const* const _asStockIcons[kMM5StockIconCount] = {
    "Lightbulb", "Clock", "OnHold", "Check", "",
    "SmileyHappy", "SmileyNeutral", "SmileySad", "SmileyAngry", "SmileyScreaming",
    "ArrowUp", "ArrowRight", "ArrowDown", "ArrowLeft", "TwoEndArrow",
    "FlagBlack", "FlagBlue", "FlagGreen", "FlagOrange", "FlagPurple",
    "FlagRed", "FlagYellow", "ExclamationMark", "QuestionMark", "",
    "Bomb", "Key", "Information", "Stop", "NoEntry",
    "Euro", "Dollar", "Marker7", "Marker1", "Marker4",
    "Marker6", "Marker5", "Marker2", "Marker3", "Redo",
    "PadlockLocked", "PadlockUnlocked", "", "Folder", "Note",
    "", "", "MagnifyingGlass", "", "Glasses",
    "", "", "Hourglass", "", "Megaphone",
    "Emergency", "CoffeeCup", "House", "Letter", "",
    "Email", "Mailbox", "Meeting", "Fax", "Phone",
    "Cellphone", "ThumbsUp", "ThumbsDown", "", "Resource1",
    "Resource2", "Book", "BrokenConnection", "Camera", "Calendar",
    "JudgeHammer", "TrafficLightsRed", "", "TwoFeet", "Rocket",
    "Scales",
};

int const _STOCKICONS_COUNT = kMM5StockIconCount;
}
