#pragma once
// A style attribute that holds a rectangle.

#include "IQKStyleAttrib.h"
#include "TQKRect.h"

class IQKStyleAttribRect : public virtual IQKStyleAttrib {
 public:
  virtual void SetValue(TQKRect<double> value) = 0;
  virtual TQKRect<double> GetValue() const = 0;
};
