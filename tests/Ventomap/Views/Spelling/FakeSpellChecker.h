#pragma once
// A dictionary that knows a list of words, and counts what it was asked.

#include "ISpellChecker.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace spelling_test {

class FakeSpellChecker : public ISpellChecker {
public:
    explicit FakeSpellChecker(std::set<std::string> words) : m_words(std::move(words)) {}

    std::string Language() const override { return "en_US"; }
    bool IsCorrect(std::string_view word) override
    {
        std::string const asked(word);
        ++m_asked[asked];
        return m_words.count(asked) > 0;
    }
    std::vector<std::string> Suggestions(std::string_view) override { return {}; }
    void Ignore(std::string_view word) override { m_words.emplace(word); }

    // How often each word was asked.
    std::map<std::string, int> const& Asked() const { return m_asked; }

private:
    std::set<std::string> m_words;
    std::map<std::string, int> m_asked;
};

}  // namespace spelling_test
