/*
 * Checks run-time class records: finding a base part inside an object, creating and destroying
 * objects through their record, and saving a class name that leads a reader back to the record.
 * The small classes below get records, and the fixture registers them by name before the first
 * test. Address lookups go from object to record, while archive reads go the other way: a name is
 * looked up in the registry, the record creates the object, and the object then reads its own
 * fields. Records left unregistered or without a creator provide the failing reads.
 */
#include "RTTIObject.h"

#include <gtest/gtest.h>

#include <string>

#include "../Files/ArchiveTestBytes.h"

using namespace archive_test;

namespace {

// A small hierarchy with two run-time typed bases, each holding data, so
// that the bases' parts lie at different addresses.
class TShapeA : public RTTIObject {
    QK_DECLARE_RTTI(TShapeA);
    int a = 1;
};

class TShapeB : public RTTIObject {
    QK_DECLARE_RTTI(TShapeB);
    double b = 2;
};

// Inheritance is not virtual, so an object holds two separate RTTIObject parts. A direct
// conversion to RTTIObject* is ambiguous and has to name TShapeA or TShapeB on the way.
class TShapeAB : public TShapeA, public TShapeB {
    QK_DECLARE_RTTI(TShapeAB);
};

class TShapeABC : public TShapeAB {
    QK_DECLARE_RTTI(TShapeABC);
};

// The inline form needs its record declared first.
QK_DEFINE_CLASS_RECORD(TUnrelated, RTTIObject);

class TUnrelated : public RTTIObject {
    QK_RTTI_INLINE(TUnrelated, RTTIObject)
};

// A creatable class that records its life and carries fields.
class TStored : public RTTIObject {
    QK_DECLARE_RTTI(TStored);
    void Serialize(CQKArch& archive) override
    {
        // The fields carry no tags on the archive, so reading must follow the order of writing:
        // number, then text.
        if (archive.IsStoring())
            archive << number << text;
        else
            archive >> number >> text;
    }
    void AfterCreate() override { ++afterCreateCalls; }
    void BeforeDestroy() override { ++*beforeDestroyCalls; }

    int number = 0;
    std::string text;
    int afterCreateCalls = 0;
    // Points at the object's own counter until a test redirects it, so BeforeDestroy can count
    // without a null check.
    int* beforeDestroyCalls = &unusedCount;
    int unusedCount = 0;
};

QK_DEFINE_CLASS_RECORD(TShapeA, RTTIObject);
QK_DEFINE_CLASS_RECORD(TShapeB, RTTIObject);
QK_DEFINE_CLASS_RECORD(TShapeAB, TShapeA, TShapeB);
QK_DEFINE_CLASS_RECORD(TShapeABC, TShapeAB);
// The creator passed here is what lets a read or CreateObject build a TStored from its record
// alone.
QK_DEFINE_CLASS_RECORD_WITH_CREATE(TStored, &QKCreateObject<TStored>, RTTIObject);
// Has a working creator but is left out of SetUpTestSuite, so a failed lookup can only come from
// the missing registration.
constinit ClassID const class_TNeverRegistered{&QKCreateObject<TStored>, 0, "TNeverRegistered"};
// The opposite case: registered below, so its name is found, but with no creator to call.
constinit ClassID const class_TNotCreatable{nullptr, 0, "TNotCreatable"};

QK_IMPLEMENT_RTTI(TShapeA, RTTIObject)
QK_IMPLEMENT_RTTI(TShapeB, RTTIObject)
QK_IMPLEMENT_RTTI(TShapeAB, TShapeA, TShapeB)
QK_IMPLEMENT_RTTI(TShapeABC, TShapeAB)
QK_IMPLEMENT_RTTI(TStored, RTTIObject)

class RTTIObjectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // GoogleTest runs this once, before the suite's first test, so every test here shares the
        // same registry.
        RegisterFrameworkClassRecords();
        for (ClassID const* record : {&class_TShapeA, &class_TShapeB, &class_TShapeAB, &class_TShapeABC,
                                      &class_TUnrelated, &class_TStored, &class_TNotCreatable})
            record->Register();
    }
};

TEST_F(RTTIObjectTest, AddressOfFindsEachBasePart)
{
    TShapeABC object;
    // From here on only the TShapeA part is known statically; finding TShapeB means going up to
    // the full object and down its other branch.
    RTTIObject const* asA = static_cast<TShapeA const*>(&object);
    EXPECT_EQ(asA->AddressOf(&class_TShapeABC), &object);
    EXPECT_EQ(asA->AddressOf(&class_TShapeAB), static_cast<TShapeAB*>(&object));
    EXPECT_EQ(asA->AddressOf(&class_TShapeA), static_cast<TShapeA*>(&object));
    // Only the second base knows this record: its part is not at the start.
    EXPECT_EQ(asA->AddressOf(&class_TShapeB), static_cast<TShapeB*>(&object));
    // TShapeA comes first and holds data, so TShapeB lies at a nonzero offset. A lookup that
    // returned the object's start for every base would fail here.
    EXPECT_NE(asA->AddressOf(&class_TShapeB), static_cast<void*>(&object));
    // The first base's root part answers first.
    EXPECT_EQ(asA->AddressOf(&class_RTTIObject), static_cast<RTTIObject*>(static_cast<TShapeA*>(&object)));
    EXPECT_EQ(asA->AddressOf(&class_TUnrelated), nullptr);
    EXPECT_EQ(asA->AddressOf(nullptr), nullptr);

    EXPECT_EQ(QKRttiCast<TShapeB>(asA), static_cast<TShapeB*>(&object));
    EXPECT_EQ(QKRttiCast<TUnrelated>(asA), nullptr);
    EXPECT_EQ(QKRttiCast<TShapeB>(nullptr), nullptr);
}

TEST_F(RTTIObjectTest, IsKindOfFollowsBasesThroughLevels)
{
    TShapeABC object;
    TShapeB const& asB = object;
    // The call goes through the second base, yet answers with the full object's class; GetTypeID
    // below names the class it is called on.
    EXPECT_EQ(asB.GetClassID(), &class_TShapeABC);
    EXPECT_EQ(TShapeABC::GetTypeID(), &class_TShapeABC);
    EXPECT_EQ(TShapeAB::GetTypeID(), &class_TShapeAB);
    EXPECT_EQ(TShapeA::GetTypeID(), &class_TShapeA);
    EXPECT_TRUE(asB.IsKindOf(&class_TShapeABC));
    EXPECT_TRUE(asB.IsKindOf(&class_TShapeA));
    EXPECT_TRUE(asB.IsKindOf(&class_RTTIObject));
    EXPECT_FALSE(asB.IsKindOf(&class_TUnrelated));
    EXPECT_FALSE(asB.IsKindOf(nullptr));

    TUnrelated unrelated;
    EXPECT_TRUE(unrelated.IsKindOf(&class_RTTIObject));
    EXPECT_FALSE(unrelated.IsKindOf(&class_TShapeA));
    RTTIObject root;
    EXPECT_EQ(root.AddressOf(&class_RTTIObject), &root);
    EXPECT_EQ(root.GetClassID(), RTTIObject::GetTypeID());
}

TEST_F(RTTIObjectTest, CreateAndDestroyCallTheirHooks)
{
    RTTIObject* object = RTTIObject::CreateObject(&class_TStored);
    auto* stored = QKRttiCast<TStored>(object);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->afterCreateCalls, 1);
    // The record alone creates without the hook.
    RTTIObject* plain = class_TStored.CreateObject(nullptr);
    EXPECT_EQ(QKRttiCast<TStored>(plain)->afterCreateCalls, 0);

    int destroyed = 0;
    // The count must outlive the object, so it goes to a local that can still be read after
    // DestroyObject.
    stored->beforeDestroyCalls = &destroyed;
    // Takes the pointer by reference and sets it to null; stored still holds the old address and
    // must not be used after this.
    RTTIObject::DestroyObject(object);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(destroyed, 1);
    RTTIObject::DestroyObject(object);  // null is left alone
    RTTIObject::DestroyObject(plain);
}

TEST_F(RTTIObjectTest, ClassRecordOnArchiveIsLengthThenName)
{
    CQKArch store(nullptr, 0, CQKArch::smStore);
    class_CQKArch.Save(store);
    // The length is two bytes, low byte first, and the name has no terminator: 2 + 7 = 9 bytes,
    // the position expected after loading.
    EXPECT_EQ(BytesOf(store), (Bytes{7, 0, 'C', 'Q', 'K', 'A', 'r', 'c', 'h'}));

    Bytes bytes = BytesOf(store);
    auto load = LoadArchive(bytes);
    EXPECT_EQ(ClassID::Load(*load), &class_CQKArch);
    EXPECT_EQ(load->Tell(), 9u);
}

TEST_F(RTTIObjectTest, UnknownOrCutNameLeavesTheArchiveWhereItWas)
{
    struct Case {
        char const* what;
        Bytes bytes;
    };
    Case const cases[] = {
        {"name not registered", {7, 0, 'C', 'Q', 'K', 'A', 'r', 'c', 'H'}},
        {"name cut short", {7, 0, 'C', 'Q', 'K'}},
        {"length cut short", {7}},
        {"empty name", {0, 0, 'C'}},
        {"length beyond the data", {0xFF, 0xFF, 'C', 'Q', 'K', 'A', 'r', 'c', 'h'}},
    };
    for (Case const& c : cases) {
        // A leading byte puts the start of the record at 1, so going back to the record differs
        // from rewinding to 0.
        Bytes bytes{0xAB};
        bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
        auto load = LoadArchive(bytes);
        load->Seek(1, IQKBaseFile::spBegin);
        EXPECT_EQ(ClassID::Load(*load), nullptr) << c.what;
        EXPECT_EQ(load->Tell(), 1u) << c.what;
        // Starts non-null, so finding null afterwards proves that the failed read wrote to it.
        RTTIObject* object = &*load;  // overwritten with null
        *load >> object;
        EXPECT_EQ(object, nullptr) << c.what;
        EXPECT_EQ(load->Tell(), 1u) << c.what;
        // An unknown name is not an archive error; only a known class that cannot be created sets
        // one.
        EXPECT_FALSE(load->HasError()) << c.what;
    }
}

TEST_F(RTTIObjectTest, PolymorphicObjectRoundTripsThroughTheRegistry)
{
    TStored original;
    original.number = -3;
    original.text = "hi";
    CQKArch store(nullptr, 0, CQKArch::smStore);
    store << static_cast<RTTIObject const*>(&original);
    // A value after the object shows that reading it consumes exactly its own bytes.
    store << 77;
    Bytes bytes = BytesOf(store);
    // Nine bytes of class name, -3 as four bytes low byte first, then the text with a four-byte
    // length, unlike the two-byte length of the class name.
    EXPECT_EQ(bytes, (Bytes{7, 0, 'T', 'S', 't', 'o', 'r', 'e', 'd', 0xFD, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 'h', 'i',
                            77, 0, 0, 0}));

    auto load = LoadArchive(bytes);
    RTTIObject* object = nullptr;
    *load >> object;
    auto* stored = QKRttiCast<TStored>(object);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->number, -3);
    EXPECT_EQ(stored->text, "hi");
    EXPECT_EQ(stored->afterCreateCalls, 1);
    int next = 0;
    *load >> next;
    EXPECT_EQ(next, 77);
    EXPECT_FALSE(load->HasError());
    RTTIObject::DestroyObject(object);
}

TEST_F(RTTIObjectTest, NullObjectWritesNothing)
{
    CQKArch store(nullptr, 0, CQKArch::smStore);
    store << static_cast<RTTIObject const*>(nullptr);
    // No marker stands for null, so a reader expecting an object here would take whatever follows
    // as a class name.
    EXPECT_EQ(store.GetLength(), 0u);
}

TEST_F(RTTIObjectTest, RegisteredClassThatCannotBeCreatedFailsTheRead)
{
    CQKArch store(nullptr, 0, CQKArch::smStore);
    // Writes only the class name, as an object's record would start, followed by a value in place
    // of its fields.
    class_TNotCreatable.Save(store);
    store << 5;
    Bytes bytes = BytesOf(store);

    auto load = LoadArchive(bytes);
    RTTIObject* object = nullptr;
    *load >> object;
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(load->GetError(), EQKArchError::ObjectNotCreated);
}

TEST_F(RTTIObjectTest, RecordNotRegisteredIsNotFoundByName)
{
    EXPECT_EQ(ClassID::FromName("TNeverRegistered"), nullptr);
    CQKArch store(nullptr, 0, CQKArch::smStore);
    // Saving works without registration; only loading needs the registry, and it returns to
    // position 0 when the name is missing.
    class_TNeverRegistered.Save(store);
    Bytes bytes = BytesOf(store);
    auto load = LoadArchive(bytes);
    RTTIObject* object = nullptr;
    *load >> object;
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(load->Tell(), 0u);
}

} // namespace
