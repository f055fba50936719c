#pragma once
// A size attribute of a style.

#include "IQKStyleAttribSize.h"
#include "TQKDStyleAttrib.h"
#include "TQKSize.h"

using CQKDStyleAttribSize = TQKDPlainStyleAttrib<TQKSize<double>, IQKStyleAttribSize, &class_CQKDStyleAttribSize>;
