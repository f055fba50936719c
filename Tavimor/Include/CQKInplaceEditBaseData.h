#pragma once
// Base of the objects whose text is edited in place; editors find their
// concrete data class by a run-time cast.

class CQKInplaceEditBaseData {
public:
    virtual ~CQKInplaceEditBaseData() = default;
};
