#pragma once
// The colour attributes of a style (lines, fills, shadows, text).

#include "GY_COLOR.h"
#include "IQKStyleAttribColor.h"
#include "TQKDStyleAttrib.h"

using CQKDStyleAttribColor = TQKDPlainStyleAttrib<GY_COLOR, IQKStyleAttribColor, &class_CQKDStyleAttribColor>;
