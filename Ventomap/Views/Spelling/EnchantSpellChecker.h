#pragma once
// The spelling dictionary of a language through enchant-2 and its hunspell
// provider (Debian's hunspell-en-us, hunspell-de-de and hunspell-fr). Main
// thread only, like everything that asks it.

#include "EVJLanguage.h"
#include "ISpellChecker.h"

#include <memory>
#include <string>

struct str_enchant_broker;
struct str_enchant_dict;

class EnchantSpellChecker : public ISpellChecker {
public:
    // Hunspell's suggestions grow costly with length; longer words get none.
    static constexpr std::size_t kLongestSuggested = 100;

    // The language's dictionary ("en_US"); null when none is installed.
    static std::unique_ptr<EnchantSpellChecker> Open(std::string const& language);
    // The dictionary of an interface language: American English, German
    // or French.
    static std::string DictionaryOf(EVJLanguage language);
    // The dictionary of the language the interface speaks, else the
    // American English one; null when neither is installed.
    static std::unique_ptr<EnchantSpellChecker> ForInterfaceLanguage();

    ~EnchantSpellChecker() override;

    std::string Language() const override { return m_language; }
    // Text that is not UTF-8 is never shown as misspelled: there is nothing
    // a dictionary could say about it.
    bool IsCorrect(std::string_view word) override;
    std::vector<std::string> Suggestions(std::string_view word) override;
    void Ignore(std::string_view word) override;

private:
    EnchantSpellChecker(str_enchant_broker* broker, str_enchant_dict* dictionary, std::string language);

    str_enchant_broker* m_broker;
    str_enchant_dict* m_dictionary;
    std::string m_language;
};
