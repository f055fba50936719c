/*
 * Checks how value fields track edits against an initial value and report changes through a
 * manager to one listener. A field joins the manager that is current when the field is
 * constructed, and its second template argument is the ID by which the manager finds it. An
 * assignment compares the new value with the current one to decide whether to notify, and with the
 * initial value to decide the state. The two comparisons are independent, so going back to the
 * initial value still notifies while the state returns to unchanged.
 */
#include "CQKValueStateManager.h"
#include "CQKValueStateT.h"
#include "TQKRect.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Keeps the notifications in arrival order. The state pointers are not owned and serve for
// comparing addresses, so an entry means something while its field is alive.
class RecordingListener : public CQKValueStateListener {
public:
    void OnChangeValueState(CQKBaseValueState* state, QKLong fieldID) override { m_Heard.emplace_back(state, fieldID); }
    std::vector<std::pair<CQKBaseValueState*, QKLong>> m_Heard;
};

// The shape of a dialog's data: the manager first, then its fields.
struct DialogData {
    // Has to stay the first member: members are constructed in declaration order, and the fields
    // below look up the current manager in their constructors.
    CQKValueStateManager m_Manager;
    CQKValueStateT<int, 3> m_Count;
    CQKValueStateT<std::wstring, 4> m_Name;
    CQKValueStateT<double, 7> m_Scale;
    CQKValueStateT<TQKRect<double>, 8> m_Frame;
};

}  // namespace

TEST(CQKValueState, NewFieldsHoldDefaultsAndJoinTheCurrentManager)
{
    DialogData data;
    EXPECT_EQ(data.m_Count.m_Value, 0);
    EXPECT_EQ(data.m_Name.m_InitValue, L"");
    EXPECT_EQ(data.m_Frame.m_Value, TQKRect<double>(0, 0, 0, 0));
    EXPECT_EQ(data.m_Count.GetState(), eValueStateUnchanged);
    EXPECT_EQ(data.m_Name.GetManager(), &data.m_Manager);
    EXPECT_EQ(data.m_Scale.GetFieldID(), 7);
    EXPECT_EQ(CQKValueStateManager::GetCurrent(), &data.m_Manager);
}

TEST(CQKValueState, AssignmentTellsTheListenerTheFieldID)
{
    DialogData data;
    RecordingListener listener;
    data.m_Manager.SetListener(&listener);
    // Init sets both the value and the initial value without notifying, which is why the listener
    // is still empty after the equal assignment below.
    data.m_Name.Init(L"Plan");

    data.m_Name = std::wstring(L"Plan");
    EXPECT_TRUE(listener.m_Heard.empty()) << "the current value again";

    data.m_Name = std::wstring(L"Budget");
    // "Budget" differs from the initial "Plan", so the field counts as updated and makes the whole
    // manager report an update.
    EXPECT_EQ(data.m_Name.GetState(), eValueStateUpdated);
    EXPECT_TRUE(data.m_Manager.IsUpdated());
    data.m_Name = std::wstring(L"Budget");
    EXPECT_EQ(listener.m_Heard.size(), 1u) << "unchanged, though not the initial value";

    // The value changes, so the listener hears a second call, yet it equals the initial value
    // again and the state drops back to unchanged.
    data.m_Name = std::wstring(L"Plan");
    EXPECT_EQ(data.m_Name.GetState(), eValueStateUnchanged);
    ASSERT_EQ(listener.m_Heard.size(), 2u);
    EXPECT_EQ(listener.m_Heard[1], std::make_pair(static_cast<CQKBaseValueState*>(&data.m_Name), QKLong{4}));
    EXPECT_FALSE(data.m_Manager.IsUpdated());

    data.m_Scale = 0.5;
    // A difference of 1e-12 is a change, so no tolerance is applied to doubles. The total of 5
    // below is two calls from m_Name, two from m_Scale and one from m_Frame.
    data.m_Scale = 0.5 + 1e-12;  // exact comparison
    data.m_Frame = TQKRect<double>(1, 2, 3, 4);
    EXPECT_EQ(listener.m_Heard.size(), 5u);
    EXPECT_EQ(listener.m_Heard.back().second, 8);
}

TEST(CQKValueState, ManagerSetsAndResetsStates)
{
    DialogData data;
    EXPECT_TRUE(data.m_Manager.SetValueState(3, eValueStateUpdated));
    EXPECT_EQ(data.m_Count.GetState(), eValueStateUpdated);
    // The result tells whether a field with that ID was found. The IDs here are 3, 4, 7 and 8, so
    // 99 matches none.
    EXPECT_FALSE(data.m_Manager.SetValueState(99, eValueStateUpdated));
    data.m_Manager.ResetUpdated();
    EXPECT_FALSE(data.m_Manager.IsUpdated());
    // Init can set the state directly, so a field can start out as updated without an assignment.
    data.m_Count.Init(5, eValueStateUpdated);
    EXPECT_TRUE(data.m_Manager.IsUpdated());
}

TEST(CQKValueState, CopyAssignmentTakesOverAndAlwaysNotifies)
{
    DialogData first;
    RecordingListener firstListener;
    first.m_Manager.SetListener(&firstListener);
    first.m_Count.Init(4);
    first.m_Count = 6;

    DialogData second;
    RecordingListener secondListener;
    second.m_Manager.SetListener(&secondListener);
    // Copying between fields takes the value, the initial value, the state and the manager
    // pointer. The notification therefore goes to the first dialog's listener, which has heard the
    // assignment of 6 and now this one, while the second listener hears nothing.
    second.m_Count = first.m_Count;
    EXPECT_EQ(second.m_Count.m_Value, 6);
    EXPECT_EQ(second.m_Count.m_InitValue, 4);
    EXPECT_EQ(second.m_Count.GetState(), eValueStateUpdated);
    EXPECT_EQ(second.m_Count.GetManager(), &first.m_Manager);
    EXPECT_EQ(firstListener.m_Heard.size(), 2u);
    EXPECT_TRUE(secondListener.m_Heard.empty());
    second.m_Count = second.m_Count;
    EXPECT_EQ(firstListener.m_Heard.size(), 3u) << "notified although nothing changed";
}

TEST(CQKValueState, WithoutAManagerNobodyIsTold)
{
    // No manager is alive here, so the field has none to join. Its value and state still work,
    // with nobody to notify.
    CQKValueStateT<bool, 0> orphan;
    EXPECT_EQ(orphan.GetManager(), nullptr);
    orphan = true;
    EXPECT_TRUE(orphan.m_Value);
    EXPECT_EQ(orphan.GetState(), eValueStateUpdated);
}

TEST(CQKValueState, FieldsAndManagersMayGoInAnyOrder)
{
    // Held by pointers so that the test can choose the order of destruction, which members of a
    // struct would fix.
    auto manager = std::make_unique<CQKValueStateManager>();
    auto field = std::make_unique<CQKValueStateT<unsigned, 11>>();
    auto other = std::make_unique<CQKValueStateT<unsigned, 2>>();
    other.reset();
    EXPECT_FALSE(manager->SetValueState(2, eValueStateUpdated)) << "a destroyed field left the list";
    // The manager clears the pointer in its remaining field and gives up its place as the current
    // one. Without that the assignment below would go through a dangling pointer.
    manager.reset();
    EXPECT_EQ(field->GetManager(), nullptr);
    EXPECT_EQ(CQKValueStateManager::GetCurrent(), nullptr);
    *field = 3u;
    EXPECT_EQ(field->m_Value, 3u);
}

namespace {

// Two fields share an ID, as data classes sometimes do.
struct MixedDialogData {
    CQKValueStateManager m_Manager;
    CQKValueStateT<int, 0> m_First;
    CQKValueStateT<int, 0> m_Second;
    CQKValueStateT<bool, 5> m_Flag;
};

}  // namespace

TEST(CQKValueState, MixedStateSurvivesAnEqualAssignmentAndDoesNotCountAsUpdated)
{
    MixedDialogData data;
    RecordingListener listener;
    data.m_Manager.SetListener(&listener);
    data.m_Flag = true;
    ASSERT_EQ(listener.m_Heard.size(), 1u);
    // Setting a state through the manager does not notify: the count is still 1 after the next
    // assignment.
    ASSERT_TRUE(data.m_Manager.SetValueState(5, eValueStateMixed));
    EXPECT_FALSE(data.m_Manager.IsUpdated()) << "a mixed field is not an edit";

    // The flag is already true, so the assignment stops before it computes a state, and mixed
    // stays. An assignment that always recomputed would turn it into updated.
    data.m_Flag = true;
    EXPECT_EQ(data.m_Flag.GetState(), eValueStateMixed);
    EXPECT_EQ(listener.m_Heard.size(), 1u);

    // Away and back: two notifications, and the state follows the value.
    data.m_Flag = false;
    EXPECT_EQ(data.m_Flag.GetState(), eValueStateUnchanged);
    data.m_Flag = true;
    data.m_Flag = false;
    EXPECT_EQ(data.m_Flag.GetState(), eValueStateUnchanged);
    // The four calls come from true, false, true and false. The equal assignment and SetValueState
    // add none.
    EXPECT_EQ(listener.m_Heard.size(), 4u);

    data.m_Manager.SetValueState(5, eValueStateMixed);
    // Although mixed does not count in IsUpdated, the reset clears it as well.
    data.m_Manager.ResetUpdated();
    EXPECT_EQ(data.m_Flag.GetState(), eValueStateUnchanged);
}

TEST(CQKValueState, RepeatedIDChangesTheFirstRegisteredFieldOnly)
{
    MixedDialogData data;
    // Both fields carry ID 0. The search follows the order of registration and stops at the first
    // match, so m_Second keeps its state.
    EXPECT_TRUE(data.m_Manager.SetValueState(0, eValueStateMixed));
    EXPECT_EQ(data.m_First.GetState(), eValueStateMixed);
    EXPECT_EQ(data.m_Second.GetState(), eValueStateUnchanged);
    EXPECT_FALSE(data.m_Manager.SetValueState(42, eValueStateMixed));
    EXPECT_EQ(data.m_Flag.GetState(), eValueStateUnchanged);
}

TEST(CQKValueState, DisabledListenerHearsNothingWhileStatesStillChange)
{
    MixedDialogData data;
    RecordingListener listener;
    EXPECT_TRUE(listener.IsEnabled());
    data.m_Manager.SetListener(&listener);

    // The way a controller fills its data for a selection.
    listener.SetEnabled(false);
    // Set assigns the value first and then applies the given state, except that eValueStateKeep
    // leaves the computed one. Here 7 differs from the initial 0, which gives updated.
    data.m_First.Set(7, eValueStateKeep);
    data.m_Second.Set(9, eValueStateMixed);
    data.m_Flag.Set(true, eValueStateUnchanged);
    listener.SetEnabled(true);

    EXPECT_TRUE(listener.m_Heard.empty());
    EXPECT_EQ(data.m_First.m_Value, 7);
    EXPECT_EQ(data.m_First.GetState(), eValueStateUpdated) << "state 3 keeps what the assignment computed";
    EXPECT_EQ(data.m_Second.GetState(), eValueStateMixed);
    EXPECT_EQ(data.m_Flag.GetState(), eValueStateUnchanged);

    // With the listener enabled again, the step from 7 to 8 is the first one it hears; the muted
    // changes are not delivered later.
    data.m_First.Set(8, eValueStateKeep);
    ASSERT_EQ(listener.m_Heard.size(), 1u);
    EXPECT_EQ(listener.m_Heard[0].first, &data.m_First);
}
