/*
 * Builds one window that serves five purchase registers, the arrangement given at construction
 * deciding its titles and which range fields exist. The text boxes are made through addBox, which
 * files them in m_boxes under their object names; the lookups, the event filter and options() all
 * find or tell apart a field by that name. Leaving a code field runs a lookup that writes its
 * result back into the box. When the print frame calls PrintReport, options() reads the fields as
 * they stand and the register runs with them. Field values are loaded at the end of construction
 * and saved when the print frame raises Event9.
 */
#include "reports/forms/PurchaseRegisterForm.h"

#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/wiring/Shell.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/WindowPlace.h"
#include "ui/formstate/FormState.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

namespace drav {

namespace {

using Arrangement = PurchaseRegisterArrangement;

// The texts that differ between arrangements. The pointers refer to string literals, so a FormLook
// can be copied and returned freely. The name becomes the window's object name.
struct FormLook {
    const char *name;
    const char *caption;
    const char *heading;
};

FormLook lookOf(Arrangement a)
{
    // ItemParty leaves the switch and takes the return below it, so each path returns a value
    // while the switch still names all the arrangements.
    switch (a) {
    case Arrangement::Date:
        return {"purcdate", "Purchase Register", "PURCHASE  REGISTER DATE WISE"};
    case Arrangement::Party:
        return {"purcparty", "Purchase Register(Party Wise)", "PURCHASE REGISTER PARTY WISE"};
    case Arrangement::Item:
        return {"frmpurcitem", "Purchase Register", "PURCHASE REGISTER ITEM WISE"};
    case Arrangement::PartyItem:
        return {"purcpitem", " Purchase Register", "Purchase REGISTER PARTY ITEM WISE"};
    case Arrangement::ItemParty:
        break;
    }
    return {"formpurciparty", "Purchase Register", "PURCHASE   REGISTER ITEM  PARTY WISE"};
}

// One box of the widths frame. The column counts label and box pairs, not grid columns, and the
// width is the default in characters. The name must match the one options() asks for.
struct WidthBox {
    const char *name;
    const char *label;
    int row;
    int column;
    int width;
};

// The width boxes in their places of the frame, with their defaults.
const WidthBox widthBoxes[] = {
    {"serialtxt", "Serial No", 0, 0, 6}, {"billtxt", "Bill No", 1, 0, 6},  {"partxt", "Party Name", 1, 1, 20},
    {"ratetxt", "Rate", 1, 2, 10},       {"quntxt", "Quantity", 2, 0, 12}, {"itmtxt", "Item Name", 2, 1, 20},
    {"invotxt", "Amount", 2, 2, 15},     {"amutxt", "Amount", 3, 0, 15},   {"unitxt", "Unit", 3, 1, 4},
    {"tigroup", "Group", 3, 2, 8},       {"ticode", "Item Code", 4, 0, 8},
};

// Spaces and case do not matter: " y " counts as yes. Blank text, any other letter and a null box
// all count as no, so a caller may ask for a field its arrangement does not have.
bool isY(const QLineEdit *box)
{
    return box && box->text().trimmed().toUpper() == QLatin1String("Y");
}

} // namespace

// The object name is set before the box is filed, because it is the key in m_boxes. The event
// filter installed here brings the box's F5, F6, Esc and focus changes to this form. A maxLength
// of 0 sets no limit of its own.
QLineEdit *PurchaseRegisterForm::addBox(QWidget *parent, const char *name, int maxLength, bool width)
{
    QLineEdit *box = width ? columnWidthBox(parent) : new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) box->setMaxLength(maxLength);
    box->installEventFilter(this);
    m_boxes.insert(box->objectName(), box);
    return box;
}

// The fields are built first, then given their defaults, then overlaid with the saved values.
// loadTags comes after the boxes exist so that it has something to fill.
PurchaseRegisterForm::PurchaseRegisterForm(Arrangement arrangement, QWidget *parent)
    : QWidget(parent), m_arrangement(arrangement)
{
    const FormLook look = lookOf(arrangement);
    setObjectName(QString::fromLatin1(look.name));
    setWindowTitle(QString::fromLatin1(look.caption));
    // Both flags are false for Date and both are true for PartyItem and ItemParty, which therefore
    // get two range rows.
    const bool parties = arrangement == Arrangement::Party || arrangement == Arrangement::PartyItem ||
                         arrangement == Arrangement::ItemParty;
    const bool items = arrangement == Arrangement::Item || arrangement == Arrangement::PartyItem ||
                       arrangement == Arrangement::ItemParty;
    auto *top = new QVBoxLayout(this);
    auto *heading = new QLabel(QString::fromLatin1(look.heading), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    top->addWidget(heading);

    auto *main = new QGridLayout;
    int row = 0;
    // Adds a from and to pair on the current row and moves the row on, so the fields that follow
    // close up. For Party the codes take row 0 and the dates row 1; for PartyItem the dates move
    // down to row 2; for Date they are on row 0.
    auto range = [&](const char *fromName, const char *fromLabel, const char *toName, const char *toLabel) {
        main->addWidget(new QLabel(QString::fromLatin1(fromLabel), this), row, 0);
        main->addWidget(addBox(this, fromName), row, 1);
        main->addWidget(new QLabel(QString::fromLatin1(toLabel), this), row, 2);
        main->addWidget(addBox(this, toName), row, 3);
        ++row;
    };
    if (parties) range("pstartcode", "Party Start Code", "pendcode", "Party End Code");
    if (items) range("istartcode", "Item Start Code", "iendcode", "Item End Code");
    m_from = new DateBox(this);
    m_from->setObjectName(QStringLiteral("fdate"));
    m_to = new DateBox(this);
    m_to->setObjectName(QStringLiteral("tdate"));
    main->addWidget(new QLabel(QStringLiteral("From Date"), this), row, 0);
    main->addWidget(m_from, row, 1);
    main->addWidget(new QLabel(QStringLiteral("To Date"), this), row, 2);
    main->addWidget(m_to, row, 3);
    ++row;
    if (arrangement == Arrangement::Date) {
        main->addWidget(new QLabel(QStringLiteral("Daily Total [Y/N]"), this), row, 0);
        main->addWidget(addBox(this, "dtotal", 1), row, 1);
        ++row;
    }
    top->addLayout(main);

    m_additional = new QGroupBox(QStringLiteral("Additional Fields"), this);
    m_additional->setObjectName(QStringLiteral("fraAdditional"));
    auto *extra = new QGridLayout(m_additional);
    // The date-wise form has its own name for this box. options() makes the same choice, and the
    // two must stay alike or the answer reads as no.
    const char *invoiceBox = arrangement == Arrangement::Date ? "SAMOUNT" : "SIAMOUNT";
    const QList<std::pair<const char *, const char *>> extras{{invoiceBox, "Show Invoice Amount[Y/N]"},
                                                              {"tsaleamt", "Show Purchase Amount[Y/N]"},
                                                              {"SHOWRA", "Show Rate/Amount[Y/N]"},
                                                              {"Patext", "Purchase Account"}};
    int extraRow = 0;
    for (const auto &[name, label] : extras) {
        extra->addWidget(new QLabel(QString::fromLatin1(label), m_additional), extraRow, 0);
        // The Y/N boxes take one character; the account code has no limit set here.
        extra->addWidget(addBox(m_additional, name, qstrcmp(name, "Patext") == 0 ? 0 : 1), extraRow, 1);
        ++extraRow;
    }
    m_additional->hide();
    top->addWidget(m_additional);

    m_widths = new QGroupBox(QStringLiteral("Define Widths"), this);
    m_widths->setObjectName(QStringLiteral("fraWidths"));
    auto *widths = new QGridLayout(m_widths);
    for (const WidthBox &w : widthBoxes) {
        // Each pair takes two grid columns: partxt, in column 1, has its label in grid column 2
        // and its box in grid column 3.
        widths->addWidget(new QLabel(QString::fromLatin1(w.label), m_widths), w.row, w.column * 2);
        QLineEdit *box = addBox(m_widths, w.name, 0, true);
        box->setText(QString::number(w.width));
        widths->addWidget(box, w.row, w.column * 2 + 1);
    }
    m_widths->hide();
    top->addWidget(m_widths);

    auto *hint = new QLabel(QStringLiteral("F5 to adjust width F6 for Additional fields"), this);
    hint->setObjectName(QStringLiteral("lblHint"));
    top->addWidget(hint);
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    top->addWidget(m_print);
    top->addStretch();
    new FormKeys(this);
    installEventFilter(this);
    m_from->installEventFilter(this);
    m_to->installEventFilter(this);

    // Today's date goes in before loadTags runs, so that a value it restores is not overwritten.
    m_from->setValue(QDate::currentDate());
    m_to->setValue(QDate::currentDate());
    // The setting is rounded before it is compared: 2.4 becomes 2 and gives false, 2.5 becomes 3
    // and gives true. It is read once, so a form already open keeps what it found.
    m_units = std::lround(toNumber(saleBillUnits())) > 2;
    // Saved values come back over the defaults; a blank saved width leaves its default.
    QHash<QString, QString> defaults;
    for (const WidthBox &w : widthBoxes)
        defaults.insert(QString::fromLatin1(w.name), QString::number(w.width));
    loadTags(this);
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        if (m_boxes.value(it.key())->text().trimmed().isEmpty()) m_boxes.value(it.key())->setText(it.value());
    // The values are saved before the window closes. Esc calls close() directly and so does not
    // pass through here.
    connect(m_print, &VunPrintFrame::Event9, this, [this] {
        saveTags(this);
        close();
    });
    (parties ? m_boxes.value(QStringLiteral("pstartcode"))
     : items ? m_boxes.value(QStringLiteral("istartcode"))
             : static_cast<QWidget *>(m_from))
        ->setFocus();
}

// Fields the arrangement lacks are not in m_boxes and come out as empty text or false: a date-wise
// form gives empty party and item bounds and needs no special case.
PurchaseItemRegisterOptions PurchaseRegisterForm::options() const
{
    auto text = [this](const char *name) {
        const QLineEdit *b = m_boxes.value(QString::fromLatin1(name));
        return b ? b->text() : QString();
    };
    auto width = [&](const char *name) { return toNumber(text(name)); };
    auto yes = [this](const char *name) { return isY(m_boxes.value(QString::fromLatin1(name))); };
    PurchaseItemRegisterOptions o;
    o.from = m_from->value().date();
    o.to = m_to->value().date();
    o.arrangement = m_arrangement;
    o.partyFrom = text("pstartcode");
    o.partyTo = text("pendcode");
    o.itemFrom = text("istartcode");
    o.itemTo = text("iendcode");
    o.account = text("Patext");
    o.dailyTotals = yes("dtotal");
    o.showRateAmount = yes("SHOWRA");
    o.showPurchaseAmount = yes("tsaleamt");
    o.showInvoiceAmount = yes(m_arrangement == Arrangement::Date ? "SAMOUNT" : "SIAMOUNT");
    o.units = m_units;
    o.serialWidth = width("serialtxt");
    o.billWidth = width("billtxt");
    o.partyWidth = width("partxt");
    o.itemCodeWidth = width("ticode");
    o.itemNameWidth = width("itmtxt");
    o.groupWidth = width("tigroup");
    o.qtyWidth = width("quntxt");
    o.unitWidth = width("unitxt");
    o.rateWidth = width("ratetxt");
    // Two boxes carry the label "Amount": amutxt, on row 3, gives the amount width, and invotxt,
    // on row 2, gives the invoice width.
    o.amountWidth = width("amutxt");
    o.invoiceWidth = width("invotxt");
    return o;
}

void PurchaseRegisterForm::PrintReport(QList<int> &options)
{
    // An empty list prints nothing and guards the first() below. The parameter hides the method of
    // the same name, hence this->options().
    if (options.isEmpty()) return;
    showNotices(runPurchaseItemRegister(this->options(), options.first()));
}

// The object name selects the table and the list. Boxes with other names, such as the widths and
// the Y/N answers, return without a lookup, so the event filter can pass any text box but dtotal
// here.
void PurchaseRegisterForm::lookUp(QLineEdit *box)
{
    const QString name = box->objectName();
    LookupRequest req;
    if (name == QLatin1String("Patext")) {
        // Any ledger's code is kept; the list offers the purchase ledgers.
        if (box->text().trimmed().isEmpty()) return;
        req.table = QStringLiteral("client");
        req.listQuery = QStringLiteral("select code,name,balance from client where sgrp='PURC'");
        req.sortColumn = QStringLiteral("NAME");
        req.caption = QStringLiteral("Choose Purchase Account");
    } else if (name == QLatin1String("pstartcode") || name == QLatin1String("pendcode")) {
        // An empty box is no bound; a typed code is checked against the ledgers.
        if (box->text().isEmpty()) return;
        req.table = QStringLiteral("client");
        req.listQuery = QStringLiteral("select code,name from client");
        req.sortColumn = QStringLiteral("CODE");
        req.orders = QStringLiteral("CODE");
        req.caption = QStringLiteral("Select The Party Code");
    } else if (name == QLatin1String("istartcode") || name == QLatin1String("iendcode")) {
        if (box->text().isEmpty()) return;
        req.table = QStringLiteral("item");
        req.listQuery = QStringLiteral("select item.code,item.name from item");
        req.sortColumn = QStringLiteral("CODE");
        req.orders = QStringLiteral("CODE");
        req.caption = QStringLiteral("Select The Item Code");
    } else {
        return;
    }
    req.value = box->text().trimmed();
    req.callForm = this;
    req.retControl = box;
    const LookupResult r = showLookup(req);
    // The result replaces the typed text whatever it is; an empty code empties the box.
    box->setText(r.code);
}

bool PurchaseRegisterForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F5 || key == Qt::Key_F6) {
            // Each key toggles its own frame, so both can be open together. The key is consumed
            // here and does not reach the field.
            QGroupBox *frame = key == Qt::Key_F5 ? m_widths : m_additional;
            frame->setVisible(!frame->isVisible());
            // The window takes the frame shown rather than squash the other boxes to slivers.
            if (frame->isVisible()) growToContents(this);
            return true;
        }
        if (key == Qt::Key_Escape) {
            close(); // nothing is kept
            return true;
        }
    }
    // Leaving a field checks it; a window or popup taking the focus away does not.
    if (event->type() == QEvent::FocusOut && !m_looking &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (box && box->objectName() == QLatin1String("dtotal")) {
            // The message does not hold the focus in the field. A blank answer is told too, though
            // options() reads it as no.
            const QString t = box->text().trimmed().toUpper();
            if (t != QLatin1String("Y") && t != QLatin1String("N"))
                msgBox(QStringLiteral("Enter [Y/N]"), MsgButtons::Ok);
        } else if (box) {
            // Focus changes are ignored while the lookup runs, so one that moves the focus cannot
            // start a second lookup inside the first.
            m_looking = true;
            lookUp(box);
            m_looking = false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void registerPurchaseItemRegisterCommands(Shell &window)
{
    const QList<std::pair<const char *, Arrangement>> commands{
        {"mnupurcdate", Arrangement::Date},        {"mnupurcparty", Arrangement::Party},
        {"mnupurcitem", Arrangement::Item},        {"mnupurcpitem", Arrangement::PartyItem},
        {"mnupurciparty", Arrangement::ItemParty},
    };
    // Each use of a command makes a new form. The arrangement is copied into the lambda because
    // the loop variable is gone by then; the window is held by reference and must outlive its
    // commands.
    for (const auto &[name, arrangement] : commands)
        window.setCommand(QString::fromLatin1(name),
                          [&window, a = arrangement] { window.showChild(new PurchaseRegisterForm(a)); });
}

} // namespace drav
