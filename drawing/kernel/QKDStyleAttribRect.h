#pragma once
// A rectangle attribute of a style (the application's topic margins).

#include "IQKStyleAttribRect.h"
#include "TQKDStyleAttrib.h"
#include "TQKRect.h"

using CQKDStyleAttribRect = TQKDPlainStyleAttrib<TQKRect<double>, IQKStyleAttribRect, &class_CQKDStyleAttribRect>;
