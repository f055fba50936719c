#pragma once
// A named set of typed attributes keyed by attribute identifier, with an
// optional master style to inherit from. The drawing kernel's styles and the
// grid control's styles implement it; the pens, brushes and fonts it makes
// are the drawing library's, declared here only by name so that the
// framework does not depend on that library.

#include <string>

#include "EQKDStyleAttribID.h"
#include "IQKStyleAttrib.h"
#include "TQKRect.h"

class ClassID;
class CGYPen;
class CGYBrush;
class CGYFont;

class IQKStyle {
 public:
  virtual ~IQKStyle() = default;

  virtual void SetName(std::wstring const& name) = 0;
  virtual std::wstring GetName() const = 0;
  virtual IQKStyle* GetMasterStyle() const = 0;
  virtual void SetMasterStyle(IQKStyle* master) = 0;
  // The style's attribute of the identifier, created from the class record
  // when the style has none.
  virtual IQKStyleAttrib* AddAttrib(EQKDStyleAttribID id, ClassID const* record) = 0;
  virtual void DelAttrib(EQKDStyleAttribID id) = 0;
  virtual void ClearAttrib() = 0;
  // The style's own attribute of the identifier; else, unless ownOnly, the
  // master chain's; else, when create, a new own one; null when none.
  virtual IQKStyleAttrib* GetAttrib(EQKDStyleAttribID id, bool ownOnly, bool create) = 0;
  virtual void Assign(IQKStyle* other) = 0;
  virtual void MergeWith(IQKStyle* other, bool ownOnly, bool overwrite) = 0;
  virtual CGYPen MakePenByStyle(int colourID, int patternID, int widthID, bool translucent) = 0;
  virtual CGYBrush MakeBrushByStyle(int foreID, int backID, int patternID, bool translucent,
                                    TQKRect<double>* area) = 0;
  virtual CGYFont MakeFontByStyle(int faceID, int sizeID, int flagsID, int fourthID) = 0;

  // GetAttrib, answered only when the attribute is a T or derives from one:
  // an attribute of another type under the identifier gives null.
  template <class T>
  T* GetAttribT(EQKDStyleAttribID id, bool ownOnly, bool create) {
    return dynamic_cast<T*>(GetAttrib(id, ownOnly, create));
  }
};
