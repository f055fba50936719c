// Opens a map document and saves it by format code, with no window: the
// exports proven end to end, from a native file to the bytes another
// program reads. A test tool, not installed.
//
//   SaveByFormatCode DOCUMENT CODE OUTPUT
//
// Code 7 writes a picture of the first page through the page's controller,
// in the format OUTPUT's extension names (at the map's own size). After
// opening, standard output shows "newer=1" when DOCUMENT comes from a
// later version, else "newer=0". Exit status: 0 when OUTPUT was written;
// 1 when DOCUMENT could not be opened; 2 when OUTPUT could not be written
// (a file that was there is kept); 64 for wrong arguments. The reason of a
// failure goes to standard error.

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "CKQDocument.h"
#include "CKQOpenDocument.h"
#include "CKQVozuDevViewController.h"
#include "CQKRichTextService.h"
#include "EKQFormatCode.h"
#include "FileSystemPath.h"
#include "IQKAppProperty.h"
#include "KQDocumentFormats.h"
#include "Utf16Text.h"

namespace {

constexpr int kWritten = 0;
constexpr int kNotOpened = 1;
constexpr int kNotWritten = 2;
constexpr int kUsage = 64;

void Report(std::wstring const& text)
{
    std::fprintf(stderr, "SaveByFormatCode: %s\n", platform::text::WideToUtf8(text).c_str());
}

std::optional<int> ParseCode(std::string_view text)
{
    int code = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return code;
}

// The picture of the first page, the whole map at its own size.
int SavePagePicture(CKQDocument& document, std::wstring const& path)
{
    CKQVozuDevViewController* controller = document.GetPageController(document.GetPage(0));
    if (controller == nullptr) {
        Report(L"The document has no page to picture.");
        return kNotWritten;
    }
    std::size_t const slash = path.find_last_of(L'/');
    std::size_t const dot = path.find_last_of(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash) || dot + 1 == path.size()) {
        Report(L"The picture's file name needs an extension naming its format (PNG, JPG, GIF, TIFF, BMP).");
        return kNotWritten;
    }
    CKQVozuDevViewController::SKQImageExportOptions options;
    options.m_nObjects = 1;
    options.m_nSizeMode = 1;
    options.m_nZoomPercent = 100;
    options.m_bCurrentPageOnly = true;
    options.m_sPath = path.substr(0, dot);
    options.m_sFormat = path.substr(dot + 1);
    if (controller->DoExportGraphicFile(options, document.GetViewManager()) != 0) {
        Report(L"The picture could not be written.");
        return kNotWritten;
    }
    return kWritten;
}

int SaveByCode(CKQOpenDocument& open, std::wstring const& path, int code)
{
    if (code == eFormatPictures)
        return SavePagePicture(open.GetDocument(), path);
    SKQSaveOutcome const saved = SaveDocumentOfFormat(&open, path, code, path);
    if (saved.result == 0)
        return kWritten;
    if (saved.noWriter)
        Report(L"No writer saves format code " + std::to_wstring(code) + L"; nothing was written.");
    else
        Report(open.GetLastError().empty() ? std::wstring(L"The file could not be written.") : open.GetLastError());
    return kNotWritten;
}

int Run(std::wstring const& input, int code, std::wstring const& output)
{
    CKQOpenDocument open;
    SKQOpenOutcome const opened = ReadDocumentFromFile(&open, input);
    std::printf("newer=%d\n", opened.newer);
    std::fflush(stdout);
    if (opened.result == 0) {
        if (opened.noReader)
            Report(L"No reader opens this kind of file.");
        else if (opened.message == EKQOpenMessage::NewerVersion)
            Report(OpenMessageText(opened.message));
        else
            Report(open.GetLastError().empty() ? std::wstring(L"The file could not be opened.") : open.GetLastError());
        return kNotOpened;
    }
    return SaveByCode(open, output, code);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: SaveByFormatCode DOCUMENT CODE OUTPUT\n");
        return kUsage;
    }
    std::optional<std::wstring> const input = platform::filesystem::FromFileSystem(argv[1]);
    std::optional<int> const code = ParseCode(argv[2]);
    std::optional<std::wstring> const output = platform::filesystem::FromFileSystem(argv[3]);
    if (!input || !code || !output) {
        std::fprintf(stderr, "usage: SaveByFormatCode DOCUMENT CODE OUTPUT (CODE a whole number)\n");
        return kUsage;
    }
    IQKAppProperty::AddPropertyType(aptApplication, L"SaveByFormatCode");
    // As at the application's start-up: topics measure and paint their
    // texts through the rich-text service.
    CQKRichTextService::RegisterFactory();
    int const status = Run(*input, *code, *output);
    IQKAppProperty::RemovePropertyType(aptApplication);
    return status;
}
