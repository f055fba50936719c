/*
 * Checks a table of class records against the registry that ClassID::FromName searches. The
 * fixture registers the records once, and the tests then look classes up by name and compare the
 * pointers found, the direct bases and the derivation answers with expected data. The tests share
 * that one registry, so nothing here may leave it changed for the next test.
 */
#include "FrameworkClassRecords.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "RTTIObject.h"
#include "RegisteredClasses.h"

namespace {

// Lists the direct bases only, in the order the record holds them; a record without bases gives an
// empty vector.
std::vector<std::string> BaseNames(ClassID const* record)
{
    std::vector<std::string> names;
    for (ClassID const* base : record->GetBases())
        names.emplace_back(base->GetName());
    return names;
}

class FrameworkClassRecordsTest : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test of the suite. The lookups by name depend on
    // it.
    static void SetUpTestSuite() { RegisterFrameworkClassRecords(); }
};

// The table as data, so that one loop checks every record (an expansion of
// the checks per record made one function the optimiser took minutes over).
struct NamedRecord {
    char const* name;
    ClassID const* record;
};
// Turns one list entry into its name as text and the address of its record, so CQKArch becomes
// {"CQKArch", &class_CQKArch}. Further arguments of the entry are dropped.
#define QK_NAMED_RECORD(Class, ...) NamedRecord{#Class, &class_##Class},
NamedRecord const kNamedRecords[] = {QK_FRAMEWORK_CLASS_RECORDS(QK_NAMED_RECORD)};
#undef QK_NAMED_RECORD

TEST_F(FrameworkClassRecordsTest, AllRecordsResolveByNameWithoutCreateFunction)
{
    for (NamedRecord const& entry : kNamedRecords) {
        EXPECT_EQ(ClassID::FromName(entry.name), entry.record) << entry.name;
        EXPECT_EQ(entry.record->GetID(), 0u) << entry.name;
        EXPECT_EQ(entry.record->GetCreateFunction(), nullptr) << entry.name;
        // Compares addresses, so a base must be the registered record itself and not another one
        // of the same name.
        for (ClassID const* base : entry.record->GetBases())
            EXPECT_EQ(ClassID::FromName(base->GetName()), base) << entry.name << " base " << base->GetName();
    }
    // Must be changed together with the list whenever a class is added or removed.
    EXPECT_EQ(std::size(kNamedRecords), 130u);
}

TEST_F(FrameworkClassRecordsTest, RegisteringAgainChangesNothing)
{
    std::size_t const before = ClassID::GetRegisteredClasses().GetCount();
    RegisterFrameworkClassRecords();
    EXPECT_EQ(ClassID::GetRegisteredClasses().GetCount(), before);
    EXPECT_EQ(ClassID::FromName("CQKArch"), &class_CQKArch);
}

TEST_F(FrameworkClassRecordsTest, BasesFollowTheDeclaredOrder)
{
    struct Case {
        char const* name;
        std::vector<std::string> bases;
    };
    std::vector<Case> const cases = {
        {"RTTIObject", {}},
        {"CQKArch", {"RTTIObject"}},
        {"CQKResponder", {"CQKBroadcaster", "CQKListener"}},
        {"CQKApplication", {"CQKResponder", "IQKApplication"}},
        {"CQKDDrawManager", {"CQKView", "CQKDManager", "CQKDDrawingStorage"}},
        {"CQKGridControlObject", {"CQKObject_RTTIObject", "CQKBroadcaster", "CQKListener"}},
        {"CQKGridControlCustom", {"CQKGridControlHeaderManager", "CQKView"}},
        {"MKQDocumentController", {"MQKDocumentController"}},
        {"CQKImageListNotificationMessage", {"CQKNotificationMessage"}},
    };
    for (Case const& c : cases) {
        ClassID const* record = ClassID::FromName(c.name);
        // Stops the test here, since BaseNames would dereference a null record.
        ASSERT_NE(record, nullptr) << c.name;
        // Vectors compare position by position, so the same bases in another order fail.
        EXPECT_EQ(BaseNames(record), c.bases) << c.name;
    }
}

TEST_F(FrameworkClassRecordsTest, DerivationFollowsChainsOfBases)
{
    struct Case {
        char const* derived;
        char const* base;
        bool derives;
    };
    // CQKResponder is not a direct base of CQKDDrawManager, so that row passes only if the search
    // climbs through the bases of bases. The false rows include a pair asked in reverse, CQKView
    // from CQKDDrawManager, and CQKDDrawing, which is easily confused with the direct base
    // CQKDDrawingStorage.
    Case const cases[] = {
        {"CQKDDrawManager", "CQKView", true},
        {"CQKDDrawManager", "CQKResponder", true},
        {"CQKDDrawManager", "CQKBroadcaster", true},
        {"CQKDDrawManager", "RTTIObject", true},
        {"CQKDDrawManager", "IQKViewDelegate", true},
        {"CQKDDrawManager", "CQKObject_RTTIObject", true},
        {"CKQVozuDevDrawManager", "CQKListener", true},
        {"CKQGridControl", "CQKGridControlRowContainer", true},
        {"CKQTopicTail", "CQKDActiveZone", true},
        {"CQKDInnerMessageAZChangeAngle", "CQKNotification", true},
        {"CQKRichTextService", "CQKBroadcaster", true},
        {"CQKDDrawManager", "CQKDDrawing", false},
        {"CQKView", "CQKDDrawManager", false},
        {"CQKNotification", "CQKBroadcaster", false},
        {"CQKArch", "CQKNotification", false},
    };
    for (Case const& c : cases) {
        ClassID const* derived = ClassID::FromName(c.derived);
        ClassID const* base = ClassID::FromName(c.base);
        ASSERT_NE(derived, nullptr) << c.derived;
        ASSERT_NE(base, nullptr) << c.base;
        EXPECT_EQ(derived->IsDerivedFrom(base), c.derives) << c.derived << " -> " << c.base;
    }
}

} // namespace
