# Bills printed on a page layout (full page and A5): the builder and the openers.
# Here and in src/reports/viewers/PageReport, src/reports/pdf/PagePdf and src/reports/forms/BillPageForm: the
# banded page report (`PageReport`: areas RH/PH/D/PF/RF with numbered sections of placed texts, fields over data
# rows, record and page numbers with the page count, sums and running totals, boxes, pictures, lines that run
# from one section into a later one and growing fields that push the rest down, laid out into `PageModel` pages)
# and its PDF (`writePagesPdf`); bills printed on a page layout, full page and A5 (`PageLayoutBillBuilder`: the
# `pageset` row of the one transaction-code map `billLayoutCode`, the bill, its party, its item rows read raw
# and formatted in C++, the `billpos` columns, totals, heads from `billPrintHeads` and the amount in words, all
# kept per build; `showCrystalBill`/`showCrystalBillA5`/`printBillCopies`, `billPageOpener` for the bill print
# dispatch, a settable print sink `setBillPagePrinter`; the logo is a bare file name in the `logos` folder of
# the application folder); the preview window with copy notes, Refresh, Print All and the HTML/Word export
# (`BillPageForm`, installed by `installBillPageForms`); tests in `tests/billpage`.
list(APPEND DRAV_LOGIC_SOURCES
  src/reports/billpage/BillPagePrint.cpp
  src/reports/billpage/PageLayoutBillBuilder.cpp
  src/reports/billpage/PageLayoutBillColumns.cpp
  src/reports/billpage/PageLayoutBillSections.cpp
)
