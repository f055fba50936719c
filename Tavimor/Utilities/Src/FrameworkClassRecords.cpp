#include "FrameworkClassRecords.h"

#include <array>

// Constant-initialised: usable from any other file at any time, whatever the
// order in which files are initialised.
#define QK_DEFINE_FRAMEWORK_CLASS_RECORD(Class, ...) QK_DEFINE_CLASS_RECORD(Class __VA_OPT__(, ) __VA_ARGS__);
QK_FRAMEWORK_CLASS_RECORDS(QK_DEFINE_FRAMEWORK_CLASS_RECORD)
#undef QK_DEFINE_FRAMEWORK_CLASS_RECORD

namespace {

#define QK_FRAMEWORK_CLASS_RECORD_ADDRESS(Class, ...) &class_##Class,
constexpr std::array kFrameworkClassRecords{QK_FRAMEWORK_CLASS_RECORDS(QK_FRAMEWORK_CLASS_RECORD_ADDRESS)};
#undef QK_FRAMEWORK_CLASS_RECORD_ADDRESS

static_assert(kFrameworkClassRecords.size() == 130);

} // namespace

void RegisterFrameworkClassRecords()
{
    for (ClassID const* record : kFrameworkClassRecords)
        record->Register();
}
