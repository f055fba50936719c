#pragma once
// A style attribute that holds a size.

#include "IQKStyleAttrib.h"
#include "TQKSize.h"

class IQKStyleAttribSize : public virtual IQKStyleAttrib {
 public:
  virtual void SetValue(TQKSize<double> value) = 0;
  virtual TQKSize<double> GetValue() const = 0;
};
