#pragma once
// One typed value of a style, kept under an attribute identifier. The
// drawing kernel and the grid control implement the typed forms.

#include "EQKDStyleAttribID.h"

class IQKStyleAttrib {
 public:
  virtual ~IQKStyleAttrib() = default;

  virtual EQKDStyleAttribID GetAttribID() const = 0;
};
