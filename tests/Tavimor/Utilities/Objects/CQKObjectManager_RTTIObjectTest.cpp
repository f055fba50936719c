/*
 * Exercises saving, loading and class lookup of an object manager whose classes are keyed by
 * record addresses. A small kernel of two managers and a layer class feeds the tests: layers are
 * made through the layer manager's factory, saved to bytes, then loaded into a second kernel,
 * sometimes after the bytes have been altered. Expected IDs and counts rest on numbering that
 * starts at 0 and on the two managers being registered before any layer. Load hooks report through
 * one global log pointer, which stays null except in the round-trip test.
 */
#include "CQKObjectManager_RTTIObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ArchiveBytes.h"
#include "CQKContext_RTTIObject.h"
#include "CQKContext_RTTITyped.h"
#include "CQKManager_RTTIObject.h"
#include "CQKObjectPtrT.h"
#include "CQKObject_RTTIObject.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKObject_RTTITyped.h"

using namespace standin;
using namespace archive_bytes;

// Stand-ins for drawing-kernel classes, keyed by the framework's own records.
namespace drawing {

using Context = CQKContextT<ClassID const*>;
using Object = CQKObjectT<ClassID const*>;

class CQKDLayer : public CQKObject_RTTIObject {
    // No access specifier follows, yet Create, opacity and below are used from outside the class,
    // so the macro has to leave public access in force.
    QK_RTTI_INLINE(CQKDLayer, CQKObject_RTTIObject)

    explicit CQKDLayer(Context* context) : CQKObject_RTTIObject(context) {}
    static Object* Create(Context* context) { return new CQKDLayer(context); }

    // One function serves both directions, so the two branches must handle opacity and then below
    // in the same order; otherwise a load would read one field's bytes as the other's.
    void Serialize(CQKArch* archive) override
    {
        auto* objects = GetObjectManager();
        if (archive->IsStoring()) {
            *archive << opacity;
            objects->_WriteObjectPtr(archive, below);
        } else {
            *archive >> opacity;
            objects->_ReadObjectPtr(archive, below, true);
        }
    }

    // The round-trip test stores 0.5, so finding 1.0 after a load would mean the stream value
    // never arrived.
    double opacity = 1.0;
    CQKObjectPtrT<CQKDLayer, ClassID const*> below;
};

// Null turns logging off. A test points this at its own local vector, so the pointer must not be
// used after that vector is gone.
std::vector<std::string>* g_hookLog = nullptr;

// Managers keyed by records: their hooks run in the order of their IDs.
template <ClassID const* Record>
class Manager : public CQKObject_RTTIObject, public CQKManager_RTTIObject {
public:
    explicit Manager(Context* context) : CQKObject_RTTIObject(context) {}
    static Object* Create(Context* context) { return new Manager(context); }
    // Derived classes inherit this answer, so LayerManager still reports the record it is
    // registered under.
    ClassID const* GetClassID() const override { return Record; }
    void Serialize(CQKArch* /*archive*/) override {}
    // Keeps managers out of the stream: a kernel with two managers and one layer saves a record
    // count of 1.
    bool IsCanSerialize() override { return false; }
    void BeforeLoading() override
    {
        if (g_hookLog != nullptr)
            g_hookLog->push_back(Record->GetName());
    }
};

using CQKDStyleManager = Manager<&class_CQKDStyleManager>;
using CQKDLayerManager = Manager<&class_CQKDLayerManager>;

class LayerManager : public CQKDLayerManager {
public:
    using CQKDLayerManager::CQKDLayerManager;
    // Hides the inherited Create, which would build the plain Manager and so lose the factory list
    // below.
    static Object* Create(Context* context) { return new LayerManager(context); }
    // Only the layer gets a factory. CQKDStyle is left without one, which the failed-load test
    // relies on.
    void GetObjectCreatePtrList(FactoryMap& factories) override { factories[&class_CQKDLayer] = &CQKDLayer::Create; }
};

struct Kernel {
    Kernel()
    {
        RegisterFrameworkClassRecords();
        objects.SetContextT(&context);
        // This value becomes the first four bytes of a saved stream.
        objects.SetWriteVersion(2);
        // Registration order fixes the IDs: this manager gets 0, the style manager 1 and the first
        // new layer 2. Swapping the two calls would reverse the hook order the round-trip test
        // expects.
        objects.RegisterManagerT(&class_CQKDLayerManager, &LayerManager::Create);
        objects.RegisterManagerT(&class_CQKDStyleManager, &CQKDStyleManager::Create);
    }
    CQKDLayer* NewLayer() { return static_cast<CQKDLayer*>(objects.CreateObjectByClassID(&class_CQKDLayer)); }

    // Declared before objects so that it is destroyed after it; the manager holds on to this
    // context for its whole life.
    CQKContext_RTTIObject context;
    CQKObjectManager_RTTIObject objects;
};

Bytes Save(Kernel& kernel)
{
    return StoreBytes([&kernel](CQKArch* archive) { kernel.objects.Serialize(archive); });
}

} // namespace drawing

TEST(CQKObject_RTTIObject, AnswersForItsOwnRecordItsBaseAndTheRoot)
{
    drawing::Kernel kernel;
    drawing::CQKDLayer* layer = kernel.NewLayer();
    EXPECT_TRUE(layer->IsKindOf(&class_CQKDLayer));
    EXPECT_TRUE(layer->IsKindOf(&class_CQKObject_RTTIObject));
    EXPECT_TRUE(layer->IsKindOf(&class_RTTIObject));
    EXPECT_FALSE(layer->IsKindOf(&class_CQKArch));
    // A base part may sit at a different address from the whole object, so the expected value
    // comes from a static_cast, which applies the same shift.
    EXPECT_EQ(layer->AddressOf(&class_CQKObject_RTTIObject), static_cast<CQKObject_RTTIObject*>(layer));
    EXPECT_EQ(layer->AddressOf(&class_RTTIObject), static_cast<RTTIObject*>(layer));
    EXPECT_EQ(CQKObject_RTTIObject::GetTypeID(), &class_CQKObject_RTTIObject);
}

TEST(CQKObject_RTTITyped, WithoutItsOwnIsKindOfAnswersFalseForEveryClass)
{
    // Overrides GetClassID but not IsKindOf, so even a question about its own ID 0x1001 is
    // answered false.
    struct Plain : CQKObject_RTTITyped {
        using CQKObject_RTTITyped::CQKObject_RTTITyped;
        vj_ClassID GetClassID() const override { return vj_ClassID(0x1001); }
        void Serialize(CQKArch* /*archive*/) override {}
    };
    CQKContext_RTTITyped context;
    CQKObjectManager_RTTITyped objects;
    objects.SetContextT(&context);
    // The constructor receives only the context, yet the manager then finds the object under ID 0.
    // SetContextT therefore has to link the two before this line.
    auto* plain = new Plain(&context);
    EXPECT_EQ(plain->GetID(), 0);
    EXPECT_FALSE(plain->IsKindOf(vj_ClassID(0x1001)));
    EXPECT_FALSE(static_cast<RTTITyped<vj_ClassID>*>(plain)->IsKindOf(vj_ClassID(0x1001)));
    EXPECT_EQ(objects.GetObjectByID(0), plain);
}

TEST(CQKObjectManager_RTTIObject, ARecordStartsWithItsClassName)
{
    drawing::Kernel kernel;
    kernel.NewLayer();
    Bytes const bytes = drawing::Save(kernel);
    Bytes const expected{0x02, 0, 0, 0,  // version
                         0x01, 0, 0, 0,  // one record: the managers write none
                         0x09, 0, 0, 0, 'C', 'Q', 'K', 'D', 'L', 'a', 'y', 'e', 'r',
                         0x02, 0, 0, 0};  // object ID
    ASSERT_GE(bytes.size(), expected.size());
    // Only the leading 25 bytes are compared, so the layout of the layer's own data is not pinned
    // here.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

TEST(CQKObjectManager_RTTIObject, RoundTripRebindsAndVisitsManagersInIDOrder)
{
    drawing::Kernel source;
    drawing::CQKDLayer* bottom = source.NewLayer();
    drawing::CQKDLayer* top = source.NewLayer();
    top->below = bottom;
    top->opacity = 0.5;
    Bytes const bytes = drawing::Save(source);

    std::vector<std::string> log;
    drawing::g_hookLog = &log;
    drawing::Kernel target;
    // Takes ID 2 in the target, so the saved layers 2 and 3 arrive as 3 and 4. Without this shift,
    // a pointer left with its old ID could still look right.
    target.NewLayer();
    OwnedLoadArchive archive(bytes);
    ASSERT_TRUE(target.objects.Serialize(archive.get()));
    drawing::g_hookLog = nullptr;
    auto* newTop = dynamic_cast<drawing::CQKDLayer*>(target.objects.GetObjectByID(4));
    ASSERT_NE(newTop, nullptr);
    EXPECT_EQ(newTop->opacity, 0.5);
    // The saved link named object 2, which in the target is the extra layer; it must now lead to
    // 3, the loaded bottom layer.
    EXPECT_EQ(newTop->below.Get(), target.objects.GetObjectByID(3));
    EXPECT_EQ(log, (std::vector<std::string>{"CQKDLayerManager", "CQKDStyleManager"}));
    EXPECT_TRUE(target.objects.IsEq(&class_CQKDLayer, &class_CQKDLayer));
    EXPECT_FALSE(target.objects.IsEq(&class_CQKDLayer, &class_CQKDStyle));
}

TEST(CQKObjectManager_RTTIObject, UnknownNamesAndOversizedNamesFailTheLoad)
{
    drawing::Kernel source;
    source.NewLayer();
    Bytes const good = drawing::Save(source);

    struct Case {
        char const* name;
        std::size_t offset;
        std::string patch;
        EQKObjectReadError error;
    };
    // Offsets follow the stream layout: version at 0, record count at 4, name length at 8, name at
    // 12 to 20. Putting 0x70 at offset 11 changes the top byte of the little-endian length,
    // turning 9 into 0x70000009. "CQKDStyle" also has nine letters, so its length field stays
    // valid.
    Case const cases[] = {
        {"a name that is not registered", 20, "s", EQKObjectReadError::UnknownClass},
        {"a registered class without a factory here", 12, "CQKDStyle", EQKObjectReadError::UnknownClass},
        {"a name length beyond the stream", 11, "\x70", EQKObjectReadError::CountExceedsData},
        {"an empty name", 8, std::string(1, '\0'), EQKObjectReadError::UnknownClass},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = good;
        std::copy(c.patch.begin(), c.patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.offset));
        // A fresh kernel per case keeps the error and object count from carrying over.
        drawing::Kernel target;
        OwnedLoadArchive archive(bytes);
        EXPECT_FALSE(target.objects.Serialize(archive.get()));
        EXPECT_EQ(target.objects.GetLastReadError(), c.error);
        // Just the two managers remain, so a failed load leaves no layer behind.
        EXPECT_EQ(target.objects.GetObjectCount(), 2u);
    }
}

// A class found once is remembered, yet every later record is matched by
// its whole name: a name that differs in its last byte, is longer, or is
// cut short by a NUL (so names the class before it) is still refused, and
// one padded after a NUL still names the class.
TEST(CQKObjectManager_RTTIObject, EachRecordIsMatchedByItsWholeNameAfterTheFirst)
{
    drawing::Kernel source;
    source.NewLayer();
    source.NewLayer();
    Bytes const good = drawing::Save(source);
    std::string const name = "CQKDLayer";
    auto const first = std::search(good.begin(), good.end(), name.begin(), name.end());
    ASSERT_NE(first, good.end());
    // Starting one byte on skips the first match. Managers write no records, so "CQKDLayerManager"
    // cannot produce a false hit.
    auto const second = std::search(first + 1, good.end(), name.begin(), name.end());
    ASSERT_NE(second, good.end());
    std::size_t const last = static_cast<std::size_t>(second - good.begin()) + name.size() - 1;

    struct Case {
        char const* what;
        Bytes bytes;
        bool loads;
    };
    Bytes lastByte = good;
    lastByte[last] = 's';
    Bytes endsAtNul = good;
    endsAtNul[last] = '\0';
    Bytes innerByte = good;
    // This index is the name's second letter: last is start + 8, and start + 8 - 9 + 2 gives start
    // + 1, so the name becomes "CXKDLayer".
    innerByte[last - name.size() + 2] = 'X';
    // The stream with the name of the record at `at` replaced by another.
    auto const renamed = [&](Bytes::const_iterator at, std::string const& other) {
        // Stops four bytes early to drop the old length, which is written anew next.
        Bytes bytes(good.begin(), at - 4);
        // Only the low byte is filled, so a replacement name may have at most 255 bytes; the
        // longest used here has 209.
        Bytes const length{static_cast<unsigned char>(other.size()), 0, 0, 0};
        bytes.insert(bytes.end(), length.begin(), length.end());
        bytes.insert(bytes.end(), other.begin(), other.end());
        bytes.insert(bytes.end(), at + static_cast<std::ptrdiff_t>(name.size()), good.end());
        return bytes;
    };
    Bytes const longName = renamed(second, name + std::string(200, 'x'));
    // A name ends at its first NUL: bytes after it, in the first record
    // naming the class or in a later one, do not change the class.
    std::string const padded = name + std::string(1, '\0') + "pad";
    Case const cases[] = {
        {"the same name twice", good, true},
        {"the first name padded after a NUL", renamed(first, padded), true},
        {"the second name padded after a NUL", renamed(second, padded), true},
        {"the last byte changed", lastByte, false},
        {"cut short by a NUL", endsAtNul, false},
        {"an inner byte changed", innerByte, false},
        {"a longer name", longName, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        drawing::Kernel target;
        OwnedLoadArchive archive(c.bytes);
        EXPECT_EQ(target.objects.Serialize(archive.get()), c.loads);
        if (!c.loads) {
            EXPECT_EQ(target.objects.GetLastReadError(), EQKObjectReadError::UnknownClass);
        }
    }
}

// What the manager knows of a class (its factory, whether it is a
// singleton) is looked up once and remembered; registering a manager or a
// singleton must still change what the next request makes.
TEST(CQKObjectManager_RTTIObject, RegistrationsChangeWhatTheNextRequestMakes)
{
    CQKContext_RTTIObject context;
    CQKObjectManager_RTTIObject objects;
    objects.SetContextT(&context);
    RegisterFrameworkClassRecords();
    // Asking before any factory exists also checks that this null answer is not remembered once
    // the manager is registered.
    EXPECT_EQ(objects.CreateObjectByClassID(&class_CQKDLayer), nullptr);

    objects.RegisterManagerT(&class_CQKDLayerManager, &drawing::LayerManager::Create);
    drawing::Object* const first = objects.CreateObjectByClassID(&class_CQKDLayer);
    ASSERT_NE(first, nullptr);
    drawing::Object* const second = objects.CreateObjectByClassID(&class_CQKDLayer);
    EXPECT_NE(second, first);

    objects.AddSingeltonClassID(&class_CQKDLayer);
    // Two layers already exist when the class becomes a singleton; the request returns the earlier
    // one and creates nothing.
    EXPECT_EQ(objects.CreateObjectByClassID(&class_CQKDLayer), first);
    // One manager and two layers.
    EXPECT_EQ(objects.GetObjectCount(), 3u);
}
