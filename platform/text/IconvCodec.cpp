/*
 * Converts between a named byte encoding and UTF-32 in the machine's own byte order through iconv.
 * Decode takes a whole input with a handle of its own, while an Encoder keeps one handle across
 * calls, so shift state carries from character to character until Finish. Both go through Run,
 * which appends to the caller's string.
 */
#include "IconvCodec.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace platform::text {
namespace {

// Naming the byte order keeps iconv from writing a byte-order mark and lets the bytes be copied
// straight into char32_t.
constexpr const char* kScalarName = std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
const iconv_t kNotOpen = reinterpret_cast<iconv_t>(-1);

class Handle {
public:
    Handle(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Handle() { if (m_cd != kNotOpen) iconv_close(m_cd); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    iconv_t get() const { return m_cd; }
    bool IsOpen() const { return m_cd != kNotOpen; }

private:
    iconv_t m_cd;
};

// Runs iconv over the input (or the final reset when input is null), growing
// the output as needed. Returns false on an invalid or incomplete sequence.
bool Run(iconv_t cd, char** in, std::size_t* inLeft, std::string& out)
{
    // Four bytes per input byte hold one scalar for each; the extra 16 give the final reset, which
    // has no input, some room.
    std::size_t room = (inLeft ? *inLeft : 0) * 4 + 16;
    for (;;) {
        const std::size_t start = out.size();
        out.resize(start + room);
        char* dest = out.data() + start;
        std::size_t destLeft = room;
        const std::size_t rc = iconv(cd, in, inLeft, &dest, &destLeft);
        out.resize(start + (room - destLeft));
        if (rc != static_cast<std::size_t>(-1)) return true;
        if (errno != E2BIG) return false;
        // iconv has moved in and inLeft past what it converted, so the next round goes on from
        // there with twice the room.
        room *= 2;
    }
}

}  // namespace

std::optional<std::u32string> IconvCodec::Decode(const char* name, std::string_view bytes)
{
    Handle handle(kScalarName, name);
    if (!handle.IsOpen()) return std::nullopt;
    std::string scalars;
    std::string input(bytes);
    char* in = input.data();
    std::size_t inLeft = input.size();
    if (!Run(handle.get(), &in, &inLeft, scalars) || inLeft != 0) return std::nullopt;
    // Puts out a character the converter may still hold back.
    if (!Run(handle.get(), nullptr, nullptr, scalars)) return std::nullopt;
    std::u32string result(scalars.size() / 4, U'\0');
    std::memcpy(result.data(), scalars.data(), result.size() * 4);
    return result;
}

IconvCodec::Encoder::Encoder(const char* name) : m_handle(iconv_open(name, kScalarName)) {}

IconvCodec::Encoder::~Encoder()
{
    if (IsOpen()) iconv_close(static_cast<iconv_t>(m_handle));
}

bool IconvCodec::Encoder::IsOpen() const { return m_handle != kNotOpen; }

bool IconvCodec::Encoder::Append(char32_t character, std::string& out)
{
    if (!IsOpen()) return false;
    char input[4];
    std::memcpy(input, &character, 4);
    char* in = input;
    std::size_t inLeft = sizeof input;
    const std::size_t before = out.size();
    if (Run(static_cast<iconv_t>(m_handle), &in, &inLeft, out) && inLeft == 0) return true;
    // Drops whatever the failed call wrote, as Append promises.
    out.resize(before);
    return false;
}

void IconvCodec::Encoder::Finish(std::string& out)
{
    if (IsOpen()) Run(static_cast<iconv_t>(m_handle), nullptr, nullptr, out);
}

}  // namespace platform::text
