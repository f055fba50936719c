#include "TQKRect.h"

#include "CQKArch.h"

template <>
void TQKRect<double>::Serialize(CQKArch& ar) {
  if (ar.IsStoring()) {
    ar << left << top << right << bottom;
    return;
  }
  // A truncated archive leaves the rectangle as it was and fails the read.
  if (!ar.CheckCountBeforeRead(4, sizeof(double))) return;
  ar >> left >> top >> right >> bottom;
}
