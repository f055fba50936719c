#pragma once
// A dynamic_cast to one class for the walks over every object of a kernel
// after a load. Whether an object's dynamic class is of the kind is asked
// once per class and kept in a small table indexed by the address of the
// class's type_info, so a walk meets its answer in one probe although its
// objects come in turn from four or five classes (task, tree item, topic,
// appearance), which a memo of the last class asked missed every time.
// Two classes that share a slot take turns in it and are asked again.

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

template <class Target>
class TKJKindCast {
public:
    template <class Object>
    Target* Cast(Object* pObject)
    {
        if (pObject == nullptr)
            return nullptr;
        std::type_info const* pType = &typeid(*pObject);
        Slot& slot = m_aSlots[SlotOf(pType)];
        if (slot.pType != pType)
            slot = Slot{pType, dynamic_cast<Target*>(pObject) != nullptr};
        return slot.bKind ? dynamic_cast<Target*>(pObject) : nullptr;
    }

private:
    struct Slot {
        std::type_info const* pType = nullptr;
        bool bKind = false;
    };
    static constexpr std::size_t kSlots = 32;

    // type_info objects lie some dozens of bytes apart: the bits above
    // their alignment spread them.
    static std::size_t SlotOf(std::type_info const* pType)
    {
        auto const nAddress = reinterpret_cast<std::uintptr_t>(pType);
        return ((nAddress >> 3) ^ (nAddress >> 8)) & (kSlots - 1);
    }

    std::array<Slot, kSlots> m_aSlots{};
};
