#include "FrameworkClassRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RTTIObject.h"
#include "RegisteredClasses.h"

namespace {

std::vector<std::string> BaseNames(ClassID const* record)
{
    std::vector<std::string> names;
    for (ClassID const* base : record->GetBases())
        names.emplace_back(base->GetName());
    return names;
}

class FrameworkClassRecordsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterFrameworkClassRecords(); }
};

TEST_F(FrameworkClassRecordsTest, AllRecordsResolveByNameWithoutCreateFunction)
{
    int count = 0;
#define QK_CHECK_RECORD(Class, ...) \
    ++count; \
    EXPECT_EQ(ClassID::FromName(#Class), &class_##Class) << #Class; \
    EXPECT_EQ(class_##Class.GetID(), 0u) << #Class; \
    EXPECT_EQ(class_##Class.GetCreateFunction(), nullptr) << #Class; \
    for (ClassID const* base : class_##Class.GetBases()) \
        EXPECT_EQ(ClassID::FromName(base->GetName()), base) << #Class << " base " << base->GetName();
    QK_FRAMEWORK_CLASS_RECORDS(QK_CHECK_RECORD)
#undef QK_CHECK_RECORD
    EXPECT_EQ(count, 130);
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
        ASSERT_NE(record, nullptr) << c.name;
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
