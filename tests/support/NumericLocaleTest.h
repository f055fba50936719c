#pragma once
// A fixture for tables whose numbers must not follow the user's locale:
// each test runs in the "C" locale and again with LC_NUMERIC set to a
// locale with a decimal comma (skipped where that locale is missing, see
// scripts/install-deps.sh).

#include <clocale>
#include <string>

#include <gtest/gtest.h>

class NumericLocaleTest : public testing::TestWithParam<char const*> {
protected:
    void SetUp() override
    {
        m_previous = std::setlocale(LC_NUMERIC, nullptr);
        if (std::setlocale(LC_NUMERIC, GetParam()) == nullptr)
            GTEST_SKIP() << "no " << GetParam() << " locale";
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, m_previous.c_str()); }

private:
    std::string m_previous;
};

inline char const* const kNumericLocales[] = {"C", "de_DE.UTF-8"};

#define INSTANTIATE_NUMERIC_LOCALES(Suite)                                                                  \
    INSTANTIATE_TEST_SUITE_P(Locales, Suite, testing::ValuesIn(kNumericLocales),                            \
                             [](testing::TestParamInfo<char const*> const& info) {                          \
                                 return std::string(info.param[0] == 'C' ? "Classic" : "DecimalComma");     \
                             })
