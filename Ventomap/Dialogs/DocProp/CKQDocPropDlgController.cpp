/*
 * Moves document properties between a kernel property store, the dialog data and the plain control
 * values. SetKernel or SetPropertyStore picks the store and runs Load, which fills the data.
 * ReadControls sends the control values through the data's setters; a reported change arrives in
 * OnChangeValueState, and Write stores that one field under its KeyOf key. The field ID links
 * these steps, so kKeys, the EField order and the switch in Write have to agree.
 */
#include "CKQDocPropDlgController.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "CKQDocPropDlgData.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKVariant.h"
#include "IQKKernel.h"
#include "IQKKernelProperty.h"
#include "Utf16Text.h"

namespace {

// The kernel key of each field, in field order.
constexpr std::array<int, CKQDocPropDlgData::kFieldCount> kKeys = {
    288, 289, 290, 291, 292, 293, 294, 300, 301, 302, 303, 297, 298, 309,
};

std::wstring TextOf(CQKVariant* value)
{
    // Building a std::wstring from a null pointer is undefined, so a variant without text reads as
    // empty.
    const wchar_t* text = value->AsText();
    return text != nullptr ? std::wstring(text) : std::wstring();
}

}  // namespace

CQKDlgData* CKQDocPropDlgController::MakeDlgData() const
{
    auto* data = new CKQDocPropDlgData;
    // Attached only after the constructor has set its defaults. The cast is needed because this
    // method is const and SetListener is given a non-const pointer.
    data->SetListener(const_cast<CKQDocPropDlgController*>(this));
    return data;
}

CKQDocPropDlgData* CKQDocPropDlgController::GetDocPropData() const
{
    return static_cast<CKQDocPropDlgData*>(GetDlgData());
}

int CKQDocPropDlgController::KeyOf(QKLong fieldID)
{
    // Fields 0 to 6 give 288 to 294, but the rest don't run on: kPrintSize (7) gives 300 and
    // kPreviewType (11) goes back to 297. An ID outside the table, kFieldCount included, gives -1.
    return fieldID >= 0 && fieldID < CKQDocPropDlgData::kFieldCount ? kKeys[static_cast<std::size_t>(fieldID)] : -1;
}

void CKQDocPropDlgController::SetKernel(IQKKernel* kernel)
{
    m_pKernel = kernel;
    // A null kernel leaves no store: Load then returns at once, the data keeps the values it had,
    // and later changes are not written.
    m_pStore = kernel != nullptr ? kernel->GetObjectManager()->GetManager<IQKKernelProperty>() : nullptr;
    Load();
}

void CKQDocPropDlgController::SetPropertyStore(IQKKernelProperty* store)
{
    m_pStore = store;
    Load();
}

void CKQDocPropDlgController::Load()
{
    CKQDocPropDlgData* data = GetDocPropData();
    if (data == nullptr || m_pStore == nullptr) return;
    // A key the kernel lacks shows the data's default; nothing is written
    // while loading, so an unchanged field never reaches the kernel.
    const CKQDocPropDlgData defaults;
    auto property = [this](CKQDocPropDlgData::EField field) { return m_pStore->GetProperty(KeyOf(field)); };
    constexpr EValueState keep = eValueStateKeep;
    using F = CKQDocPropDlgData;
    // Every setter has to stay between the two SetEnabled calls, with no early return among them,
    // or the controller would be left disabled.
    SetEnabled(false);
    auto* v = property(F::kTitle);
    data->SetTitle(v != nullptr ? TextOf(v) : defaults.m_Title.GetValue(), keep);
    v = property(F::kSubject);
    data->SetSubject(v != nullptr ? TextOf(v) : defaults.m_Subject.GetValue(), keep);
    v = property(F::kAuthor);
    data->SetAuthor(v != nullptr ? TextOf(v) : defaults.m_Author.GetValue(), keep);
    v = property(F::kEmail);
    data->SetEmail(v != nullptr ? TextOf(v) : defaults.m_Email.GetValue(), keep);
    v = property(F::kManager);
    data->SetManager(v != nullptr ? TextOf(v) : defaults.m_Manager.GetValue(), keep);
    v = property(F::kCompany);
    data->SetCompany(v != nullptr ? TextOf(v) : defaults.m_Company.GetValue(), keep);
    v = property(F::kComments);
    data->SetComments(v != nullptr ? TextOf(v) : defaults.m_Comments.GetValue(), keep);
    v = property(F::kPrintSize);
    data->SetPrintSize(v != nullptr ? v->AsInteger() : defaults.m_PrintSize.GetValue(), keep);
    v = property(F::kPagesToFit);
    data->SetPagesToFit(v != nullptr ? v->AsInteger() : defaults.m_PagesToFit.GetValue(), keep);
    v = property(F::kMargins);
    data->SetMargins(v != nullptr ? v->AsDouble() : defaults.m_Margins.GetValue(), keep);
    v = property(F::kPrintMarks);
    data->SetPrintMarks(v != nullptr ? v->AsBoolean() : defaults.m_PrintMarks.GetValue(), keep);
    v = property(F::kPreviewType);
    data->SetPreviewType(v != nullptr ? v->AsInteger() : defaults.m_PreviewType.GetValue(), keep);
    v = property(F::kPreviewID);
    data->SetPreviewID(v != nullptr ? v->AsInteger() : defaults.m_PreviewID.GetValue(), keep);
    v = property(F::kPrintBackground);
    data->SetPrintBackground(v != nullptr ? v->AsBoolean() : defaults.m_PrintBackground.GetValue(), keep);
    SetEnabled(true);
}

// The state argument is unused: Write reads the value back from the data by field ID, so the data
// must already hold the new value when this is called.
void CKQDocPropDlgController::OnChangeValueState(CQKBaseValueState*, QKLong fieldID)
{
    if (GetDocPropData() == nullptr || m_pStore == nullptr) return;
    // Write counts before it looks at the ID, so an unknown one is stopped here; otherwise
    // GetWriteCount would rise with nothing stored.
    if (fieldID < 0 || fieldID >= CKQDocPropDlgData::kFieldCount) return;
    Write(fieldID);
}

// The switch is needed because the fields differ in type and each case passes its own type to
// SetPropertyValue. Callers must have checked the data, the store and the ID.
void CKQDocPropDlgController::Write(QKLong fieldID)
{
    const CKQDocPropDlgData& d = *GetDocPropData();
    const int key = KeyOf(fieldID);
    // Setting another kernel doesn't reset this count, so a caller compares it before and after an
    // operation.
    ++m_nWrites;
    using F = CKQDocPropDlgData;
    switch (fieldID) {
    case F::kTitle: m_pStore->SetPropertyValue(key, d.m_Title.GetValue()); break;
    case F::kSubject: m_pStore->SetPropertyValue(key, d.m_Subject.GetValue()); break;
    case F::kAuthor: m_pStore->SetPropertyValue(key, d.m_Author.GetValue()); break;
    case F::kEmail: m_pStore->SetPropertyValue(key, d.m_Email.GetValue()); break;
    case F::kManager: m_pStore->SetPropertyValue(key, d.m_Manager.GetValue()); break;
    case F::kCompany: m_pStore->SetPropertyValue(key, d.m_Company.GetValue()); break;
    case F::kComments: m_pStore->SetPropertyValue(key, d.m_Comments.GetValue()); break;
    case F::kPrintSize: m_pStore->SetPropertyValue(key, d.m_PrintSize.GetValue()); break;
    case F::kPagesToFit: m_pStore->SetPropertyValue(key, d.m_PagesToFit.GetValue()); break;
    case F::kMargins: m_pStore->SetPropertyValue(key, d.m_Margins.GetValue()); break;
    case F::kPrintMarks: m_pStore->SetPropertyValue(key, d.m_PrintMarks.GetValue()); break;
    case F::kPreviewType: m_pStore->SetPropertyValue(key, d.m_PreviewType.GetValue()); break;
    case F::kPreviewID: m_pStore->SetPropertyValue(key, d.m_PreviewID.GetValue()); break;
    case F::kPrintBackground: m_pStore->SetPropertyValue(key, d.m_PrintBackground.GetValue()); break;
    default: break;
    }
}

// A refused margin leaves the earlier one in the data, and the result is still true. The preview
// type and preview ID have no control, so they stay as loaded.
bool CKQDocPropDlgController::ReadControls(const SKQDocPropControls& controls)
{
    CKQDocPropDlgData* data = GetDocPropData();
    if (data == nullptr) return false;
    constexpr EValueState keep = eValueStateKeep;
    data->SetTitle(controls.title, keep);
    data->SetSubject(controls.subject, keep);
    data->SetAuthor(controls.author, keep);
    data->SetEmail(controls.email, keep);
    data->SetManager(controls.manager, keep);
    data->SetCompany(controls.company, keep);
    data->SetComments(controls.comments, keep);
    data->SetPrintSize(controls.printSize, keep);
    data->SetPagesToFit(controls.pagesToFit, keep);
    // A margin that is no number, or a negative one, is not stored.
    if (const std::optional<double> margins = ParseMargins(controls.margins)) data->SetMargins(*margins, keep);
    data->SetPrintMarks(controls.printMarks, keep);
    data->SetPrintBackground(controls.printBackground, keep);
    return true;
}

SKQDocPropControls CKQDocPropDlgController::ControlsFromData() const
{
    SKQDocPropControls controls;
    const CKQDocPropDlgData* d = GetDocPropData();
    if (d == nullptr) return controls;
    controls.title = d->m_Title;
    controls.subject = d->m_Subject;
    controls.author = d->m_Author;
    controls.email = d->m_Email;
    controls.manager = d->m_Manager;
    controls.company = d->m_Company;
    controls.comments = d->m_Comments;
    controls.printSize = d->m_PrintSize;
    controls.pagesToFit = d->m_PagesToFit;
    controls.margins = FormatMargins(d->m_Margins);
    controls.printMarks = d->m_PrintMarks;
    controls.printBackground = d->m_PrintBackground;
    return controls;
}

bool CKQDocPropDlgController::IsPageCountEnabled(int printSize)
{
    return printSize == CKQDocPropDlgData::kFitToPages;
}

std::wstring CKQDocPropDlgController::FormatMargins(double centimetres)
{
    std::array<char, 64> buffer{};
    // Without a precision, to_chars gives the shortest exact text, with a point in any locale: 2.5
    // gives "2.5" and 2.0 gives "2". It adds no terminating zero, so the length is taken from end.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), centimetres);
    if (error != std::errc()) return L"0";
    return platform::text::Utf8ToWide(std::string_view(buffer.data(), end - buffer.data())).value_or(L"0");
}

std::optional<double> CKQDocPropDlgController::ParseMargins(const std::wstring& text)
{
    std::string bytes = platform::text::WideToUtf8(text);
    const auto first = bytes.find_first_not_of(' ');
    // Text of spaces alone counts as empty. Returning here also keeps npos out of the substr
    // below.
    if (first == std::string::npos) return 0.0;
    // For " 2,5 " first is 1 and the last non-space is at 3, so three characters stay: "2,5",
    // which the loop turns into "2.5".
    bytes = bytes.substr(first, bytes.find_last_not_of(' ') - first + 1);
    for (char& c : bytes)
        if (c == ',') c = '.';
    double value = 0.0;
    const auto [stop, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    // from_chars stops quietly after a leading number, so stop must reach the end: "2 cm" and
    // "1.000,5" (by now "1.000.5") are refused. It also reads "inf" and "nan", which isfinite
    // turns away.
    if (error != std::errc() || stop != bytes.data() + bytes.size() || !std::isfinite(value) || value < 0.0)
        return std::nullopt;
    return value;
}
