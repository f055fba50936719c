#pragma once
// A point attribute of a style.

#include "IQKStyleAttribPoint.h"
#include "TQKDStyleAttrib.h"
#include "TQKPoint.h"

using CQKDStyleAttribPoint =
    TQKDPlainStyleAttrib<TQKPoint<double>, IQKStyleAttribPoint, &class_CQKDStyleAttribPoint>;
