/*
 * Answers spelling questions from an enchant dictionary. Open acquires a broker and then a
 * dictionary from it, and the checker built from the two owns both until its destructor. Every
 * word passes IsWord before it reaches enchant, so empty or malformed text gets a neutral answer
 * instead of a lookup.
 */
#include "EnchantSpellChecker.h"

#include "IVJLocaleManager.h"

#include <enchant.h>
#include <glib.h>

namespace {

// The length is passed explicitly because a string_view need not end in a NUL; with a length
// given, a NUL inside the word also fails the validation.
bool IsWord(std::string_view word)
{
    return !word.empty() && g_utf8_validate(word.data(), static_cast<gssize>(word.size()), nullptr);
}

}  // namespace

std::unique_ptr<EnchantSpellChecker> EnchantSpellChecker::Open(std::string const& language)
{
    EnchantBroker* broker = enchant_broker_init();
    if (broker == nullptr)
        return nullptr;
    // Aspell or another provider may be installed too; the dictionaries
    // we install are hunspell's.
    enchant_broker_set_ordering(broker, "*", "hunspell");
    // The ordering must be set before this request, since it decides which provider is asked
    // first.
    EnchantDict* dictionary = enchant_broker_request_dict(broker, language.c_str());
    if (dictionary == nullptr) {
        // No checker exists yet to own the broker, so it is freed here.
        enchant_broker_free(broker);
        return nullptr;
    }
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<EnchantSpellChecker>(new EnchantSpellChecker(broker, dictionary, language));
}

std::string EnchantSpellChecker::DictionaryOf(EVJLanguage language)
{
    switch (language) {
    case eVJLanguageGerman:
        return "de_DE";
    case eVJLanguageFrench:
        return "fr_FR";
    case eVJLanguageEnglish:
        break;
    }
    // English and any value not listed above end here.
    return "en_US";
}

std::unique_ptr<EnchantSpellChecker> EnchantSpellChecker::ForInterfaceLanguage()
{
    // A missing dictionary is not an error yet: the English one is tried next, and only its
    // absence gives null.
    if (auto checker = Open(DictionaryOf(IVJLocaleManager::GetInstance().GetLanguage())))
        return checker;
    return Open(DictionaryOf(eVJLanguageEnglish));
}

EnchantSpellChecker::EnchantSpellChecker(str_enchant_broker* broker, str_enchant_dict* dictionary,
                                         std::string language)
    : m_broker(broker), m_dictionary(dictionary), m_language(std::move(language))
{
}

EnchantSpellChecker::~EnchantSpellChecker()
{
    // The dictionary goes first, because it belongs to the broker and needs it to be released.
    enchant_broker_free_dict(m_broker, m_dictionary);
    enchant_broker_free(m_broker);
}

bool EnchantSpellChecker::IsCorrect(std::string_view word)
{
    if (!IsWord(word))
        return true;
    // Below zero is the dictionary's own failure: nothing to show either.
    return enchant_dict_check(m_dictionary, word.data(), static_cast<ssize_t>(word.size())) <= 0;
}

std::vector<std::string> EnchantSpellChecker::Suggestions(std::string_view word)
{
    std::vector<std::string> suggestions;
    // The limit counts UTF-8 bytes, not letters: 60 letters of two bytes each make 120 and get no
    // suggestions.
    if (!IsWord(word) || word.size() > kLongestSuggested)
        return suggestions;
    size_t count = 0;
    char** list = enchant_dict_suggest(m_dictionary, word.data(), static_cast<ssize_t>(word.size()), &count);
    // The strings are copied out before enchant's list is freed; the list may be null when there
    // is nothing to suggest.
    for (size_t n = 0; list != nullptr && n < count; ++n)
        suggestions.emplace_back(list[n]);
    if (list != nullptr)
        enchant_dict_free_string_list(m_dictionary, list);
    return suggestions;
}

void EnchantSpellChecker::Ignore(std::string_view word)
{
    // Added to the session only, so the word is not written to the user's personal word list.
    if (IsWord(word))
        enchant_dict_add_to_session(m_dictionary, word.data(), static_cast<ssize_t>(word.size()));
}
