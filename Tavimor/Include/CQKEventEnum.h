#pragma once
// Kernel event codes, laid out as 0xKKOOEE: KK the kernel (0x01 project and
// schedule, 0x02 mind map), OO the kind of object, EE the operation (0x01
// added, 0x02 deleted, higher values the kind's other changes, 0x00 the kind
// as a whole). The kernels define their own values; the framework only owns
// the changed-kernel-property event.

#include "QKTypes.h"

enum CQKEventEnum : QKLong {
    kQKEventUpdateKernelProp = 1,
};

// The group code of an event code: the same kernel and kind, operation 0x00.
constexpr CQKEventEnum QKEventGroupOf(CQKEventEnum code)
{
    return static_cast<CQKEventEnum>(code & ~0xFF);
}
