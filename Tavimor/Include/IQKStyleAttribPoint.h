#pragma once
// A style attribute that holds a point.

#include "IQKStyleAttrib.h"
#include "TQKPoint.h"

class IQKStyleAttribPoint : public virtual IQKStyleAttrib {
 public:
  virtual void SetValue(TQKPoint<double> value) = 0;
  virtual TQKPoint<double> GetValue() const = 0;
};
