/*
 * Checks that a memory file which sees another stream through a small window, with a number of
 * zero bytes added after its end, answers readers as if it held everything at once. The main test
 * drives a window and a fully held reference with the same random requests and compares results
 * and positions after each step. The others cover a source file that shrinks during reading,
 * refused writes, and an archive whose strings are longer than the window.
 */
#include "CQKMemoryFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "ArchiveTestBytes.h"
#include "CQKArch.h"
#include "IQKFile.h"
#include "StreamTestSupport.h"

namespace memory_window_test {

// The index / 251 term keeps the bytes from repeating every 256, so a read from the wrong window
// position shows up: byte 0 is 7, but byte 256 is 8.
Bytes Pattern(std::size_t length)
{
    Bytes bytes(length);
    for (std::size_t index = 0; index < length; ++index)
        bytes[index] = static_cast<unsigned char>(index * 31 + 7 + index / 251);
    return bytes;
}

// A window over a copy of `bytes` held by a memory file of its own.
std::unique_ptr<CQKMemoryFile> WindowOver(Bytes& bytes, QKULong zeroTail, QKULong windowSize)
{
    // The source works directly on the vector's storage, so the vector must outlive the window and
    // must not be resized meanwhile.
    auto source = std::make_unique<CQKMemoryFile>(bytes.empty() ? nullptr : bytes.data(), static_cast<QKULong>(bytes.size()));
    // An empty vector offers no storage to attach, so an owned file of length zero takes its
    // place.
    if (bytes.empty())
        source = std::make_unique<CQKMemoryFile>(QKULong{0}, QKULong{16});
    auto window = std::make_unique<CQKMemoryFile>(std::move(source), zeroTail, windowSize);
    window->SetUnshared();
    return window;
}

// Runs the same random reads and seeks on the stream held whole and on a
// window over it, and compares every answer, every byte read and the
// positions after each step.
class WindowAgainstWhole {
public:
    WindowAgainstWhole(std::size_t length, QKULong zeroTail, QKULong windowSize)
        : m_source(Pattern(length)), m_whole(m_source)
    {
        // The zeros are added before data() is taken, because resizing may move the storage. The
        // window gets the same tail through zeroTail and only the unpadded bytes as its source.
        m_whole.resize(length + zeroTail, 0);
        m_reference = std::make_unique<CQKMemoryFile>(m_whole.data(), static_cast<QKULong>(m_whole.size()));
        m_reference->SetUnshared();
        m_window = WindowOver(m_source, zeroTail, windowSize);
    }

    void Run(unsigned seed, int steps)
    {
        std::mt19937 random(seed);
        // A fixed seed makes a failing run repeatable, and stopping at the first failure keeps the
        // trace on the step where the two streams parted.
        for (int step = 0; step < steps && !::testing::Test::HasFailure(); ++step) {
            int const kind = static_cast<int>(random() % 10);
            SCOPED_TRACE(::testing::Message() << "step " << step << " kind " << kind);
            RunStep(kind, random);
            ExpectSamePlace();
        }
    }

private:
    template <class Step>
    void Both(Step step)
    {
        step(*m_reference);
        step(*m_window);
    }

    void RunStep(int kind, std::mt19937& random)
    {
        QKULong const total = static_cast<QKULong>(m_whole.size());
        switch (kind) {
        case 0:
        case 1: {
            // The size is drawn outside the lambda, as are the other random values, since the
            // lambda runs once per file and both must get the same request. Up to 299 bytes spans
            // several of the small windows.
            QKULong const size = random() % 300;
            std::size_t const width = std::size_t{1} << (random() % 4);
            ExpectSame([&](CQKMemoryFile& file, Bytes& out) {
                // The 0xEE filler makes bytes that a short read left untouched part of the
                // comparison.
                out.assign(size, 0xEE);
                return file.ReadUnshared(out.data(), size, width);
            });
            break;
        }
        case 2:
            ExpectSameWhole<std::uint32_t>();
            break;
        case 3:
            ExpectSameWhole<double>();
            break;
        case 4:
            ExpectSameWhole<unsigned char>();
            break;
        case 5:
            ExpectSame([](CQKMemoryFile& file, Bytes& out) {
                std::uint64_t value = 0;
                bool const held = file.PeekWholeUnshared(value);
                out.assign(reinterpret_cast<unsigned char*>(&value), reinterpret_cast<unsigned char*>(&value + 1));
                return QKULong{held};
            });
            break;
        case 6: {
            // Targets reach up to 39 bytes past the end; such a seek must succeed and leave both
            // files at the same place.
            QKULong const to = random() % (total + 40);
            Both([to](CQKMemoryFile& file) { EXPECT_TRUE(file.SeekUnshared(to)); });
            break;
        }
        case 7: {
            auto const origin = static_cast<IQKBaseFile::EQKSeekPosition>(1 + random() % 2);
            // Offsets run from -400 to 199, so backward moves are more common and often leave the
            // bytes a small window holds.
            QKLong const offset = static_cast<QKLong>(random() % 600) - 400;
            Both([=](CQKMemoryFile& file) { EXPECT_TRUE(file.Seek(offset, origin)); });
            break;
        }
        case 8: {
            QKULong const characters = random() % 120;
            ExpectSame([&](CQKMemoryFile& file, Bytes& out) {
                std::wstring text(characters, L'#');
                QKULong const read = file.Read(text.data(), characters * sizeof(wchar_t), IQKBaseFile::dtWideText);
                out.assign(reinterpret_cast<unsigned char const*>(text.data()),
                           reinterpret_cast<unsigned char const*>(text.data() + text.size()));
                return read;
            });
            break;
        }
        default: {
            QKULong const size = random() % 90;
            auto const type = static_cast<IQKBaseFile::EQKDataType>(random() % 4);
            ExpectSame([&](CQKMemoryFile& file, Bytes& out) {
                out.assign(size, 0xEE);
                return file.Read(out.data(), size, type);
            });
            break;
        }
        }
    }

    template <class Read>
    void ExpectSame(Read read)
    {
        // The buffers are compared in full, not just up to the returned count, so a window that
        // writes beyond what it reports is noticed.
        Bytes fromWhole;
        Bytes fromWindow;
        QKULong const expected = read(*m_reference, fromWhole);
        EXPECT_EQ(read(*m_window, fromWindow), expected);
        EXPECT_EQ(fromWindow, fromWhole);
    }

    template <class T>
    void ExpectSameWhole()
    {
        ExpectSame([](CQKMemoryFile& file, Bytes& out) {
            T value{};
            bool const whole = file.ReadWholeUnshared(value);
            out.assign(reinterpret_cast<unsigned char*>(&value), reinterpret_cast<unsigned char*>(&value + 1));
            return QKULong{whole};
        });
    }

    void ExpectSamePlace()
    {
        // The plain and the Unshared calls are both compared, so the two ways of asking for the
        // position cannot drift apart unnoticed.
        EXPECT_EQ(m_window->TellUnshared(), m_reference->TellUnshared());
        EXPECT_EQ(m_window->Tell(), m_reference->Tell());
        EXPECT_EQ(m_window->RemainingUnshared(), m_reference->RemainingUnshared());
        EXPECT_EQ(m_window->GetRemainingLength(), m_reference->GetRemainingLength());
        EXPECT_EQ(m_window->IsEOF(), m_reference->IsEOF());
        EXPECT_EQ(m_window->GetLength(), m_reference->GetLength());
    }

    // Declaration order matters: m_whole is built from m_source, and both vectors must outlive the
    // files below that point into them, which are destroyed first.
    Bytes m_source;
    Bytes m_whole;
    std::unique_ptr<CQKMemoryFile> m_reference;
    std::unique_ptr<CQKMemoryFile> m_window;
};

TEST(CQKMemoryFileWindowTest, ReadsAndSeeksAnswerAsTheStreamHeldWhole)
{
    struct Case {
        std::size_t length;
        QKULong zeroTail;
        QKULong windowSize;
    };
    // The sizes sit on the edges: one byte more than the window (33 over 32), an exact fit (4096),
    // a tail longer than the window (64 over 33), a tail with no data, and a window far larger
    // than its source.
    Case const cases[] = {
        {1, 0, 32},     {33, 0, 32},     {1000, 0, 32},   {1000, 64, 33},   {5000, 3, 100},
        {5000, 64, 4096}, {4096, 0, 4096}, {20000, 64, 257}, {0, 64, 32},     {100, 0, 1 << 20},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message() << "length " << c.length << " tail " << c.zeroTail << " window " << c.windowSize);
        for (unsigned seed = 1; seed <= 4; ++seed)
            WindowAgainstWhole(c.length, c.zeroTail, c.windowSize).Run(seed, 600);
    }
}

TEST(CQKMemoryFileWindowTest, AFileCutWhileReadEndsTheStreamWhereItEnded)
{
    ScratchFolder folder;
    Bytes const bytes = Pattern(100000);
    WriteWholeFile(folder.Path("document"), bytes);
    CQKMemoryFile window(IQKFile::Create(folder.WidePath("document").c_str(),
                                         IQKBaseFileStream::omRead | IQKBaseFileStream::omBinary),
                         8, 64);
    window.SetUnshared();
    EXPECT_EQ(window.GetLength(), 100008u);
    // The cut comes after the window has reported its length, so the 100008 it knows is now too
    // large.
    std::filesystem::resize_file(folder.Path("document"), 60000);

    Bytes read(100008, 0xEE);
    // The tail moves up to the new end: 60000 bytes of the file plus 8 zeros make 60008. The
    // filler after them stays, and the length is corrected once the read has met the real end.
    EXPECT_EQ(window.ReadUnshared(read.data(), 100008, 1), 60008u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 60000, read.begin()));
    EXPECT_EQ(Bytes(read.begin() + 60000, read.begin() + 60009), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0xEE}));
    EXPECT_EQ(window.GetLength(), 60008u);
    EXPECT_TRUE(window.IsEOF());
}

TEST(CQKMemoryFileWindowTest, AWindowWritesNothing)
{
    Bytes source = Pattern(100);
    std::unique_ptr<CQKMemoryFile> window = WindowOver(source, 0, 32);
    int const value = 5;
    EXPECT_EQ(window->Write(&value, sizeof value, IQKBaseFile::dt32Bit), 0u);
    EXPECT_FALSE(window->PutChar(L'x'));
    EXPECT_EQ(window->WriteString(L"text"), 0u);
    EXPECT_FALSE(window->ReallocBuffer(1000));
    EXPECT_FALSE(window->CheckSizeCapacity(1000));
    EXPECT_EQ(window->GetLength(), 100u);
    unsigned char first = 0;
    // The refused calls must not have moved the position, or this would not be the first byte.
    EXPECT_TRUE(window->ReadWholeUnshared(first));
    EXPECT_EQ(first, source[0]);
    // Closed, it is an empty memory file again.
    window->Close();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(window->GetLength(), 0u);
    EXPECT_EQ(window->TellUnshared(), 0u);
}

// Blocks, strings and numbers written by an archive read back the same
// through a window far smaller than they are, block searches included.
TEST(CQKMemoryFileWindowTest, AnArchiveReadsBlocksAndStringsThroughASmallWindow)
{
    std::wstring const longText(300, L'\u00e9');
    CQKArch writer(nullptr, 0, CQKArch::smStore);
    writer.BeginBlock(1);
    for (int index = 0; index < 20; ++index) {
        writer.BeginBlock(2);
        // The strings run from 0 to 19 * 15 = 285 characters, so early ones fit in the 48-byte
        // window and later ones cannot.
        writer << index << longText.substr(0, static_cast<std::size_t>(index) * 15) << index * 0.5;
        writer.EndBlock();
    }
    writer.EndBlock();
    writer.CloseBlockInfo();
    Bytes bytes = archive_test::BytesOf(writer);

    CQKArch reader(WindowOver(bytes, 0, 48), CQKArch::smLoad);
    ASSERT_TRUE(reader.BeginBlock(1));
    for (int index = 0; index < 20; ++index) {
        ASSERT_TRUE(reader.BeginBlock(2));
        // Starting at -1 matters for index 0, where the stored number and half are both 0 and a
        // read that did nothing would otherwise pass.
        int number = -1;
        std::wstring text;
        double half = -1;
        reader >> number >> text >> half;
        EXPECT_EQ(number, index);
        EXPECT_EQ(text, longText.substr(0, static_cast<std::size_t>(index) * 15));
        EXPECT_EQ(half, index * 0.5);
        reader.EndBlock();
    }
    reader.EndBlock();
    EXPECT_FALSE(reader.HasError());
    EXPECT_EQ(reader.Tell(), bytes.size());

    // The first reader stands at the end of the bytes, so the search gets a fresh archive and
    // window.
    CQKArch searcher(WindowOver(bytes, 0, 48), CQKArch::smLoad);
    CQKBlockSerializer::SEARCH_BLOCK_INFO search;
    search.type = 2;
    int found = 0;
    // A negative position ends the search. The same search object goes to both calls, and the 20
    // hits show that blocks nested inside block 1 are found.
    for (QKLong at = searcher.FindFirst(&search); at >= 0; at = searcher.FindNext(&search))
        ++found;
    EXPECT_EQ(found, 20);
}

}  // namespace memory_window_test
