#pragma once
// The growable array of the older model. It owns its elements' storage,
// not what pointer elements point to: the owner of an array of pointers
// deletes them where it owns them.

#include <vector>

template <class T>
class CArray {
public:
    virtual ~CArray() = default;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    // The new element's index.
    int Add(T const& value)
    {
        m_items.push_back(value);
        return GetSize() - 1;
    }
    void InsertAt(int index, T const& value) { m_items.insert(m_items.begin() + index, value); }
    void RemoveAt(int index, int count = 1) { m_items.erase(m_items.begin() + index, m_items.begin() + index + count); }
    void RemoveAll() { m_items.clear(); }
    // Room for count elements without growing again.
    void Reserve(int count) { m_items.reserve(static_cast<std::size_t>(count)); }
    T& At(int index) { return m_items.at(static_cast<std::size_t>(index)); }
    T const& At(int index) const { return m_items.at(static_cast<std::size_t>(index)); }
    T& operator[](int index) { return At(index); }
    T const& operator[](int index) const { return At(index); }
    T* GetData() { return m_items.data(); }

private:
    std::vector<T> m_items;
};

using CPtrArray = CArray<void*>;

template <class Pointer>
using CTypedPtrArray = CArray<Pointer>;
