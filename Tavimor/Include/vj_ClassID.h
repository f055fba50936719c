#pragma once
// The class IDs of the document kernel's object system. The values are
// fixed by the stored documents (a record of a project starts with
// 01 10 00 00); each kernel names its own values next to its classes, so
// the enumeration itself only fixes the width.

#include "QKTypes.h"

enum vj_ClassID : QKLong {
    vj_NoClass = -1,  // also what a class-ID decoder answers for a retired class
};
