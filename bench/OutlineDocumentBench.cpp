// A text outline of 10,021 topics, each with a note, opened as a document
// through the document object (pages made, styled with the preset and
// arranged, texts measured by the real rich-text service), and that
// document written as an RTF outline.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "CKQDocument.h"
#include "CKQOutlineExportDlgData.h"
#include "CQKRichTextService.h"

namespace {

// Below the central topic: 20 mains, 20 topics each, 24 below each of those.
constexpr int kMains = 20;
constexpr int kSeconds = 20;
// 1 + 20 + 20 x 20 + 20 x 20 x 24 = 10,021 topics, written as 20,042 lines because each topic
// brings a note line.
constexpr int kThirds = 24;

// Writes UTF-16, low byte first: M (0x4D) becomes 4D 00. One unit is written per wchar_t and
// higher bits are dropped, so the text must stay within 16-bit characters.
void AppendLine(std::string& bytes, std::wstring const& line)
{
    for (wchar_t const unit : line) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>((unit >> 8) & 0xFF);
    }
    // The length is given because the literal holds a zero byte, at which a plain C string would
    // end.
    bytes += std::string("\n\0", 2);
}

// The level is the number of leading tabs, while the note line that follows has none: level 2 puts
// two tabs before the title.
void AppendTopic(std::string& bytes, int level, std::wstring const& title)
{
    AppendLine(bytes, std::wstring(static_cast<std::size_t>(level), L'\t') + title);
    AppendLine(bytes, L">>Note: A note about " + title);
}

std::filesystem::path WriteOutline()
{
    std::string bytes = "\xFF\xFE";
    AppendTopic(bytes, 0, L"Central topic");
    for (int m = 0; m < kMains; ++m) {
        AppendTopic(bytes, 1, L"Main topic " + std::to_wstring(m));
        for (int s = 0; s < kSeconds; ++s) {
            AppendTopic(bytes, 2, L"Topic " + std::to_wstring(m) + L"." + std::to_wstring(s));
            for (int t = 0; t < kThirds; ++t)
                AppendTopic(bytes, 3, L"Subtopic " + std::to_wstring(t));
        }
    }
    std::filesystem::path const path = std::filesystem::temp_directory_path() / "ventomap-bench-outline-in.txt";
    // Binary mode keeps Windows from putting a lone 0D byte before each 0A, which would shift the
    // 16-bit units after it. The temporary stream closes at the end of this statement, so the file
    // is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::unique_ptr<CKQDocument> ImportedDocument(std::filesystem::path const& path)
{
    auto document = std::make_unique<CKQDocument>();
    document->Initialize();
    if (document->DoImportOutline(path.wstring(), 0) == 0)
        return nullptr;
    return document;
}

void BM_ImportTextOutlineOf10000Topics(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    std::filesystem::path const path = WriteOutline();
    for (auto _ : state) {
        // The document dies at the end of the condition, so its destruction is part of the
        // measured time.
        if (ImportedDocument(path) == nullptr)
            state.SkipWithError("the outline was not read");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ImportTextOutlineOf10000Topics)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RtfOutlineOf10000Topics(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    std::filesystem::path const input = WriteOutline();
    std::unique_ptr<CKQDocument> document = ImportedDocument(input);
    // Removed before the result is checked, so that a failed import leaves no input file behind.
    std::filesystem::remove(input);
    if (document == nullptr) {
        state.SkipWithError("the outline was not read");
        return;
    }
    CKQOutlineExportDlgData options;
    options.SetUseNumeration(1);
    std::wstring const path = (std::filesystem::temp_directory_path() / "ventomap-bench-outline.rtf").wstring();
    for (auto _ : state) {
        // Zero means success here, while DoImportOutline above reports failure with zero.
        if (document->SaveRTFOutline(path, options) != 0)
            state.SkipWithError("the RTF outline was not written");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_RtfOutlineOf10000Topics)->Unit(benchmark::kMillisecond);

}  // namespace
