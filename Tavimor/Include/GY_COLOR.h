#pragma once
// The colour value of the whole system. A colour remembers the model it was
// set in (a plain 32-bit value, RGB, ARGB with a meaningful alpha, or CMYK)
// and converts to ARGB when it is drawn; its archive form is part of every
// stored document. It lives with the framework so that the framework's style
// interfaces can hold it without depending on the drawing library.

#include <cstdint>

#include "QKTypes.h"

class CQKArch;
struct GY_CMYK;

// Alpha, red, green, blue, in this order.
struct GY_ARGB {
  std::uint8_t alpha = 0;
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  static const GY_ARGB clBlack;
  static const GY_ARGB clWhite;

  // Alpha is ignored.
  void ConvertToCMYK(GY_CMYK& cmyk) const;
  operator GY_CMYK() const;

  bool operator==(GY_ARGB const&) const = default;
};

// Alpha 0 in both: the plain colour kind draws opaque whatever its alpha.
inline constexpr GY_ARGB GY_ARGB::clBlack{0, 0, 0, 0};
inline constexpr GY_ARGB GY_ARGB::clWhite{0, 255, 255, 255};

// Cyan, magenta, yellow, black, each 0 to 255.
struct GY_CMYK {
  std::uint8_t cyan = 0;
  std::uint8_t magenta = 0;
  std::uint8_t yellow = 0;
  std::uint8_t black = 0;

  // Sets red, green and blue only; the target's alpha stays.
  void ConvertToARGB(GY_ARGB& argb) const;
  // A new opaque colour (alpha 255).
  operator GY_ARGB() const;

  bool operator==(GY_CMYK const&) const = default;
};

// Three 16-bit components, for text styles that want deep colour.
struct RGBColor {
  std::uint16_t red = 0;
  std::uint16_t green = 0;
  std::uint16_t blue = 0;
};

class GY_COLOR {
 public:
  enum EGYColorKind : std::uint8_t {
    kPlain = 0,  // an unsigned 32-bit number; converts to all-zero ARGB
    kRGB = 1,    // drawn opaque whatever its alpha byte
    kARGB = 2,   // drawn with its alpha
    kCMYK = 3,
  };

  // Opaque black: the RGB kind with all four bytes 0.
  GY_COLOR();

  void SetColorRGB(GY_ARGB const& argb);
  void SetColorARGB(GY_ARGB const& argb);
  void SetColorCMYK(GY_CMYK const& cmyk);
  void SetValue(QKULong value);

  // From a 0xAABBGGRR word: red in the low byte, the top byte the alpha;
  // the RGB kind.
  GY_COLOR& operator=(QKULong colorref);

  std::uint8_t GetKind() const { return m_bytes[0]; }
  // The plain kind's number (meaningful for that kind only).
  QKULong GetValue() const;
  // The value bytes as stored, read as ARGB or CMYK.
  GY_ARGB GetARGB() const;
  GY_CMYK GetCMYK() const;

  // Kinds 1 and 2 their bytes, CMYK converted (alpha 255), others all zero.
  GY_ARGB GetConvertedARGB() const;
  GY_ARGB GetConvertedRGB() const { return GetConvertedARGB(); }

  // Kinds and value bytes; bytes 1 to 3 are not compared, and colours of an
  // unknown kind never compare equal.
  bool operator==(GY_COLOR const& other) const;

  // Writes, or reads, by the archive's store mode. A read of an unknown kind
  // fails the archive (the bytes after it could not be placed) and leaves
  // the colour unchanged.
  void Serialize(CQKArch& ar);

 private:
  static constexpr int kKindByte = 0;
  static constexpr int kValueByte = 4;

  void Clear(std::uint8_t kind);
  void SetValueBytes(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);

  // Byte 0 the kind, bytes 1 to 3 kept as they come, bytes 4 to 7 the value.
  std::uint8_t m_bytes[8];
};

void GY_COLOR2RGBColor(GY_COLOR const& color, RGBColor& out);
