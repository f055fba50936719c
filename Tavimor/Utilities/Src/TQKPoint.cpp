#include "TQKPoint.h"

#include "CQKArch.h"

template <>
void TQKPoint<double>::Serialize(CQKArch& ar) {
  if (ar.IsStoring()) {
    ar << this->x << this->y;
    return;
  }
  // A truncated archive leaves the point as it was and fails the read.
  if (!ar.CheckCountBeforeRead(2, sizeof(double))) return;
  ar >> this->x >> this->y;
}
