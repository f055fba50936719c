#pragma once
// A kernel property store that counts what is written to it, so that a
// test sees a write the real store would swallow as unchanged.

#include <map>
#include <string>
#include <vector>

#include "CQKVariant.h"
#include "IQKKernelProperty.h"

class CountingPropertyStore : public IQKKernelProperty {
public:
    bool IsDelete() const override { return false; }
    QKLong GetID() const override { return 2; }

    void SetPropertyValue(int id, int value) override { Put(id).SetValue(value); }
    void SetPropertyValue(int id, double value) override { Put(id).SetValue(value); }
    void SetPropertyValue(int id, std::wstring value) override { Put(id).SetValue(value.c_str()); }
    void SetPropertyValue(int id, bool value) override { Put(id).SetValue(value); }
    CQKVariant* GetProperty(int id) override
    {
        const auto found = m_values.find(id);
        return found == m_values.end() ? nullptr : &found->second;
    }

    // Fills a value without counting it.
    template <class T>
    void Seed(int id, T value)
    {
        SetPropertyValue(id, value);
        m_writes.clear();
    }
    const std::vector<int>& Writes() const { return m_writes; }

private:
    CQKVariant& Put(int id)
    {
        m_writes.push_back(id);
        return m_values[id];
    }

    std::map<int, CQKVariant> m_values;
    std::vector<int> m_writes;
};
