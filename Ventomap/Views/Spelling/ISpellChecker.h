#pragma once
// A spelling dictionary of one language, as the check of a page and the
// underline of a text being typed ask it. Words come as UTF-8.

#include <string>
#include <string_view>
#include <vector>

class ISpellChecker {
public:
    ISpellChecker() = default;
    ISpellChecker(ISpellChecker const&) = delete;
    ISpellChecker& operator=(ISpellChecker const&) = delete;
    virtual ~ISpellChecker() = default;

    // The dictionary's language tag ("en_US"); words break by its rules.
    virtual std::string Language() const = 0;
    // Whether the word is spelled right.
    virtual bool IsCorrect(std::string_view word) = 0;
    // Better spellings, the likeliest first.
    virtual std::vector<std::string> Suggestions(std::string_view word) = 0;
    // Takes the word as right for the rest of this checker's life.
    virtual void Ignore(std::string_view word) = 0;
};
