#pragma once

#include "UiTest.h"
#include "VoucherFixture.h"
#include "core/format/NumberFormat.h"

#include <QWidget>
#include <memory>

namespace drav::test {

// The voucher windows on the fixture's day: CASH is the cash ledger, BANK1 a bank, a voucher's narration is
// asked once for the whole voucher (unless `lineNarrationAsNewShop`). A window shown by `shownForm` stays
// until the next one or the test's end.
class VoucherWindowTest : public VoucherTest {
public:
    template <typename Form> Form *shownForm(std::unique_ptr<Form> form)
    {
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        showActive(form.get());
        Form *f = form.get();
        m_form = std::move(form);
        return f;
    }

protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        setWorkDate(QDate(2019, 4, 15));
        if (!lineNarrationAsNewShop()) setTun("syvpinarr", "N");
        conn().execute(QStringLiteral("update CLIENT set grp = 'CASH', sgrp = 'CASH' where code = 'CASH'"));
        addLedger(QStringLiteral("BANK1"), QStringLiteral("State Bank"), QStringLiteral("BANK"),
                  QStringLiteral("BANK"));
    }
    // True: each line asks its own narration (and a bank line its cheque), as a new shop's setting has it.
    virtual bool lineNarrationAsNewShop() const { return false; }
    std::unique_ptr<QWidget> m_form;
};

} // namespace drav::test
