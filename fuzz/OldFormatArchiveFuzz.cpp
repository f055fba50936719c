// The older format's archive: the bytes after the first are read as a run
// of records, the first byte choosing the kind that starts it and each
// following kind chosen by the record before (texts, memory blocks,
// colours, cell records of every stored kind, bare numbers), until the
// bytes end or the archive reports an error. A length beyond the bytes
// left must set the error and allocate nothing; a read must never pass
// the end or leave the archive where the bytes do not reach.

#include <cstdint>
#include <memory>

#include "ArchiveValues.h"
#include "CArch.h"
#include "CSheetItem_B.h"
#include "CSheetItem_Bt.h"
#include "CSheetItem_D.h"
#include "CSheetItem_I.h"
#include "CSheetItem_Str.h"
#include "FuzzCheck.h"

namespace {

constexpr int kKinds = 10;

std::unique_ptr<CSheetItem> CellOfKind(int kind)
{
    switch (kind) {
    case 0: return std::make_unique<CSheetItem_B>();
    case 1: return std::make_unique<CSheetItem_Bt>();
    case 2: return std::make_unique<CSheetItem_I>();
    case 3: return std::make_unique<CSheetItem_D>();
    default: return std::make_unique<CSheetItem_Str>();
    }
}

// Reads one record; the kind of the next.
int ReadRecord(CArch& archive, int kind)
{
    QKULong const before = archive.Tell();
    QKULong const left = archive.GetLength() - before;
    switch (kind) {
    case 0: {
        CString text("kept");
        archive >> text;
        FUZZ_CHECK(static_cast<QKULong>(text.GetLength()) <= left || text == "kept");
        return text.GetLength() % kKinds;
    }
    case 1: {
        CQKHandle handle;
        ReadHandle(archive, handle);
        FUZZ_CHECK(handle.GetSize() <= left);
        return static_cast<int>(handle.GetSize() % kKinds);
    }
    case 2: {
        std::uint32_t colour = 0;
        SerializeColorRef(archive, colour);
        FUZZ_CHECK((colour >> 24) == 0);
        return static_cast<int>(colour % kKinds);
    }
    case 3:
    case 4:
    case 5:
    case 6:
    case 7: {
        std::unique_ptr<CSheetItem> cell = CellOfKind(kind - 3);
        cell->Serialize(&archive);
        FUZZ_CHECK(cell->GetStateFlags() == 0x05);
        FUZZ_CHECK(static_cast<QKULong>(cell->GetFormulaText().GetLength()) <= left);
        return cell->GetFormulaFlags() % kKinds;
    }
    case 8: {
        double number = 0.0;
        archive >> number;
        return static_cast<int>(static_cast<std::uint64_t>(archive.Tell()) % kKinds);
    }
    default: {
        std::int32_t number = 0;
        archive >> number;
        return static_cast<int>(static_cast<std::uint32_t>(number) % kKinds);
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0 || size > 1 << 20)
        return 0;
    CArch archive(const_cast<std::uint8_t*>(data + 1), static_cast<int>(size - 1), CArch::load);
    int kind = data[0] % kKinds;
    while (!archive.HasError() && !archive.IsEOF()) {
        QKULong const before = archive.Tell();
        kind = ReadRecord(archive, kind);
        FUZZ_CHECK(archive.Tell() <= archive.GetLength());
        if (archive.Tell() == before)
            break;
    }
    return 0;
}
