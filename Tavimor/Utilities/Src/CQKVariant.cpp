/*
 * Holds one value of a type chosen at run time, converts it on reading and stores it to or loads
 * it from an archive. m_type says which member of m_value, or which of the m_text and m_blob
 * records, is in use, and the setters drop storage of another kind when they switch it. Getters
 * answer with zero, empty text or null when the held type has no conversion. Serialize writes the
 * type ahead of the value and, on loading, checks the bytes left before it reads; a load that
 * fails there leaves the variant empty.
 */
#include "CQKVariant.h"

#include "CQKArch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <limits>
#include <utility>

namespace {

constexpr wchar_t kEmptyText[] = L"";

// Toward zero, saturating at the 32-bit limits; NaN gives the lowest value.
QKLong TruncateToLong(double value) {
  constexpr double kMax = std::numeric_limits<QKLong>::max();
  constexpr double kMin = std::numeric_limits<QKLong>::min();
  // NaN is tested first because casting it, like casting a double out of range, is undefined. So
  // -3.9 gives -3 and 3e9 gives 2147483647.
  if (std::isnan(value) || value <= kMin) return std::numeric_limits<QKLong>::min();
  if (value >= kMax) return std::numeric_limits<QKLong>::max();
  return static_cast<QKLong>(value);
}

QKULong TextLength(CQKVariant::SQKVariantText const& text) {
  if (!text.text) return 0;
  // The terminator is always inside the capacity; the bound guards a
  // record that lost it.
  QKULong length = 0;
  while (length < text.capacity && text.text[length] != L'\0') ++length;
  return length;
}

}  // namespace

bool operator==(CQKVariant::SQKVariantText const& a, CQKVariant::SQKVariantText const& b) {
  // A null text equals only another null text, so a record without storage differs from one that
  // holds an allocated empty string.
  if (!a.text || !b.text) return !a.text && !b.text;
  // Spare capacity plays no part: "ab" in room for 3 characters equals "ab" in room for 10.
  QKULong const length = TextLength(a);
  return length == TextLength(b) &&
         std::wmemcmp(a.text.get(), b.text.get(), length) == 0;
}

bool operator==(CQKVariant::SQKVariantBlob const& a, CQKVariant::SQKVariantBlob const& b) {
  if (a.size != b.size) return false;
  // Blobs of size zero are equal without a look at their data, which may be null.
  return a.size == 0 || std::memcmp(a.data.get(), b.data.get(), a.size) == 0;
}

CQKVariant::CQKVariant(CQKVariant const& other) { CopyFrom(other); }

CQKVariant::CQKVariant(CQKVariant&& other) noexcept
    : m_type(other.m_type),
      m_value(other.m_value),
      m_text(std::move(other.m_text)),
      m_blob(std::move(other.m_blob)) {
  // The records are replaced whole, so the source keeps no capacity or size for storage that has
  // moved away; Reset then makes it vtEmpty.
  other.m_text = SQKVariantText{};
  other.m_blob = SQKVariantBlob{};
  other.Reset();
}

CQKVariant& CQKVariant::operator=(CQKVariant const& other) {
  // Without this test a self-assignment would free the text or blob it is about to copy.
  if (this != &other) {
    ReleaseStorage();
    CopyFrom(other);
  }
  return *this;
}

CQKVariant& CQKVariant::operator=(CQKVariant&& other) noexcept {
  if (this != &other) {
    m_type = other.m_type;
    m_value = other.m_value;
    m_text = std::move(other.m_text);
    m_blob = std::move(other.m_blob);
    other.m_text = SQKVariantText{};
    other.m_blob = SQKVariantBlob{};
    other.Reset();
  }
  return *this;
}

// Text and blob storage are copied, never shared.
void CQKVariant::CopyFrom(CQKVariant const& other) {
  // Expects both records to be released already: at most one is filled below and the other is not
  // cleared.
  m_type = other.m_type;
  m_value = other.m_value;
  // The whole capacity is copied, spare room and terminator included. A text or blob type that has
  // no storage stays without it in the copy.
  if (other.m_type == vtText && other.m_text.text) {
    m_text.text = std::make_unique<wchar_t[]>(other.m_text.capacity);
    std::wmemcpy(m_text.text.get(), other.m_text.text.get(), other.m_text.capacity);
    m_text.capacity = other.m_text.capacity;
  } else if (other.m_type == vtBlob && other.m_blob.data) {
    m_blob.data = std::make_unique<unsigned char[]>(other.m_blob.capacity);
    std::memcpy(m_blob.data.get(), other.m_blob.data.get(), other.m_blob.capacity);
    m_blob.capacity = other.m_blob.capacity;
    m_blob.size = other.m_blob.size;
  }
}

void CQKVariant::ReleaseStorage() {
  m_text = SQKVariantText{};
  m_blob = SQKVariantBlob{};
}

void CQKVariant::Reset() {
  ReleaseStorage();
  m_type = vtEmpty;
  m_value.doubleValue = 0.0;
}

// Has to run before the new value is written, because it zeroes m_value as well as dropping the
// storage.
void CQKVariant::SetScalar(EQKVariantType type) {
  ReleaseStorage();
  m_type = type;
  m_value.doubleValue = 0.0;
}

void CQKVariant::SetValue(unsigned char value) {
  SetScalar(vtByte);
  m_value.byteValue = value;
}

void CQKVariant::SetValue(long value) {
  SetScalar(vtLong);
  // Where long has 64 bits, a value outside the QKLong range is held at the nearest limit:
  // 5000000000 is stored as 2147483647.
  m_value.longValue = static_cast<QKLong>(std::clamp<long>(value, std::numeric_limits<QKLong>::min(),
                                                          std::numeric_limits<QKLong>::max()));
}

void CQKVariant::SetValue(float value) {
  SetScalar(vtFloat);
  m_value.floatValue = value;
}

void CQKVariant::SetValue(int value) {
  SetScalar(vtInt);
  m_value.intValue = value;
}

void CQKVariant::SetValue(double value) {
  SetScalar(vtDouble);
  m_value.doubleValue = value;
}

void CQKVariant::SetValue(bool value) {
  SetScalar(vtBool);
  m_value.boolValue = value;
}

void CQKVariant::SetValue(wchar_t const* text) {
  // A null pointer gives a vtText variant with empty text, not a vtEmpty one.
  if (!text) text = kEmptyText;
  StoreText(text, std::wcslen(text));
}

// Shorter text goes into the storage already held; the copy tolerates a
// source inside that storage.
void CQKVariant::StoreText(wchar_t const* text, std::size_t length) {
  m_blob = SQKVariantBlob{};
  m_value.doubleValue = 0.0;
  // Capacity counts the terminator, so "abc" needs room for 4 characters.
  if (m_type == vtText && m_text.text && m_text.capacity >= length + 1) {
    std::wmemmove(m_text.text.get(), text, length);
  } else {
    // The new storage is filled before the old one is released, since the source may lie in the
    // old one.
    auto storage = std::make_unique<wchar_t[]>(length + 1);
    std::wmemcpy(storage.get(), text, length);
    m_text.text = std::move(storage);
    m_text.capacity = static_cast<QKULong>(length + 1);
  }
  // Written only after the copy, because it may fall on a character of the source. Setting
  // "abcdef" to its own tail "cdef" moves 4 characters to the front and then ends the text at
  // index 4.
  m_text.text[length] = L'\0';
  m_type = vtText;
}

void CQKVariant::SetValue(void const* data, QKULong size) {
  // Null data is taken as an empty blob whatever size is passed; the type still becomes vtBlob.
  if (!data) size = 0;
  m_text = SQKVariantText{};
  m_value.doubleValue = 0.0;
  // Storage that is large enough is reused and keeps its capacity: 4 bytes set over a 10-byte blob
  // leave size 4 and capacity 10. memmove allows the source to lie inside it.
  if (m_type == vtBlob && m_blob.data && m_blob.capacity >= size) {
    if (size != 0) std::memmove(m_blob.data.get(), data, size);
  } else {
    auto storage = std::make_unique<unsigned char[]>(size);
    if (size != 0) std::memcpy(storage.get(), data, size);
    m_blob.data = std::move(storage);
    m_blob.capacity = size;
  }
  m_blob.size = size;
  m_type = vtBlob;
}

unsigned char CQKVariant::AsByte() const {
  // There is no conversion from the other types, not even from a vtLong that would fit.
  return m_type == vtByte ? m_value.byteValue : 0;
}

QKLong CQKVariant::AsLong() const {
  // Byte, bool and text values are not converted and give 0, like an empty variant. Floating-point
  // values are truncated and saturate.
  switch (m_type) {
    case vtLong:
      return m_value.longValue;
    case vtInt:
      return m_value.intValue;
    case vtFloat:
      return TruncateToLong(m_value.floatValue);
    case vtDouble:
      return TruncateToLong(m_value.doubleValue);
    default:
      return 0;
  }
}

float CQKVariant::AsFloat() const {
  switch (m_type) {
    case vtLong:
      // A float holds whole numbers exactly only up to 2^24, so larger ones may be rounded.
      return static_cast<float>(m_value.longValue);
    case vtInt:
      return static_cast<float>(m_value.intValue);
    case vtFloat:
      return m_value.floatValue;
    case vtDouble:
      return static_cast<float>(m_value.doubleValue);
    default:
      return 0.0f;
  }
}

double CQKVariant::AsDouble() const {
  switch (m_type) {
    case vtLong:
      return m_value.longValue;
    case vtInt:
      return m_value.intValue;
    case vtFloat:
      return m_value.floatValue;
    case vtDouble:
      return m_value.doubleValue;
    default:
      return 0.0;
  }
}

bool CQKVariant::AsBoolean() const {
  // Only the integer types and bool count: a vtDouble of 1.0 or a vtByte of 1 gives false.
  switch (m_type) {
    case vtLong:
      return m_value.longValue != 0;
    case vtInt:
      return m_value.intValue != 0;
    case vtBool:
      return m_value.boolValue;
    default:
      return false;
  }
}

wchar_t const* CQKVariant::AsText() const {
  // The result is never null. It points into the variant's own storage when there is text, so it
  // must not be used after the variant is changed or destroyed.
  return m_type == vtText && m_text.text ? m_text.text.get() : kEmptyText;
}

void const* CQKVariant::AsBlob() const {
  QKULong size = 0;
  return AsBlob(size);
}

void const* CQKVariant::AsBlob(QKULong& size) const {
  size = 0;
  // An empty blob gives null even when storage is held, and size has already been set to 0 for
  // that case.
  if (m_type != vtBlob || !m_blob.data || m_blob.size == 0) return nullptr;
  size = m_blob.size;
  return m_blob.data.get();
}

QKULong CQKVariant::GetSize() const {
  switch (m_type) {
    case vtByte:
      return 1;
    case vtLong:
    case vtFloat:
    case vtInt:
    case vtBool:
      return 4;
    case vtDouble:
      return 8;
    case vtText:
      // Counted in characters without the terminator, whereas a blob is counted in bytes.
      return TextLength(m_text);
    case vtBlob:
      return m_blob.size;
    default:
      return 0;
  }
}

bool CQKVariant::operator==(CQKVariant const& other) const {
  // No conversion takes place: a vtInt of 5 and a vtLong of 5 are different.
  if (m_type != other.m_type) return false;
  switch (m_type) {
    case vtByte:
      return m_value.byteValue == other.m_value.byteValue;
    case vtLong:
      return m_value.longValue == other.m_value.longValue;
    case vtInt:
      return m_value.intValue == other.m_value.intValue;
    case vtBool:
      return m_value.boolValue == other.m_value.boolValue;
    case vtFloat:
      return m_value.floatValue == other.m_value.floatValue;
    case vtDouble: {
      // Doubles are equal within kDoubleTolerance, while floats must match exactly. Since near
      // values chain, a equal to b and b equal to c does not make a equal to c.
      double const d = m_value.doubleValue - other.m_value.doubleValue;
      return d >= -kDoubleTolerance && d <= kDoubleTolerance;
    }
    case vtText:
      return m_text == other.m_text;
    case vtBlob:
      return m_blob == other.m_blob;
    default:
      return true;
  }
}

void CQKVariant::Serialize(CQKArch& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<QKLong>(m_type);
    WriteValue(ar);
    return;
  }
  // Cleared before the first check, so every early return below leaves an empty variant, and the
  // readers can rely on records without storage.
  Reset();
  if (!ar.CheckCountBeforeRead(1, sizeof(QKLong))) return;
  QKLong type = 0;
  ar >> type;
  // An unknown type cannot be skipped: its value's length is unknown, so
  // everything after it would be misread.
  if (type < 0 || type > static_cast<QKLong>(vtBlob)) {
    ar.SetError(EQKArchError::InvalidValue);
    return;
  }
  // Set before the call because ReadValue chooses the reader by m_type; if that fails, Reset takes
  // the type back.
  m_type = static_cast<QKULong>(type);
  if (!ReadValue(ar)) Reset();
}

void CQKVariant::WriteValue(CQKArch& ar) const {
  switch (m_type) {
    case vtByte:
      ar << m_value.byteValue;
      break;
    case vtLong:
      ar << m_value.longValue;
      break;
    case vtFloat:
      ar << m_value.floatValue;
      break;
    case vtText: {
      // A count of characters, unlike the byte count of a wide string.
      QKULong const length = TextLength(m_text);
      ar << length;
      if (length != 0) ar.Write(m_text.text.get(), length * sizeof(wchar_t), IQKBaseFile::dtWideText);
      break;
    }
    case vtInt:
      ar << m_value.intValue;
      break;
    case vtDouble:
      ar << m_value.doubleValue;
      break;
    case vtBool:
      ar << m_value.boolValue;
      break;
    case vtBlob:
      ar << m_blob.size;
      if (m_blob.size != 0) ar.Write(m_blob.data.get(), m_blob.size, IQKBaseFile::dtBytes);
      break;
    // An empty variant is written as its type alone, and ReadValue accordingly reads nothing for
    // vtEmpty.
    default:
      break;
  }
}

namespace {

// A scalar is read only when all its bytes are there.
template <class T>
bool ReadScalar(CQKArch& ar, T& value, QKULong size) {
  if (!ar.CheckCountBeforeRead(1, size)) return false;
  ar >> value;
  return true;
}

}  // namespace

bool CQKVariant::ReadValue(CQKArch& ar) {
  switch (m_type) {
    case vtEmpty:
      return true;
    case vtByte:
      return ReadScalar(ar, m_value.byteValue, 1);
    case vtLong:
      return ReadScalar(ar, m_value.longValue, 4);
    case vtFloat:
      return ReadScalar(ar, m_value.floatValue, 4);
    case vtText:
      return ReadText(ar);
    case vtInt:
      return ReadScalar(ar, m_value.intValue, 4);
    case vtDouble:
      return ReadScalar(ar, m_value.doubleValue, 8);
    case vtBool:
      return ReadScalar(ar, m_value.boolValue, 1);
    case vtBlob:
      return ReadBlob(ar);
    default:
      return false;
  }
}

bool CQKVariant::ReadText(CQKArch& ar) {
  if (!ar.CheckCountBeforeRead(1, sizeof(QKULong))) return false;
  QKULong count = 0;
  ar >> count;
  // Checked against the bytes left before anything is allocated.
  if (!ar.CheckCountBeforeRead(count, 2)) return false;
  std::uint64_t const memoryBytes = std::uint64_t{count} * sizeof(wchar_t);
  // The product is formed in 64 bits because it can exceed QKULong. With a 4-byte wchar_t and a
  // 32-bit QKULong, 2^30 characters make 2^32 bytes, which would wrap to 0.
  if (memoryBytes > std::numeric_limits<QKULong>::max()) {
    ar.SetError(EQKArchError::CountTooLarge);
    return false;
  }
  // Room for the terminator that the wide-text read always stores.
  m_text.text = std::make_unique<wchar_t[]>(std::size_t{count} + 1);
  m_text.capacity = count + 1;
  if (count != 0) ar.Read(m_text.text.get(), static_cast<QKULong>(memoryBytes), IQKBaseFile::dtWideText);
  m_text.text[count] = L'\0';
  return true;
}

bool CQKVariant::ReadBlob(CQKArch& ar) {
  if (!ar.CheckCountBeforeRead(1, sizeof(QKULong))) return false;
  QKULong count = 0;
  ar >> count;
  if (!ar.CheckCountBeforeRead(count, 1)) return false;
  // An empty blob gets no storage; its data stays null, which the other methods accept together
  // with size 0.
  if (count != 0) {
    m_blob.data = std::make_unique<unsigned char[]>(count);
    ar.Read(m_blob.data.get(), count, IQKBaseFile::dtBytes);
  }
  m_blob.capacity = count;
  m_blob.size = count;
  return true;
}
