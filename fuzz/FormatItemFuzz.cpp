// Item 60 of a native document (the currency settings) from outside bytes:
// read, write what was read, read that again; the second read must give the
// same settings and the same bytes. Seeds: ShellSeeds writes items of our
// own writer.

#include "CQKArch.h"
#include "CQKStringManager.h"
#include "CVJFormatManager.h"
#include "FormatManagerStrings.h"
#include "IQKMemoryFile.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

std::vector<unsigned char> Store(CVJFormatManager& manager)
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    manager.Serialize(&archive);
    IQKMemoryFile* memory = archive.GetMemoryFile();
    const auto* data = static_cast<const unsigned char*>(memory->GetBuffer());
    return std::vector<unsigned char>(data, data + memory->GetLength());
}

bool Load(CVJFormatManager& manager, std::vector<unsigned char> bytes)
{
    const auto size = static_cast<QKULong>(bytes.size());
    bytes.push_back(0);
    CQKArch archive(bytes.data(), size, CQKArch::smLoad);
    manager.Serialize(&archive);
    return !archive.HasError();
}

CQKStringManager& Strings()
{
    static CQKStringManager strings;
    static const bool registered = (RegisterFormatManagerStrings(strings), true);
    (void)registered;
    return strings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CVJFormatManager first(Strings());
    if (!Load(first, std::vector<unsigned char>(data, data + size))) return 0;
    // Every setting read must format without trouble.
    first.FormatCost(-1234.5678);
    first.FormatCostPerTime(1e308, eVJStdTimeMonth);

    const std::vector<unsigned char> written = Store(first);
    CVJFormatManager second(Strings());
    if (!Load(second, written)) std::abort();
    if (second.GetCostFormat() != first.GetCostFormat() || second.GetCurrencyDigits() != first.GetCurrencyDigits() ||
        second.GetCurrencySymbol() != first.GetCurrencySymbol() || Store(second) != written)
        std::abort();
    return 0;
}
