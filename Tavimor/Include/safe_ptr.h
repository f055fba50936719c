#pragma once
// A shared pointer with a separately allocated use count, taken when a
// non-null object is first held and shared by every copy. The last release
// deletes the object (through its virtual destructor) and the count.
// Counting is not atomic: a safe_ptr and its copies stay on one thread.

#include "QKTypes.h"

#include <utility>

template <class T>
class safe_ptr
{
public:
    safe_ptr() = default;
    safe_ptr(T* object) { Take(object); }
    safe_ptr(const safe_ptr& other) : m_object(other.m_object), m_count(other.m_count) { AddRef(); }
    safe_ptr(safe_ptr&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)), m_count(std::exchange(other.m_count, nullptr))
    {
    }
    template <class U>
    safe_ptr(const safe_ptr<U>& other) : m_object(other.m_object), m_count(other.m_count)
    {
        AddRef();
    }
    ~safe_ptr() { Release(); }

    safe_ptr& operator=(const safe_ptr& other)
    {
        if (m_count != other.m_count) {
            safe_ptr copy(other);  // taken before the old one is let go
            Swap(copy);
        }
        return *this;
    }
    safe_ptr& operator=(safe_ptr&& other) noexcept
    {
        safe_ptr moved(std::move(other));
        Swap(moved);
        return *this;
    }
    // Lets the old object go, then holds the new one with a new count.
    // Assigning the object already held changes nothing.
    safe_ptr& operator=(T* object)
    {
        if (object != m_object) {
            Release();
            Take(object);
        }
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    QKLong use_count() const { return m_count != nullptr ? *m_count : 0; }

private:
    template <class U>
    friend class safe_ptr;

    void Take(T* object)
    {
        m_object = object;
        m_count = object != nullptr ? new QKLong(1) : nullptr;
    }
    void AddRef()
    {
        if (m_count != nullptr)
            ++*m_count;
    }
    void Release()
    {
        if (m_count != nullptr && --*m_count == 0) {
            delete m_object;
            delete m_count;
        }
        m_object = nullptr;
        m_count = nullptr;
    }
    void Swap(safe_ptr& other) noexcept
    {
        std::swap(m_object, other.m_object);
        std::swap(m_count, other.m_count);
    }

    T* m_object = nullptr;
    QKLong* m_count = nullptr;
};
