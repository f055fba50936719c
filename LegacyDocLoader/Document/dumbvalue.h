#pragma once
// A setting that knows whether it was given and whether it changed since:
// the flagged assignment stores a new value (or a first one), marking the
// setting modified when it had been set before and set otherwise; the
// value it already holds changes nothing.

template <class T>
struct dumbvalue {
    void Assign(T const& newValue)
    {
        if (set && value == newValue)
            return;
        value = newValue;
        if (set)
            modified = true;
        else
            set = true;
    }

    bool set = false;
    bool modified = false;
    T value{};
};
