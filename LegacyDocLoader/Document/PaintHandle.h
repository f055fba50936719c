#pragma once
// A handle on a paint that outlives it: the paint's slot is shared by every
// handle and emptied when the paint goes, so a compiled formula that names
// another object finds it on each evaluation or finds nothing, never a
// freed object.

#include <memory>

class CPaint;

class PaintHandle {
public:
    PaintHandle() = default;
    explicit PaintHandle(std::shared_ptr<CPaint*> slot) : m_slot(std::move(slot)) {}

    // The paint, or null when there is none (any more).
    CPaint* Get() const { return m_slot ? *m_slot : nullptr; }
    bool IsSet() const { return m_slot != nullptr; }

private:
    std::shared_ptr<CPaint*> m_slot;
};
