#pragma once
// A style attribute that holds a number or a text as a variant.

#include "CQKVariant.h"
#include "IQKStyleAttrib.h"

class IQKStyleAttribVariant : public virtual IQKStyleAttrib {
 public:
  virtual void SetValue(wchar_t const* value) = 0;
  virtual void SetValue(double value) = 0;
  virtual void SetValue(int value) = 0;
  virtual void SetValue(bool value) = 0;
  virtual void SetValue(unsigned char value) = 0;
  virtual void SetValue(long value) = 0;
  virtual void SetValue(float value) = 0;
  virtual void SetValue(CQKVariant value) = 0;
  virtual CQKVariant GetValue() const = 0;
};
