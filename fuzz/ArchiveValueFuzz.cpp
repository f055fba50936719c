// Values read from archives: the first byte picks the kind, the rest is
// read as a run of values of that kind until the bytes end or a reader
// fails. Every value read is written again and must read back to the same
// bytes. Block headers are walked the way loaders search them. The same
// bytes read through a small window over them must leave the archive at the
// same places, with the same errors, and give the same values: a memory
// archive holding the bytes reads texts and runs of numbers in place, the
// window through the stream's own readers.

#include "FuzzSupport.h"

#include "CQKArchException.h"
#include "CQKVariant.h"
#include "FrameworkClassRecords.h"
#include "GY_COLOR.h"
#include "RTTIObject.h"
#include "TQKPoint.h"
#include "TQKRect.h"
#include "TQKSize.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// Values read so far, as written again: the in-place reads and the
// stream's must agree on them.
using Values = fuzz::Bytes;

// Reads one value with `read`, writes it with `write`, and checks that
// the written bytes read back into a value that writes them again.
template <class Value, class Read, class Write>
bool RoundTrip(CQKArch& archive, Values& values, Read read, Write write)
{
    Value value{};
    read(archive, value);
    if (archive.HasError())
        return false;
    fuzz::Bytes const written = fuzz::Store([&](CQKArch& out) { write(out, value); });
    values.insert(values.end(), written.begin(), written.end());
    fuzz::LoadArchive reread(written);
    Value again{};
    read(*reread, again);
    FUZZ_CHECK(!reread->HasError());
    FUZZ_CHECK(reread->GetReadableLength() == 0);
    FUZZ_CHECK(fuzz::Store([&](CQKArch& out) { write(out, again); }) == written);
    return true;
}

template <class Value>
bool SerializedValue(CQKArch& archive, Values& values)
{
    auto serialize = [](CQKArch& a, Value& v) { v.Serialize(a); };
    return RoundTrip<Value>(archive, values, serialize, serialize);
}

template <class Text>
bool StreamedText(CQKArch& archive, Values& values)
{
    return RoundTrip<Text>(
        archive, values, [](CQKArch& a, Text& t) { a >> t; }, [](CQKArch& a, Text& t) { a << t; });
}

// Numbers a memory archive reads straight from its buffer.
template <class Number>
bool StreamedNumber(CQKArch& archive, Values& values)
{
    return RoundTrip<Number>(
        archive, values, [](CQKArch& a, Number& n) { a >> n; }, [](CQKArch& a, Number& n) { a << n; });
}

// A zone's seven numbers, taken in one copy where the archive holds them.
bool RunOfDoubles(CQKArch& archive, Values& values)
{
    using Run = std::array<double, 7>;
    return RoundTrip<Run>(
        archive, values, [](CQKArch& a, Run& run) { a.ReadDoubles(run.data(), run.size()); },
        [](CQKArch& a, Run& run) {
            for (double number : run)
                a << number;
        });
}

bool PolymorphicObject(CQKArch& archive)
{
    RTTIObject* object = nullptr;
    archive >> object;
    bool const read = object != nullptr && !archive.HasError();
    RTTIObject::DestroyObject(object);
    return read;
}

// Walks the extended blocks of a type from the current header, entering
// each one found and leaving it again.
bool Blocks(CQKArch& archive, unsigned char type)
{
    CQKBlockSerializer::SEARCH_BLOCK_INFO search;
    search.type = type;
    for (QKLong at = archive.FindFirst(&search); at >= 0; at = archive.FindNext(&search)) {
        QKLong const resume = static_cast<QKLong>(archive.Tell());
        archive.Seek(at, IQKBaseFile::spBegin);
        if (archive.BeginBlock(type)) {
            archive.CheckEndBlockBeforeRead(4);
            int value = 0;
            archive >> value;
            archive.EndBlock();
        }
        archive.Seek(resume, IQKBaseFile::spBegin);
    }
    return false;
}

// The first byte's kinds: the last walks blocks of the type kind / kKinds.
constexpr std::uint8_t kKinds = 14;

bool ReadOne(CQKArch& archive, std::uint8_t kind, Values& values)
{
    switch (kind % kKinds) {
    case 0: return SerializedValue<CQKVariant>(archive, values);
    case 1: return SerializedValue<TQKPoint<double>>(archive, values);
    case 2: return SerializedValue<TQKSize<double>>(archive, values);
    case 3: return SerializedValue<TQKRect<double>>(archive, values);
    case 4: return SerializedValue<GY_COLOR>(archive, values);
    case 5: return StreamedText<std::wstring>(archive, values);
    case 6: return StreamedText<std::string>(archive, values);
    case 7: return PolymorphicObject(archive);
    case 8: return StreamedNumber<bool>(archive, values);
    case 9: return StreamedNumber<int>(archive, values);
    case 10: return StreamedNumber<unsigned int>(archive, values);
    case 11: return StreamedNumber<double>(archive, values);
    case 12: return RunOfDoubles(archive, values);
    default: return Blocks(archive, static_cast<unsigned char>(kind / kKinds));
    }
}

// Where each read left the archive, and whether it failed.
struct Reading {
    std::vector<std::uint64_t> trail;
    Values values;
    bool operator==(Reading const&) const = default;
};

Reading ReadAll(CQKArch& archive, std::uint8_t kind)
{
    Reading reading;
    std::vector<std::uint64_t>& trail = reading.trail;
    try {
        while (archive.GetReadableLength() > 0) {
            QKULong const before = archive.GetReadableLength();
            bool const read = ReadOne(archive, kind, reading.values);
            trail.push_back(std::uint64_t{archive.Tell()} << 2 | std::uint64_t{read} << 1 | archive.HasError());
            if (!read || archive.GetReadableLength() == before)
                break;
        }
    } catch (CQKArchException const&) {
        FUZZ_CHECK(archive.HasError());
        trail.push_back(~std::uint64_t{0});
    }
    return reading;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RegisterFrameworkClassRecords();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    fuzz::LoadArchive archive(data + 1, size - 1);
    Reading const reading = ReadAll(*archive, data[0]);
    fuzz::Bytes bytes(data + 1, data + size);
    bytes.push_back(0);
    auto source = std::make_unique<CQKMemoryFile>(bytes.data(), static_cast<QKULong>(size - 1));
    CQKArch windowed(std::make_unique<CQKMemoryFile>(std::move(source), 0, CQKMemoryFile::kSmallestWindow),
                     CQKArch::smLoad);
    FUZZ_CHECK(ReadAll(windowed, data[0]) == reading);
    return 0;
}
