#pragma once
// The glibc iconv side of TextEncoding: conversions between a named byte
// encoding and Unicode scalar values. Kept apart so that <iconv.h> stays out
// of every other header.

#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

class IconvCodec {
public:
    // The whole input or nothing: an invalid or truncated sequence, or a name
    // iconv does not know, gives no result.
    static std::optional<std::u32string> Decode(const char* name, std::string_view bytes);

    // Encodes one character at a time so that the caller sees where each one
    // ends and can put its loss byte in place of one the encoding lacks.
    class Encoder {
    public:
        explicit Encoder(const char* name);
        ~Encoder();
        Encoder(const Encoder&) = delete;
        Encoder& operator=(const Encoder&) = delete;

        bool IsOpen() const;
        // Appends the character's bytes; false (and nothing appended) when
        // the encoding cannot hold it.
        bool Append(char32_t character, std::string& out);
        // Returns a stateful encoding to its initial shift state.
        void Finish(std::string& out);

    private:
        void* m_handle;
    };
};

}  // namespace platform::text
