/*
 * Converts colours between ARGB and CMYK bytes and keeps one colour as a kind byte plus four value
 * bytes. The kind decides how those four bytes are read, so the setters clear the record, set the
 * kind and then fill in the value. Conversion, comparison and archiving all branch on the kind.
 */
#include "GY_COLOR.h"

#include "CQKArch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Sums past 255 are held at 0: 55 + 100 gives 100, while 200 + 100 gives 0 instead of wrapping
// round.
std::uint8_t ComplementOfSum(int component, int black) {
  int const sum = component + black;
  return sum <= 254 ? static_cast<std::uint8_t>(255 - sum) : 0;
}

// CMYK components travel as percentages in doubles; every byte value comes
// back unchanged through the truncating read.
double ByteToPercent(std::uint8_t value) { return (value * 100.0) / 255.0; }

// A value outside 0 to 100 (or not a number) from a damaged archive is
// brought into the byte's range rather than converted out of it.
std::uint8_t PercentToByte(double percent) {
  double const value = (percent * 255.0) / 100.0;
  // Written as a negation because a comparison with NaN is false, so NaN ends here too. Both
  // limits are tested before the cast, which is undefined for values that don't fit.
  if (!(value > 0.0)) return 0;
  if (value >= 255.0) return 255;
  return static_cast<std::uint8_t>(value);
}

}  // namespace

void GY_ARGB::ConvertToCMYK(GY_CMYK& cmyk) const {
  int c = 255 - red;
  int m = 255 - green;
  int y = 255 - blue;
  // The part common to all three inks moves to black. Red 200, green 100, blue 50 gives 55, 155,
  // 205, so black is 55 and the rest 0, 100, 150; converting back yields the same colour. Alpha is
  // lost.
  int const k = std::min({c, m, y});
  c -= k;
  m -= k;
  y -= k;
  cmyk = GY_CMYK{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(m),
                 static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(k)};
}

GY_ARGB::operator GY_CMYK() const {
  GY_CMYK cmyk;
  ConvertToCMYK(cmyk);
  return cmyk;
}

// Leaves alpha as the caller had it, since CMYK carries none; the operator below therefore starts
// from 255.
void GY_CMYK::ConvertToARGB(GY_ARGB& argb) const {
  argb.red = ComplementOfSum(cyan, black);
  argb.green = ComplementOfSum(magenta, black);
  argb.blue = ComplementOfSum(yellow, black);
}

GY_CMYK::operator GY_ARGB() const {
  GY_ARGB argb{255, 0, 0, 0};
  ConvertToARGB(argb);
  return argb;
}

GY_COLOR::GY_COLOR() { SetColorRGB(GY_ARGB::clBlack); }

void GY_COLOR::Clear(std::uint8_t kind) {
  // Clears the bytes beside the value as well, since Serialize writes them out.
  std::memset(m_bytes, 0, sizeof m_bytes);
  m_bytes[kKindByte] = kind;
}

void GY_COLOR::SetValueBytes(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  m_bytes[kValueByte] = b0;
  m_bytes[kValueByte + 1] = b1;
  m_bytes[kValueByte + 2] = b2;
  m_bytes[kValueByte + 3] = b3;
}

// Alpha is stored here too; only the kind differs from SetColorARGB.
void GY_COLOR::SetColorRGB(GY_ARGB const& argb) {
  Clear(kRGB);
  SetValueBytes(argb.alpha, argb.red, argb.green, argb.blue);
}

void GY_COLOR::SetColorARGB(GY_ARGB const& argb) {
  Clear(kARGB);
  SetValueBytes(argb.alpha, argb.red, argb.green, argb.blue);
}

void GY_COLOR::SetColorCMYK(GY_CMYK const& cmyk) {
  Clear(kCMYK);
  SetValueBytes(cmyk.cyan, cmyk.magenta, cmyk.yellow, cmyk.black);
}

// Low byte first whatever the machine's byte order: 0x04030201 is kept as 1, 2, 3, 4, and GetValue
// reverses it.
void GY_COLOR::SetValue(QKULong value) {
  Clear(kPlain);
  SetValueBytes(static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24));
}

// Red is in the lowest byte: 0x00332211 gives red 0x11, green 0x22, blue 0x33. The result is an
// RGB colour with alpha first, so GetValue then returns 0x33221100, not the number assigned.
GY_COLOR& GY_COLOR::operator=(QKULong colorref) {
  GY_ARGB argb;
  argb.alpha = static_cast<std::uint8_t>(colorref >> 24);
  argb.red = static_cast<std::uint8_t>(colorref);
  argb.green = static_cast<std::uint8_t>(colorref >> 8);
  argb.blue = static_cast<std::uint8_t>(colorref >> 16);
  SetColorRGB(argb);
  return *this;
}

QKULong GY_COLOR::GetValue() const {
  return QKULong(m_bytes[kValueByte]) | QKULong(m_bytes[kValueByte + 1]) << 8 |
         QKULong(m_bytes[kValueByte + 2]) << 16 | QKULong(m_bytes[kValueByte + 3]) << 24;
}

GY_ARGB GY_COLOR::GetARGB() const {
  return GY_ARGB{m_bytes[kValueByte], m_bytes[kValueByte + 1], m_bytes[kValueByte + 2],
                 m_bytes[kValueByte + 3]};
}

GY_CMYK GY_COLOR::GetCMYK() const {
  return GY_CMYK{m_bytes[kValueByte], m_bytes[kValueByte + 1], m_bytes[kValueByte + 2],
                 m_bytes[kValueByte + 3]};
}

GY_ARGB GY_COLOR::GetConvertedARGB() const {
  switch (GetKind()) {
    case kRGB:
    case kARGB:
      return GetARGB();
    case kCMYK:
      return GY_ARGB(GetCMYK());
    // A plain number is not taken for a colour and gives the default value, as an unknown kind
    // does.
    default:
      return GY_ARGB{};
  }
}

bool GY_COLOR::operator==(GY_COLOR const& other) const {
  // Colours of different kinds are unequal even if they convert to the same ARGB, and a kind above
  // kCMYK equals nothing, itself included.
  if (GetKind() != other.GetKind() || GetKind() > kCMYK) return false;
  return std::memcmp(m_bytes + kValueByte, other.m_bytes + kValueByte, 4) == 0;
}

void GY_COLOR2RGBColor(GY_COLOR const& color, RGBColor& out) {
  GY_ARGB const argb = color.GetConvertedRGB();
  // 257 repeats the byte in both halves, so 255 becomes 65535.
  out.red = static_cast<std::uint16_t>(argb.red * 257);
  out.green = static_cast<std::uint16_t>(argb.green * 257);
  out.blue = static_cast<std::uint16_t>(argb.blue * 257);
}

void GY_COLOR::Serialize(CQKArch& ar) {
  if (ar.IsStoring()) {
    // The kind is among these leading bytes, and the reader needs it to know what follows.
    for (int i = 0; i < kValueByte; ++i) ar << m_bytes[i];
    switch (GetKind()) {
      case kPlain:
        ar << GetValue();
        break;
      case kRGB:
      case kARGB:
        for (int i = kValueByte; i < kValueByte + 4; ++i) ar << m_bytes[i];
        break;
      case kCMYK:
        for (int i = kValueByte; i < kValueByte + 4; ++i) ar << ByteToPercent(m_bytes[i]);
        break;
      default:
        break;
    }
    return;
  }

  if (!ar.CheckCountBeforeRead(kValueByte, 1)) return;
  // Reading fills this copy, and the colour changes only at the end, so an early return leaves it
  // as it was.
  std::uint8_t read[8] = {};
  for (int i = 0; i < kValueByte; ++i) ar >> read[i];
  switch (read[kKindByte]) {
    case kPlain: {
      if (!ar.CheckCountBeforeRead(1, sizeof(QKULong))) return;
      QKULong value = 0;
      ar >> value;
      // Spreads the number in the byte order SetValue uses.
      for (int i = 0; i < 4; ++i) read[kValueByte + i] = static_cast<std::uint8_t>(value >> (8 * i));
      break;
    }
    case kRGB:
    case kARGB:
      if (!ar.CheckCountBeforeRead(4, 1)) return;
      for (int i = kValueByte; i < kValueByte + 4; ++i) ar >> read[i];
      break;
    case kCMYK:
      if (!ar.CheckCountBeforeRead(4, sizeof(double))) return;
      for (int i = kValueByte; i < kValueByte + 4; ++i) {
        double percent = 0.0;
        ar >> percent;
        read[i] = PercentToByte(percent);
      }
      break;
    default:
      // The value of an unknown kind has no known length: what follows
      // could not be placed.
      ar.SetError(EQKArchError::InvalidValue);
      return;
  }
  std::memcpy(m_bytes, read, sizeof m_bytes);
}
