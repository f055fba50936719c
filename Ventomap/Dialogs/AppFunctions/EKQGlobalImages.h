#pragma once
// The application's global pictures (note, task information and hyperlink
// marks, expand buttons, dots, page previews) by key.

#include "QKTypes.h"

enum EKQGlobalImages : QKLong {
    eKQGlobalImageTaskNote = 0,
    eKQGlobalImageTaskInfo = 1,
    eKQGlobalImageHyperlink = 2,
    eKQGlobalImagePlus = 3,
    eKQGlobalImageMinus = 4,
    eKQGlobalImageGridPlus = 5,
    eKQGlobalImageGridMinus = 6,
    eKQGlobalImageGreenDot = 7,
    eKQGlobalImageYellowDot = 8,
    eKQGlobalImageLargeBorder = 9,
    eKQGlobalImageHtmlPagePreview = 10,
};
