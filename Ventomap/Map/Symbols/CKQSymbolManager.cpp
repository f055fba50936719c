/*
 * Holds the pictures of two symbol sets in one image list, with a map per set from symbol number
 * to picture ID, and applies symbols to topics. Initialize has to run before pictures are asked
 * for, as it creates the list, fills both maps and sets the texts. The group tables, copied by the
 * constructor, decide which symbols replace each other on a topic. The current set is only stored
 * and announced here; picture lookups take the set they need as an argument.
 */
#include "CKQSymbolManager.h"

#include "CKQUpdateQuickSymbolsStyle.h"
#include "CVJImageList.h"
#include "IKQAppFunctions.h"
#include "IKQBranch.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// The groups, in group-index order: a topic carries at most one symbol of each.
constexpr int smiles_table[] = {5, 6, 7, 8, 9};
constexpr int flags_table[] = {15, 16, 17, 18, 19, 20, 21};
constexpr int completion_table[] = {81, 82, 83, 84, 85, 86, 87, 88, 89};
constexpr int priorities_table[] = {90, 91, 92, 93, 94, 95, 96, 97, 98, 99};
constexpr int arrows_table[] = {10, 11, 12, 13, 14};

struct SymbolGroup {
    const int* table;
    int size;
};

// An entry's place here is its group index: the constructor copies tables and sizes into two
// parallel vectors, and IsInGroup picks the size by that index. Reordering the entries changes
// what GetGroupBySymbol answers.
constexpr std::array<SymbolGroup, 5> kGroups = {{
    {smiles_table, static_cast<int>(std::size(smiles_table))},
    {flags_table, static_cast<int>(std::size(flags_table))},
    {completion_table, static_cast<int>(std::size(completion_table))},
    {priorities_table, static_cast<int>(std::size(priorities_table))},
    {arrows_table, static_cast<int>(std::size(arrows_table))},
}};

constexpr const wchar_t* kClassicFolder = L"Classic";
constexpr const wchar_t* kModernFolder = L"Modern";
constexpr const wchar_t* kDefaultIdeaText = L"Idea!";

bool IsSymbol(ESymbolCode symbol)
{
    return symbol >= 0 && symbol < kSymbolCount;
}

// Checks the list's length as well as the symbol range, since the lists may be shorter:
// InitDefaultTextNotes leaves one entry, so symbol 0 has a text and symbol 1 gives an empty one.
std::wstring TextAt(const std::vector<std::wstring>& texts, ESymbolCode symbol)
{
    if (!IsSymbol(symbol) || static_cast<std::size_t>(symbol) >= texts.size()) return {};
    return texts[static_cast<std::size_t>(symbol)];
}

// Copies the topic's symbols in their order, so an index into the copy is also the index on the
// topic until the topic is changed.
std::vector<int> SymbolsOf(IKQBranch* topic)
{
    std::vector<int> symbols;
    const int count = topic->GetSymbolCount();
    for (int i = 0; i < count; ++i) symbols.push_back(topic->GetSymbol(i));
    return symbols;
}

}  // namespace

CKQSymbolManager::CKQSymbolManager()
{
    for (const SymbolGroup& group : kGroups) {
        m_vecGroups.push_back(group.table);
        m_vecGroupSizes.push_back(group.size);
    }
}

// Defined here because the header only declares CVJImageList, and the unique_ptr needs the
// complete type to delete it.
CKQSymbolManager::~CKQSymbolManager() = default;

void CKQSymbolManager::Initialize()
{
    // The IDs in both maps refer to this list, so replacing it means emptying them too; an entry
    // left over would name a picture of the old list.
    m_pImageList = std::make_unique<CVJImageList>(true, 0);
    m_mapClassic.clear();
    m_mapModern.clear();
    for (auto [folder, pictures] : {std::pair{kClassicFolder, &m_mapClassic}, std::pair{kModernFolder, &m_mapModern}}) {
        std::vector<std::wstring> paths;
        IKQAppFunctions::GetIconPaths(paths, folder);
        LoadSymbols(paths, *pictures);
    }
    InitDefaultTextNotes();
}

void CKQSymbolManager::LoadSymbols(const std::vector<std::wstring>& paths, std::map<ESymbolCode, int>& pictures)
{
    if (!m_pImageList) m_pImageList = std::make_unique<CVJImageList>(true, 0);
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const auto symbol = static_cast<ESymbolCode>(k);
        // Tested before the picture is added: emplace alone would keep the old entry, but the list
        // would already have taken in a picture that no symbol uses.
        if (pictures.contains(symbol)) continue;
        pictures.emplace(symbol, m_pImageList->AddNewImage(paths[k]));
    }
}

const std::map<ESymbolCode, int>* CKQSymbolManager::PicturesOf(ESymbolSetStyle set) const
{
    switch (set) {
    case eSymbolSetClassic: return &m_mapClassic;
    case eSymbolSetModern: return &m_mapModern;
    }
    return nullptr;
}

GYBMContext* CKQSymbolManager::GetSymbolImage(ESymbolSetStyle set, ESymbolCode symbol)
{
    if (!IsSymbol(symbol) || !m_pImageList) return nullptr;
    // Used when the set or the symbol has no entry. A file that failed to load does have one, its
    // -1, which replaces this 0 and so does not fall back to the first picture.
    int picture = 0;
    if (const std::map<ESymbolCode, int>* pictures = PicturesOf(set)) {
        const auto found = pictures->find(symbol);
        if (found != pictures->end()) picture = found->second;
    }
    return m_pImageList->GetImageByID(picture);
}

void CKQSymbolManager::GetActualSymbolImages(ESymbolSetStyle set, CVJImageList* list)
{
    if (list == nullptr) return;
    for (ESymbolCode symbol = 0; symbol < kSymbolCount; ++symbol) {
        if (GYBMContext* picture = GetSymbolImage(set, symbol)) list->AddNewImage(picture);
    }
}

int CKQSymbolManager::GetGroupBySymbol(ESymbolCode symbol) const
{
    for (std::size_t group = 0; group < m_vecGroups.size(); ++group) {
        if (IsInGroup(symbol, m_vecGroups[group], static_cast<int>(group))) return static_cast<int>(group);
    }
    return -1;
}

bool CKQSymbolManager::IsInGroup(ESymbolCode symbol, const int* table, int group) const
{
    if (table == nullptr || group < 0 || static_cast<std::size_t>(group) >= m_vecGroupSizes.size()) return false;
    const int* end = table + m_vecGroupSizes[static_cast<std::size_t>(group)];
    return std::find(table, end, symbol) != end;
}

int CKQSymbolManager::GetNextSymbolInGroup(ESymbolCode symbol) const
{
    const int group = GetGroupBySymbol(symbol);
    if (group < 0) return -1;
    const int* table = m_vecGroups[static_cast<std::size_t>(group)];
    const int size = m_vecGroupSizes[static_cast<std::size_t>(group)];
    // The symbol is known to be in the table, so the search cannot end past it. For symbol 9 the
    // place is 4 of 5, and (4 + 1) % 5 leads back to symbol 5.
    const auto place = static_cast<int>(std::find(table, table + size, symbol) - table);
    return table[(place + 1) % size];
}

void CKQSymbolManager::DoActionWithSymbol(IKQBranch* topic, ESymbolCode symbol)
{
    if (topic == nullptr) return;
    const std::vector<int> carried = SymbolsOf(topic);
    // A symbol the topic carries anywhere comes off, even behind a group
    // mate (possible in documents): replacing that mate would find the
    // symbol already there, and the kernel refuses a second copy.
    const auto own = std::find(carried.begin(), carried.end(), symbol);
    if (own != carried.end()) {
        topic->DeleteSymbolByIndex(static_cast<int>(own - carried.begin()));
        return;
    }
    if (!IsSymbol(symbol)) return;
    const int group = GetGroupBySymbol(symbol);
    if (group >= 0) {
        const int* table = m_vecGroups[static_cast<std::size_t>(group)];
        const auto mate = std::find_if(carried.begin(), carried.end(),
                                       [&](int carriedSymbol) { return IsInGroup(carriedSymbol, table, group); });
        if (mate != carried.end()) {
            const auto place = static_cast<int>(mate - carried.begin());
            // The new symbol takes the mate's place and pushes it one further, hence the deletion
            // at place + 1. With 90 and 5 carried, a click on 92 gives 92, 90, 5 and then 92, 5.
            topic->InsertSymbol(symbol, place);
            topic->DeleteSymbolByIndex(place + 1);
            return;
        }
    }
    topic->InsertSymbol(symbol, -1);
}

std::vector<int> CKQSymbolManager::GetTurnOnSymbolIndexes(const std::vector<IKQBranch*>& topics) const
{
    std::vector<int> shared;
    bool first = true;
    for (IKQBranch* topic : topics) {
        if (topic == nullptr) continue;
        std::vector<int> carried = SymbolsOf(topic);
        if (!first) {
            // Keeps what the earlier topics share, in this topic's order: 5, 90 followed by 90,
            // 15, 5 leaves 90, 5. The flag, not an empty list, marks the first topic, so an empty
            // intersection stays empty.
            std::erase_if(carried, [&](int symbol) {
                return std::find(shared.begin(), shared.end(), symbol) == shared.end();
            });
        }
        shared = std::move(carried);
        first = false;
    }
    return shared;
}

void CKQSymbolManager::SetSymbolSetStyle(ESymbolSetStyle style)
{
    if (style == m_eSetStyle) return;
    // Stored before the listeners are told, so one that asks the manager during the notification
    // gets the new set.
    m_eSetStyle = style;
    CKQUpdateQuickSymbolsStyle notification(style);
    NotifyAll(&notification);
}

void CKQSymbolManager::InitDefaultTextNotes()
{
    m_vecTextNotes.assign(1, kDefaultIdeaText);
    m_vecDefaultTextNotes.assign(1, kDefaultIdeaText);
}

std::wstring CKQSymbolManager::GetSymbolText(ESymbolCode symbol) const
{
    return TextAt(m_vecTextNotes, symbol);
}

std::wstring CKQSymbolManager::GetSymbolDefaultText(ESymbolCode symbol) const
{
    return TextAt(m_vecDefaultTextNotes, symbol);
}

void CKQSymbolManager::SetSymbolText(ESymbolCode symbol, const std::wstring& text)
{
    if (!IsSymbol(symbol) || static_cast<std::size_t>(symbol) >= m_vecTextNotes.size()) return;
    m_vecTextNotes[static_cast<std::size_t>(symbol)] = text;
}

void CKQSymbolManager::CopyDefaultTextToCurrent()
{
    // Copies only as many texts as both lists hold, so neither is read or written past its end and
    // neither changes its length.
    const std::size_t both = std::min(m_vecTextNotes.size(), m_vecDefaultTextNotes.size());
    std::copy_n(m_vecDefaultTextNotes.begin(), both, m_vecTextNotes.begin());
}

std::vector<std::wstring> CKQSymbolManager::GetActualTextNotes() const
{
    std::vector<std::wstring> texts;
    texts.reserve(kSymbolCount);
    // Position equals symbol number, so symbols without a text still take a place: after the
    // default texts are set this gives "Idea!" and 99 empty strings.
    for (ESymbolCode symbol = 0; symbol < kSymbolCount; ++symbol) texts.push_back(GetSymbolText(symbol));
    return texts;
}
