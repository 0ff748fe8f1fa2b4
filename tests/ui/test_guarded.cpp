/*
 * Runs a table of callables through guarded, most of them throwing, and compares the messages the
 * prompt recorded with those each row lists.
 */
#include "core/AppError.h"
#include "core/Outcome.h"
#include "support/DbTest.h"
#include "ui/Guarded.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace drav {
namespace {

// A slot's guard: whatever stops the work is shown once, in order, and never reaches Qt's event loop.
class GuardedTest : public test::HomeTest {};

TEST_F(GuardedTest, WhatStopsTheWorkIsShownOnceInOrder)
{
    struct Case {
        const char *what;
        std::function<void()> stop;
        // A refusal's notices come before its own text; an empty list means the row must show
        // nothing.
        QStringList shown;
    };
    const Case cases[] = {
        {"nothing", [] {}, {}},
        {"a refusal with what explains it",
         [] {
             throw Refusal{QStringLiteral("Cannot save"),
                           MsgIcon::Exclamation,
                           {Notice{QStringLiteral("Ledger A is locked")}}};
         },
         {QStringLiteral("Ledger A is locked"), QStringLiteral("Cannot save")}},
        {"a refusal already told", [] { throw Refusal{}; }, {}},
        {"the program's error",
         [] { throw AppError(ErrGeneral, QStringLiteral("disk full")); },
         {QStringLiteral("disk full")}},
        {"a library's error", [] { throw std::runtime_error("bad alloc"); }, {QStringLiteral("bad alloc")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &text : c.shown)
            prompt.expectMessage(text);
        // The prompt's record spans all rows, so each row checks only its own tail: if nothing was
        // shown before the loop, the fourth row starts at 2.
        const int before = int(prompt.shown().size());
        bool after = false;
        const bool ran = guarded([&] {
            c.stop();
            // Reached only when stop returns without throwing, which is what guarded's result must
            // report.
            after = true;
        });
        EXPECT_EQ(ran, after);
        // Matches the first row by its label, so renaming that row breaks this check.
        EXPECT_EQ(ran, QString::fromLatin1(c.what) == QLatin1String("nothing"));
        EXPECT_EQ(prompt.shown().mid(before), c.shown);
        EXPECT_TRUE(prompt.allAnswered());
    }
}

} // namespace
} // namespace drav
