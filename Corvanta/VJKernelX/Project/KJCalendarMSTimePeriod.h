#pragma once
// One work period of a day, as fractions of the day (8:00 is 1/3).

struct CKJCalendarMSTimePeriod {
    double m_dStart = 0.0;
    double m_dFinish = 0.0;

    friend bool operator==(CKJCalendarMSTimePeriod const&, CKJCalendarMSTimePeriod const&) = default;

    // What a file may hold and the arithmetic relies on.
    bool IsValid() const { return m_dStart >= 0.0 && m_dStart < m_dFinish && m_dFinish <= 1.0; }
};
