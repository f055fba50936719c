#pragma once
// A handler pair made of two member functions of a schema object; either
// may be null, and virtual members are called through the schema's table.

#include "CMM5TagDelegateVoid.h"

#include <memory>

template <class Schema>
class CMM5TagDelegate : public CMM5TagDelegateVoid {
public:
    using Handler = void (Schema::*)(char const*);

    CMM5TagDelegate(Schema* schema, Handler start, Handler end) : m_schema(schema), m_start(start), m_end(end) {}

    void OnStartElement(char const* name) override
    {
        if (m_schema != nullptr && m_start != nullptr)
            (m_schema->*m_start)(name);
    }
    void OnEndElement(char const* name) override
    {
        if (m_schema != nullptr && m_end != nullptr)
            (m_schema->*m_end)(name);
    }

    static std::unique_ptr<CMM5TagDelegateVoid> Make(Schema* schema, Handler start, Handler end)
    {
        return std::make_unique<CMM5TagDelegate>(schema, start, end);
    }

private:
    Schema* m_schema;
    Handler m_start;
    Handler m_end;
};
