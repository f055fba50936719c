#pragma once
// The rows of a paint's shape-sheet: connection dots, control dots,
// variables and actions, each a few cells in the file's order; and the
// eight frame points around the paint's box.

#include <cstdint>

#include "CSheetItem_B.h"
#include "CSheetItem_Bt.h"
#include "CSheetItem_D.h"
#include "CSheetItem_Str.h"
#include "CString.h"

struct tagConnectDot {
    CSheetItem_D x;
    CSheetItem_D y;
};

struct tagCONTROLDOT {
    CSheetItem_D x;
    CSheetItem_D y;
    CSheetItem_D xDynamic;
    CSheetItem_D yDynamic;
    CSheetItem_Bt xBehaviour;
    CSheetItem_Bt yBehaviour;
    std::uint8_t flag = 1;
    CString name;
};

struct tagVARIABLE {
    CSheetItem_D x;
    CSheetItem_D y;
};

struct tagACTION {
    CSheetItem_D action;
    CSheetItem_Str menu;
    CSheetItem_Str prompt;
    CSheetItem_B checked;
    CSheetItem_B disabled;
};

struct CDotPoint {
    double x = 0.0;
    double y = 0.0;
    std::uint8_t visible = 1;
    std::uint8_t second = 0;
};

struct PAINT_EVENTS {
    std::int32_t dblClickAction = 1;
    std::int32_t dblClickPage = -1;
    CString eventText;
    CString note;
};
