#pragma once
// Binds an element to a schema's start and end handlers: two member
// functions of the schema class that take the element's name (either may
// be absent).

class CTagDelegateVoid {
public:
    virtual ~CTagDelegateVoid() = default;
    virtual void OnStartElement(wchar_t const* name) = 0;
    virtual void OnEndElement(wchar_t const* name) = 0;
};

template <typename T>
class CTagDelegate final : public CTagDelegateVoid {
public:
    using Handler = void (T::*)(wchar_t const*);

    CTagDelegate(T* owner, Handler start, Handler end) : m_owner(owner), m_start(start), m_end(end) {}

    void OnStartElement(wchar_t const* name) override
    {
        if (m_start != nullptr)
            (m_owner->*m_start)(name);
    }
    void OnEndElement(wchar_t const* name) override
    {
        if (m_end != nullptr)
            (m_owner->*m_end)(name);
    }

private:
    T* m_owner;
    Handler m_start;
    Handler m_end;
};
