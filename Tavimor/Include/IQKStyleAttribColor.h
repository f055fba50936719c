#pragma once
// A style attribute that holds a colour.

#include "GY_COLOR.h"
#include "IQKStyleAttrib.h"

class IQKStyleAttribColor : public virtual IQKStyleAttrib {
 public:
  virtual void SetValue(GY_COLOR value) = 0;
  virtual GY_COLOR GetValue() const = 0;
};
