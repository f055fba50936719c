/*
 * Checks the bookkeeping between dialog data, its value fields and a listener. Fields enrol
 * themselves with the data object being constructed, and a change to one is reported to the
 * listener under the field's ID. A controller that fills the data itself switches its listener off
 * meanwhile, so that its own values do not come back as user input.
 */
#include "CQKDlgData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CountingDlgListener : public CQKValueStateListener {
public:
    void OnChangeValueState(CQKBaseValueState*, QKLong fieldID) override { m_FieldIDs.push_back(fieldID); }
    std::vector<QKLong> m_FieldIDs;
};

class SampleDlgData : public CQKDlgData {
public:
    void SetName(const std::wstring& name, EValueState state) { m_Name.Set(name, state); }
    // The second template argument is the ID the listener receives, so it has to be unique within
    // the data.
    CQKValueStateT<std::wstring, 1> m_Name;
    CQKValueStateT<int, 2> m_Size;
};

}  // namespace

TEST(CQKDlgData, FieldsJoinTheDataAndTheTargetFlagStartsSet)
{
    SampleDlgData data;
    EXPECT_TRUE(data.HasTarget());
    EXPECT_EQ(data.m_Name.GetManager(), &data.GetValueStateManager());
    EXPECT_EQ(data.m_Size.GetManager(), &data.GetValueStateManager());

    // A second data object made afterwards keeps the first one's fields.
    SampleDlgData other;
    EXPECT_EQ(data.m_Name.GetManager(), &data.GetValueStateManager());
    EXPECT_EQ(other.m_Name.GetManager(), &other.GetValueStateManager());

    data.SetTarget(false);
    EXPECT_FALSE(data.HasTarget());
}

TEST(CQKDlgData, FillingForAMixedSelectionReachesNobody)
{
    SampleDlgData data;
    CountingDlgListener controller;
    data.SetListener(&controller);

    // Silencing affects the reports alone: the fields still take the new values and states, and
    // IsUpdated still turns true.
    controller.SetEnabled(false);
    data.SetName(L"Topic", eValueStateKeep);
    EXPECT_TRUE(data.SetValueState(2, eValueStateMixed));
    controller.SetEnabled(true);
    EXPECT_TRUE(controller.m_FieldIDs.empty());
    EXPECT_TRUE(data.IsUpdated()) << "the name differs from its reference";
    data.ResetUpdated();
    EXPECT_FALSE(data.IsUpdated());

    data.SetName(L"Other", eValueStateUnchanged);
    data.m_Size = 0;  // the current value: nobody hears
    // One report, from the name field with ID 1; the size field, ID 2, adds none because it
    // already held 0.
    EXPECT_EQ(controller.m_FieldIDs, (std::vector<QKLong>{1}));
    EXPECT_EQ(data.m_Name.GetState(), eValueStateUnchanged);
}
