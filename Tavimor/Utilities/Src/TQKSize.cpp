#include "TQKSize.h"

#include "CQKArch.h"

template <>
void TQKSize<double>::Serialize(CQKArch& ar) {
  if (ar.IsStoring()) {
    ar << this->x << this->y;
    return;
  }
  // A truncated archive leaves the size as it was and fails the read.
  if (!ar.CheckCountBeforeRead(2, sizeof(double))) return;
  ar >> this->x >> this->y;
}
