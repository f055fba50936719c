#pragma once
// Item codes of the native document. Each item writes its code before its
// own data; the codes, not the order in the file, tell a reader whose data
// follows.

#include "QKTypes.h"

enum QKSITypes : QKLong {
    qksiDocumentInfo = 1,
    qksiKernel = 30,
    qksiFormatManager = 60,
    qksiPageViews = 420,
    qksiRasterImages = 430,
    qksiTopicData = 440,
    qksiDrawKernel = 450,
    qksiStylePresets = 460,
};
