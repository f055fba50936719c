/*
 * Chooses which reader or writer of the document object runs, from a path's extension or a format
 * code, and turns its answer into an outcome for the caller. Opening by path finds the extension's
 * row, opens by that row's code, then lets the row's kind decide about the file path and the
 * message. A failed native read goes on to a salvage unless the file is of a later version. An
 * exception from a document operation is caught here and counts as a failure. Saving by path
 * accepts the native extensions only.
 */
#include "KQDocumentFormats.h"

#include <array>
#include <cstdio>

#include "DocumentFormatStrings.h"
#include "IKQDocumentFileOperations.h"
#include "QKPathWrap.h"

namespace {

// What opening by extension does once the reader answered.
enum class EKQExtensionKind {
    Import,    // a failure just fails; the document stays untitled
    Native,    // the document takes the file's path
    Template,  // untitled, like an import, but failures are explained
};

// The extension must be written in lower case without a dot, because SameExtension folds only the
// path's side.
struct SKQExtensionRow {
    const wchar_t* extension;
    int code;
    EKQExtensionKind kind;
};

// Compared in this order.
constexpr std::array<SKQExtensionRow, 9> kExtensionRows = {{
    {L"wqd", eFormatOldDocument, EKQExtensionKind::Import},
    {L"kjr", eFormatPlannerKjr, EKQExtensionKind::Import},
    {L"mmap", eFormatMindManager, EKQExtensionKind::Import},
    {L"xml", eFormatMSProjectXml, EKQExtensionKind::Import},
    {L"txt", eFormatTextOutline, EKQExtensionKind::Import},
    {L"opml", eFormatOpml, EKQExtensionKind::Import},
    {L"wqp", eFormatPlannerWqp, EKQExtensionKind::Import},
    {L"wqzv", eFormatNative, EKQExtensionKind::Native},
    {L"wqmt", eFormatNative, EKQExtensionKind::Template},
}};

constexpr int kOpenMessageOK = 1;
constexpr int kOpenMessageYesNo = 4 | 8;
constexpr int kOpenMessageCritical = 0x300;

// Looks for the dot in the last path component only: "/a.b/map" has no extension, and
// "/a/map.old.wqzv" gives "wqzv". The result is a view into the path and must not outlive it.
std::wstring_view ExtensionOfPath(std::wstring_view path)
{
    const std::size_t slash = path.find_last_of(L'/');
    const std::wstring_view name = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of(L'.');
    return dot == std::wstring_view::npos ? std::wstring_view{} : name.substr(dot + 1);
}

bool SameExtension(std::wstring_view extension, std::wstring_view known)
{
    if (extension.size() != known.size()) return false;
    for (std::size_t i = 0; i < extension.size(); ++i) {
        wchar_t c = extension[i];
        // Folds ASCII capitals only, independent of the locale, so "WQZV" matches "wqzv".
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != known[i]) return false;
    }
    return true;
}

// The row lives in the static table, so the pointer stays valid. Null when the path has no
// extension or one that is not listed.
const SKQExtensionRow* FindExtensionRow(std::wstring_view path)
{
    const std::wstring_view extension = ExtensionOfPath(path);
    for (const SKQExtensionRow& row : kExtensionRows) {
        if (SameExtension(extension, row.extension)) return &row;
    }
    return nullptr;
}

// An operation that throws has failed; readers fail with 0, writers with 1.
template <class Operation>
int AnswerOrFailure(Operation&& operation, int failure)
{
    try {
        return operation();
    } catch (...) {
        return failure;
    }
}

template <class Operation>
int ReadOrZero(Operation&& operation)
{
    return AnswerOrFailure(std::forward<Operation>(operation), 0);
}

// A writer's answer as a save result: 0 written, 1 not.
template <class Operation>
int WrittenOrOne(Operation&& operation)
{
    // Folds every nonzero answer to 1, so a writer that answers 5 is reported as 1.
    return AnswerOrFailure(std::forward<Operation>(operation), 1) != 0 ? 1 : 0;
}

SKQOpenOutcome OpenNative(IKQDocumentFileOperations& document, const std::wstring& path, int newer)
{
    SKQOpenOutcome outcome;
    outcome.newer = newer;
    // The reader writes straight into outcome.newer, so a value set before it throws survives and
    // still prevents the salvage below.
    outcome.result = ReadOrZero([&] { return document.DoLoadDocument(path, outcome.newer); });
    // A later version is refused, not salvaged: the caller explains.
    if (outcome.result != 0 || outcome.newer != 0) return outcome;

    // The half-filled object must be replaced before the salvage reads into it; if that fails, the
    // result stays 0.
    if (!ReadOrZero([&] { return document.RenewDocument() ? 1 : 0; })) return outcome;
    outcome.result = ReadOrZero([&] { return document.TryLoadDocumentByKernel(path); });
    if (outcome.result != 0) {
        outcome.salvaged = true;
        outcome.message = EKQOpenMessage::MapWasRestored;
    }
    return outcome;
}

SKQOpenOutcome OpenWithImporter(int result)
{
    SKQOpenOutcome outcome;
    outcome.result = result;
    return outcome;
}

}  // namespace

// No match is nullopt and not a number, since 0 is itself a format code.
std::optional<int> FormatCodeForPath(std::wstring_view path)
{
    const SKQExtensionRow* row = FindExtensionRow(path);
    if (row == nullptr) return std::nullopt;
    return row->code;
}

SKQOpenOutcome ReadDocumentFromFile(IKQDocumentFileOperations* document, const std::wstring& path)
{
    const SKQExtensionRow* row = FindExtensionRow(path);
    if (row == nullptr) {
        SKQOpenOutcome outcome;
        outcome.noReader = true;
        return outcome;
    }
    SKQOpenOutcome outcome = OpenDocumentOfFormat(document, path, row->code);
    // An import goes back as the opener left it. This holds even for a "wqp" file that turns out
    // to be a native document.
    if (row->kind == EKQExtensionKind::Import) return outcome;
    if (outcome.result != 0) {
        // A "wqzv" file read normally gives its path to the document; a salvaged one does not, and
        // neither does a "wqmt" template.
        outcome.takesFilePath = row->kind == EKQExtensionKind::Native && !outcome.salvaged;
    } else if (outcome.newer == 1) {
        outcome.message = EKQOpenMessage::NewerVersion;
    }
    return outcome;
}

SKQOpenOutcome OpenDocumentOfFormat(IKQDocumentFileOperations* document, const std::wstring& path, int code)
{
    if (document == nullptr) return {};
    IKQDocumentFileOperations& ops = *document;
    switch (code) {
    case eFormatNative:
        return OpenNative(ops, path, 0);
    case eFormatOldNative:
    case eFormatOldDocument:
    case eFormatOldNative3:
    case eFormatOldNative4:
    case eFormatOldNative5:
        return OpenWithImporter(ReadOrZero([&] { return ops.DoImportVozuDevOld(path); }));
    case eFormatMindManager: {
        SKQOpenOutcome outcome = OpenWithImporter(ReadOrZero([&] { return ops.DoImportMindManager(path); }));
        // Among the importers, only this one has its failure explained by a message here.
        if (outcome.result == 0) outcome.message = EKQOpenMessage::ImportFailed;
        return outcome;
    }
    case eFormatPlannerKjr:
        return OpenWithImporter(ReadOrZero([&] { return ops.DoImportCorvanProject(path); }));
    case eFormatMSProjectXml:
        return OpenWithImporter(ReadOrZero([&] { return ops.DoImportMSProject(path); }));
    case eFormatOpml:
        return OpenWithImporter(ReadOrZero([&] { return ops.DoImportOPML(path); }));
    case eFormatTextOutline:
        // The outline kind is asked for inside the lambda, so an exception from that call is also
        // taken as a failed read.
        return OpenWithImporter(ReadOrZero([&] { return ops.DoImportOutline(path, ops.GetImportOutlineType()); }));
    case eFormatPlannerWqp:
        // The content decides here, not the extension. A file that cannot be opened or is shorter
        // than four bytes has tag 0, which is not the native tag, and so goes to the project
        // importer.
        if (ReadFileTypeTag(path) == kNativeFileType) return OpenNative(ops, path, 0);
        return OpenWithImporter(ReadOrZero([&] { return ops.DoImportWQProject(path); }));
    // Codes 7 and 11 to 15 end here: they can be saved or exported at most, not opened.
    default: {
        SKQOpenOutcome outcome;
        outcome.noReader = true;
        return outcome;
    }
    }
}

// Only DoSaveDocument receives savePath; the exports know just the path they write to.
SKQSaveOutcome SaveDocumentOfFormat(IKQDocumentFileOperations* document, const std::wstring& path, int code,
                                    const std::wstring& savePath)
{
    SKQSaveOutcome outcome;
    if (document == nullptr) return outcome;
    IKQDocumentFileOperations& ops = *document;
    switch (code) {
    case eFormatNative:
        outcome.result = WrittenOrOne([&] { return ops.DoSaveDocument(path, savePath); });
        // Set for the current native format alone, and only after a successful write.
        outcome.noteRecent = outcome.result == 0;
        break;
    case eFormatOldNative:
    case eFormatOldDocument:
    case eFormatOldNative3:
    case eFormatOldNative4:
    case eFormatOldNative5:
        // The older codes go through the same writer as the native one, but leave noteRecent
        // untouched.
        outcome.result = WrittenOrOne([&] { return ops.DoSaveDocument(path, savePath); });
        break;
    case eFormatMSProjectXml:
        outcome.result = WrittenOrOne([&] { return ops.DoExportMSProject(path); });
        break;
    case eFormatTextOutline:
        outcome.result = WrittenOrOne([&] { return ops.DoExportOutline(path); });
        break;
    case eFormatRtfOutline:
        outcome.result = WrittenOrOne([&] { return ops.SaveRTFOutline(path); });
        break;
    case eFormatHtmlMap:
        outcome.result = WrittenOrOne([&] { return ops.DoExportWebPage(path, 0); });
        break;
    case eFormatHtmlOutline:
        outcome.result = WrittenOrOne([&] { return ops.DoExportWebPage(path, 1); });
        break;
    case eFormatPdf:
        outcome.result = WrittenOrOne([&] { return ops.DoExportPDF(path); });
        break;
    case eFormatPowerPoint:
        outcome.result = WrittenOrOne([&] { return ops.DoExportMSPowerPoint(path); });
        break;
    case eFormatOpml:
        outcome.result = WrittenOrOne([&] { return ops.DoExportOPML(path); });
        break;
    default:
        // Nothing writes these codes: saving by one is a failure, never a
        // silent success that leaves no file.
        outcome.result = 1;
        // Reached by codes 6, 7, 8 and 17, and by a number outside the enum.
        outcome.noWriter = true;
        break;
    }
    return outcome;
}

SKQSaveOutcome WriteDocumentToFile(IKQDocumentFileOperations* document, const std::wstring& path,
                                   const std::wstring& savePath)
{
    const SKQExtensionRow* row = FindExtensionRow(path);
    // Only "wqzv" and "wqmt" rows carry the native code. A path ending in "txt" is refused here
    // although code 10 has a writer; an export has to call SaveDocumentOfFormat with its code.
    if (row == nullptr || row->code != eFormatNative) {
        SKQSaveOutcome outcome;
        outcome.noWriter = true;
        return outcome;
    }
    return SaveDocumentOfFormat(document, path, eFormatNative, savePath);
}

// Answers 0 when the file cannot be opened or holds fewer than four bytes, so 0 cannot be told
// apart from a file that starts with four zero bytes.
unsigned ReadFileTypeTag(const std::wstring& path)
{
    std::FILE* file = QK_FOPEN_WRAP(path.c_str(), "rb");
    if (file == nullptr) return 0;
    unsigned char bytes[4] = {};
    const std::size_t count = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    if (count != sizeof bytes) return 0;
    // Assembled byte by byte, so the host's byte order does not matter: 57 51 5A 56 gives
    // 0x565A5157. The casts come before the shifts because a byte of 0x80 or more shifted by 24
    // would not fit a signed int.
    return static_cast<unsigned>(bytes[0]) | static_cast<unsigned>(bytes[1]) << 8 |
           static_cast<unsigned>(bytes[2]) << 16 | static_cast<unsigned>(bytes[3]) << 24;
}

// None gives an empty string, not null.
const wchar_t* OpenMessageText(EKQOpenMessage message)
{
    switch (message) {
    case EKQOpenMessage::NewerVersion:
        return DocumentFormatString(EDocumentFormatString::UnsupportedVersion);
    case EKQOpenMessage::MapWasRestored:
        return DocumentFormatString(EDocumentFormatString::MapWasRestored);
    case EKQOpenMessage::ImportFailed:
        return L"Import failed!";
    case EKQOpenMessage::None:
        break;
    }
    return L"";
}

// The newer-version text asks a question and gets 4 | 8 = 12; the restored map combines 1 | 0x300
// = 0x301; None gives 0.
int OpenMessageFlags(EKQOpenMessage message)
{
    switch (message) {
    case EKQOpenMessage::NewerVersion:
        return kOpenMessageYesNo;
    case EKQOpenMessage::MapWasRestored:
        return kOpenMessageOK | kOpenMessageCritical;
    case EKQOpenMessage::ImportFailed:
        return kOpenMessageOK;
    case EKQOpenMessage::None:
        break;
    }
    return 0;
}
