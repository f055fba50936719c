#pragma once
// The writer's formula page opened, its first page selected, and a way to
// compile and evaluate one formula text as a cell of a chosen paint would.

#include <memory>

#include <gtest/gtest.h>

#include "CCompiler.h"
#include "CGroup.h"
#include "CPlenvarDoc.h"
#include "CSheetItem_D.h"
#include "CShape.h"
#include "FormulaPage.h"
#include "../Document/OpenedDocument.h"

namespace legacy_test {

struct FormulaOutcome {
    bool compiled = false;
    bool valid = false;
    tagCalcResult value;
};

class FormulaFixture {
public:
    FormulaFixture() : document(Open(legacy_writer::FormulaPageDocument()))
    {
        if (document == nullptr || document->SelectPage(0) == nullptr)
            return;
        CGroup* root = document->GetPage(0)->GetRoot();
        group = dynamic_cast<CGroup*>(root->GetChild(0));
        rich = dynamic_cast<CShape*>(group->GetChild(0));
        plain = dynamic_cast<CShape*>(group->GetChild(1));
        lone = dynamic_cast<CShape*>(root->GetChild(1));
    }

    bool IsReady() const { return document != nullptr && rich != nullptr && plain != nullptr && lone != nullptr; }
    CCompiler& Compiler() { return document->GetCompiler(); }

    // Compiles text as the formula of a cell of owner (holding cellValue)
    // and evaluates it once.
    FormulaOutcome Run(char const* text, CPaint* owner, double cellValue = 0.0)
    {
        CSheetItem_D cell;
        cell.SetData(cellValue);
        FormulaOutcome outcome;
        std::unique_ptr<tagFUNCTION_STACK> compiled(Compiler().CompileString(text, &cell, owner));
        if (compiled == nullptr)
            return outcome;
        outcome.compiled = true;
        Compiler().SetValidData(true);
        outcome.value = Compiler().CalcFunction(compiled.get());
        outcome.valid = Compiler().IsValidData();
        Compiler().SetValidData(true);
        return outcome;
    }

    std::unique_ptr<CPlenvarDoc> document;
    CGroup* group = nullptr;
    CShape* rich = nullptr;
    CShape* plain = nullptr;
    CShape* lone = nullptr;
};

}  // namespace legacy_test
