#pragma once
// The tagged value of the framework: the kernel property store, property
// change events, variant style attributes and dialogs pass settings as
// variants. Numbers convert between the numeric kinds; text is never parsed
// from or formatted to numbers.

#include <cstddef>
#include <memory>

#include "QKTypes.h"

class CQKArch;

class CQKVariant {
 public:
  // Stored as a signed 32-bit word before the value on every archive.
  enum EQKVariantType : QKULong {
    vtEmpty = 0,
    vtByte = 1,
    vtLong = 2,
    vtFloat = 3,
    vtText = 4,
    vtInt = 5,
    vtDouble = 6,
    vtBool = 7,
    vtBlob = 8,
  };

  // Owned zero-terminated text; capacity counts characters, terminator
  // included.
  struct SQKVariantText {
    std::unique_ptr<wchar_t[]> text;
    QKULong capacity = 0;
  };

  // Owned bytes; capacity is what was allocated, size what is used.
  struct SQKVariantBlob {
    std::unique_ptr<unsigned char[]> data;
    QKULong capacity = 0;
    QKULong size = 0;
  };

  // Doubles closer than this compare equal.
  static constexpr double kDoubleTolerance = 1e-6;

  CQKVariant() = default;
  CQKVariant(CQKVariant const& other);
  CQKVariant(CQKVariant&& other) noexcept;
  ~CQKVariant() = default;

  CQKVariant& operator=(CQKVariant const& other);
  CQKVariant& operator=(CQKVariant&& other) noexcept;

  void SetValue(unsigned char value);
  // The framework's long is 32 bits: a wider value saturates.
  void SetValue(long value);
  void SetValue(float value);
  void SetValue(int value);
  void SetValue(double value);
  void SetValue(bool value);
  // Reuses the storage when it is large enough; null sets the empty text.
  void SetValue(wchar_t const* text);
  // The same reuse rule in bytes; null data sets an empty blob.
  void SetValue(void const* data, QKULong size);

  void Reset();

  QKULong GetType() const { return m_type; }
  bool IsEmpty() const { return m_type == vtEmpty; }

  unsigned char AsByte() const;
  // Truncated toward zero and saturated at the 32-bit limits; NaN gives the
  // lowest value.
  QKLong AsLong() const;
  int AsInteger() const { return AsLong(); }
  float AsFloat() const;
  double AsDouble() const;
  bool AsBoolean() const;
  // Never null: the variant's own text or a constant empty text.
  wchar_t const* AsText() const;
  // Null unless a non-empty blob is held.
  void const* AsBlob() const;
  void const* AsBlob(QKULong& size) const;

  // Bytes of the value: characters for a text (terminator excluded), bytes
  // for a blob.
  QKULong GetSize() const;

  SQKVariantText const& GetTextRecord() const { return m_text; }
  SQKVariantBlob const& GetBlobRecord() const { return m_blob; }

  bool operator==(CQKVariant const& other) const;

  // The type word, then the value. A read that meets an unknown type or a
  // count beyond the bytes left fails the archive and leaves the variant
  // empty.
  void Serialize(CQKArch& ar);

 private:
  union Scalar {
    unsigned char byteValue;
    QKLong longValue;
    float floatValue;
    int intValue;
    bool boolValue;
    double doubleValue;
  };

  void ReleaseStorage();
  void SetScalar(EQKVariantType type);
  void CopyFrom(CQKVariant const& other);
  void StoreText(wchar_t const* text, std::size_t length);

  void WriteValue(CQKArch& ar) const;
  bool ReadValue(CQKArch& ar);
  bool ReadText(CQKArch& ar);
  bool ReadBlob(CQKArch& ar);

  QKULong m_type = vtEmpty;
  Scalar m_value{.doubleValue = 0.0};
  SQKVariantText m_text;
  SQKVariantBlob m_blob;
};

bool operator==(CQKVariant::SQKVariantText const& a, CQKVariant::SQKVariantText const& b);
bool operator==(CQKVariant::SQKVariantBlob const& a, CQKVariant::SQKVariantBlob const& b);
