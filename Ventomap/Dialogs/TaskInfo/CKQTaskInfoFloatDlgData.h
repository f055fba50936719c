#pragma once
// The data of the Task Info palette (dialog 11): the project data of the
// first selected topic's task. Every field reports a change of its value to
// the controller, which writes it into every selected topic at once. Dates
// are day numbers (OLE Automation dates, local time); the completion is a
// fraction, 1.0 being 100 %.

#include <string>

#include "CQKDlgData.h"
#include "VJStdTime.h"

class CKQTaskInfoFloatDlgData : public CQKDlgData {
public:
    enum EField {
        kStartEnabled = 0,
        kDueEnabled = 1,
        kDurationEnabled = 2,
        kStartDate = 3,
        kDueDate = 4,
        kResources = 5,
        kDuration = 6,
        kComplete = 7,
        kTimeUnits = 8,
        kEditEnabled = 9,
    };

    CKQTaskInfoFloatDlgData() { m_TimeUnits.Init(eVJStdTimeDay); }

    void SetStartEnabled(bool value, EValueState state) { m_StartEnabled.Set(value, state); }
    void SetDueEnabled(bool value, EValueState state) { m_DueEnabled.Set(value, state); }
    void SetDurationEnabled(bool value, EValueState state) { m_DurationEnabled.Set(value, state); }
    void SetStartDate(double value, EValueState state) { m_StartDate.Set(value, state); }
    void SetDueDate(double value, EValueState state) { m_DueDate.Set(value, state); }
    void SetResources(std::wstring const& value, EValueState state) { m_Resources.Set(value, state); }
    void SetDuration(double value, EValueState state) { m_Duration.Set(value, state); }
    void SetComplete(double value, EValueState state) { m_Complete.Set(value, state); }
    void SetTimeUnits(EVJStdTime value, EValueState state) { m_TimeUnits.Set(value, state); }
    void SetEditEnabled(bool value, EValueState state) { m_EditEnabled.Set(value, state); }

    CQKValueStateT<bool, kStartEnabled> m_StartEnabled;
    CQKValueStateT<bool, kDueEnabled> m_DueEnabled;
    CQKValueStateT<bool, kDurationEnabled> m_DurationEnabled;
    CQKValueStateT<double, kStartDate> m_StartDate;
    CQKValueStateT<double, kDueDate> m_DueDate;
    // The resource names joined by ";".
    CQKValueStateT<std::wstring, kResources> m_Resources;
    // In the unit of m_TimeUnits.
    CQKValueStateT<double, kDuration> m_Duration;
    CQKValueStateT<double, kComplete> m_Complete;
    CQKValueStateT<EVJStdTime, kTimeUnits> m_TimeUnits;
    // The completion may be edited (there are topics).
    CQKValueStateT<bool, kEditEnabled> m_EditEnabled;
};
