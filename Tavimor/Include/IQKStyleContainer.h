#pragma once
// An object that carries a style: the shared one, or its own custom style.

class IQKStyle;

class IQKStyleContainer {
 public:
  virtual ~IQKStyleContainer() = default;

  virtual IQKStyle* iGetStyle(bool customOnly) const = 0;
  virtual void iSetStyle(IQKStyle* style) = 0;
  virtual IQKStyle* iGetCustomStyle() = 0;
};
