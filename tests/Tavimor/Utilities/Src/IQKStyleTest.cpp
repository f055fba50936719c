/*
 * Checks that the typed attribute lookup of a style returns an attribute only if it has the
 * requested class, and that it honours the own-only and create flags. TestStyle supplies the
 * untyped GetAttrib beneath it: attributes live in a map by id, a miss goes on to the master
 * style, and only then may a new attribute be made. A last test covers the reset of the dynamic
 * flag words.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "CGYFont.h"
#include "CQKGDynamicFlags.h"
#include "IQKStyle.h"
#include "IQKStyleAttribColor.h"
#include "IQKStyleAttribVariant.h"
#include "IQKStyleContainer.h"

// The drawing library's pens and brushes: only their names matter to the
// framework; this test completes them so that a style can be built. The
// font value is the framework's own.
class CGYPen {};
class CGYBrush {};

namespace {

// Lets the tests use plain numbers as attribute ids; the map in TestStyle only compares them.
EQKDStyleAttribID Id(int value) { return static_cast<EQKDStyleAttribID>(value); }

class VariantAttrib : public IQKStyleAttribVariant {
 public:
  explicit VariantAttrib(EQKDStyleAttribID id) : m_id(id) {}
  EQKDStyleAttribID GetAttribID() const override { return m_id; }
  // Each overload passes its argument on with its type unchanged, so the variant's own overloads
  // decide what is stored.
  void SetValue(wchar_t const* value) override { m_value.SetValue(value); }
  void SetValue(double value) override { m_value.SetValue(value); }
  void SetValue(int value) override { m_value.SetValue(value); }
  void SetValue(bool value) override { m_value.SetValue(value); }
  void SetValue(unsigned char value) override { m_value.SetValue(value); }
  void SetValue(long value) override { m_value.SetValue(value); }
  void SetValue(float value) override { m_value.SetValue(value); }
  void SetValue(CQKVariant value) override { m_value = value; }
  CQKVariant GetValue() const override { return m_value; }

 private:
  EQKDStyleAttribID m_id;
  CQKVariant m_value;
};

class ColorAttrib : public IQKStyleAttribColor {
 public:
  explicit ColorAttrib(EQKDStyleAttribID id) : m_id(id) {}
  EQKDStyleAttribID GetAttribID() const override { return m_id; }
  void SetValue(GY_COLOR value) override { m_value = value; }
  GY_COLOR GetValue() const override { return m_value; }

 private:
  EQKDStyleAttribID m_id;
  GY_COLOR m_value;
};

// A derived attribute class: the typed lookup accepts subclasses.
class SpecialColorAttrib : public ColorAttrib {
 public:
  using ColorAttrib::ColorAttrib;
};

// A minimal style: own attributes in a map, lookups through the master.
class TestStyle : public IQKStyle {
 public:
  void SetName(std::wstring const& name) override { m_name = name; }
  std::wstring GetName() const override { return m_name; }
  IQKStyle* GetMasterStyle() const override { return m_master; }
  void SetMasterStyle(IQKStyle* master) override { m_master = master; }
  // The tests add their attributes through Put, so this override only completes the interface.
  IQKStyleAttrib* AddAttrib(EQKDStyleAttribID, ClassID const*) override { return nullptr; }
  void DelAttrib(EQKDStyleAttribID id) override { m_attribs.erase(id); }
  void ClearAttrib() override { m_attribs.clear(); }
  // The search order is own attributes, then the master chain, then creation. A style's own
  // attribute therefore hides one with the same id in its master.
  IQKStyleAttrib* GetAttrib(EQKDStyleAttribID id, bool ownOnly, bool create) override {
    if (auto it = m_attribs.find(id); it != m_attribs.end()) return it->second.get();
    if (!ownOnly && m_master) {
      // The master is asked with create off, so that a missing attribute is made in the style the
      // caller asked and not in a master that other styles may share. With ownOnly off, the search
      // can climb on to the master's own master.
      if (IQKStyleAttrib* found = m_master->GetAttrib(id, false, false)) return found;
    }
    // The new attribute is a VariantAttrib whatever class the caller has in mind.
    if (create) return Put(std::make_unique<VariantAttrib>(id));
    return nullptr;
  }
  void Assign(IQKStyle*) override {}
  void MergeWith(IQKStyle*, bool, bool) override {}
  CGYPen MakePenByStyle(int, int, int, bool) override { return {}; }
  CGYBrush MakeBrushByStyle(int, int, int, bool, TQKRect<double>*) override { return {}; }
  CGYFont MakeFontByStyle(int, int, int, int) override { return {}; }

  // Takes ownership and returns a plain pointer that stays valid until the id is replaced, deleted
  // or cleared, or the style is destroyed. An attribute already stored under the same id is
  // destroyed.
  IQKStyleAttrib* Put(std::unique_ptr<IQKStyleAttrib> attrib) {
    IQKStyleAttrib* raw = attrib.get();
    // The id is read before attrib is emptied, because std::move is only a cast and the transfer
    // happens inside the assignment.
    m_attribs[attrib->GetAttribID()] = std::move(attrib);
    return raw;
  }

 private:
  std::wstring m_name;
  // Not owned: the master has to outlive the styles that point to it.
  IQKStyle* m_master = nullptr;
  std::map<EQKDStyleAttribID, std::unique_ptr<IQKStyleAttrib>> m_attribs;
};

}  // namespace

TEST(IQKStyleTest, TypedLookupAnswersOnlyTheMatchingClass) {
  TestStyle style;
  style.Put(std::make_unique<VariantAttrib>(Id(3)));
  style.Put(std::make_unique<SpecialColorAttrib>(Id(1)));

  EXPECT_NE(style.GetAttrib(Id(3), false, false), nullptr);
  // The attribute exists but is of another class, and the answer is null, just as for the unknown
  // id 9 below.
  EXPECT_EQ(style.GetAttribT<IQKStyleAttribColor>(Id(3), false, false), nullptr);
  EXPECT_NE(style.GetAttribT<IQKStyleAttribVariant>(Id(3), false, false), nullptr);

  // Derived classes pass the test of their base.
  EXPECT_NE(style.GetAttribT<ColorAttrib>(Id(1), false, false), nullptr);
  EXPECT_NE(style.GetAttribT<SpecialColorAttrib>(Id(1), false, false), nullptr);
  EXPECT_EQ(style.GetAttribT<VariantAttrib>(Id(1), false, false), nullptr);

  EXPECT_EQ(style.GetAttribT<VariantAttrib>(Id(9), false, false), nullptr);
}

TEST(IQKStyleTest, TypedLookupPassesTheFlagsOn) {
  TestStyle master;
  master.Put(std::make_unique<ColorAttrib>(Id(5)));
  TestStyle style;
  style.SetMasterStyle(&master);

  EXPECT_NE(style.GetAttribT<IQKStyleAttribColor>(Id(5), false, false), nullptr);
  // Own-only stops at the style itself, so the colour that was just found through the master is no
  // longer seen.
  EXPECT_EQ(style.GetAttribT<IQKStyleAttribColor>(Id(5), true, false), nullptr);
  // Id 6 is in neither style, so the create flag has to reach GetAttrib for anything to come back.
  auto* created = style.GetAttribT<IQKStyleAttribVariant>(Id(6), true, true);
  ASSERT_NE(created, nullptr);
  created->SetValue(2.5);
  // Own-only and without create: finding 2.5 here shows that the attribute made above was stored
  // in this style and not handed out as a temporary.
  EXPECT_EQ(style.GetAttribT<VariantAttrib>(Id(6), true, false)->GetValue().AsDouble(), 2.5);
}

TEST(CQKGDynamicFlagsTest, ResetClearsAllThreeWords) {
  CQKGDynamicFlags flags;
  flags.words[CQKGDynamicFlags::kRowsChanged] = 1;
  // One word has all its bits set, so clearing just some of the bits would show up.
  flags.words[CQKGDynamicFlags::kColumnsChanged] = 0xFFFFFFFFu;
  flags.words[CQKGDynamicFlags::kContentFrameChanged] = 7;
  flags.Reset();
  for (QKULong word : flags.words) EXPECT_EQ(word, 0u);
}
