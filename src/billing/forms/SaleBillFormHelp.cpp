// The sale bill form's shortcut help: the frame "ShortCut Keys" lies over the middle of the form, its
// captions in columns, so each reads whole and the item grid keeps its rows; a click on "Help for shortcut
// Keys" or Ctrl+Shift+H shows and hides it. Beside the label stands the caption of F6; the credit twin keeps
// the patient's address in a pop-up of its own that Ctrl+F7 shows and hides.
#include "billing/forms/SaleBillForm.h"

#include "ui/dialogs/WindowPlace.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace drav {

namespace {

// The help frame's captions; the credit twin adds its own two keys.
const char *const kHelpCaptions[] = {"F2: To Add New bill",
                                     "F3: Convert to Credit Bill",
                                     "F4: Convert to Cash Bill",
                                     "F11-Save & Print",
                                     "F12: Other Information",
                                     "F9: Items Tab",
                                     "F6: Remove Item",
                                     "F8: Available batches",
                                     "F7: Narration",
                                     "F1: Concession",
                                     "F10-Show Stock Ledger",
                                     "Ctrl+F3: For Indent",
                                     "Alt+F5: Payment by Credit Card",
                                     "Alt+F7:Mark Running Bill",
                                     "Ctrl+F11 : Display the Cancelled bills",
                                     "Alt+F8:Show Tax Details"};
const char *const kTwinCaptions[] = {"Ctrl+F7: Patient Address ", "Alt + F3: For Select Existing Patient"};
constexpr int kHelpColumns = 3;

// Keeps the open help frame in the middle of the form as the form changes size.
class HelpCentring : public QObject {
public:
    HelpCentring(QWidget *form, QWidget *frame) : QObject(frame), m_frame(frame)
    {
        form->installEventFilter(this);
    }
    // Shows the frame in the middle of its form, in front of what it covers.
    static void centre(QWidget *frame)
    {
        const QWidget *form = frame->parentWidget();
        const QSize size = frame->sizeHint();
        layOver(frame, QPoint((form->width() - size.width()) / 2, (form->height() - size.height()) / 2));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && !m_frame->isHidden() && watched == m_frame->parentWidget())
            centre(m_frame);
        return false;
    }

private:
    QWidget *m_frame;
};

} // namespace

void SaleBillForm::buildShortcutHelp(QHBoxLayout *helpStrip)
{
    auto *f6 = new QLabel(QStringLiteral("F6: Delete Item sale Entry"), this);
    f6->setObjectName(QStringLiteral("Label8_3"));
    helpStrip->insertWidget(helpStrip->indexOf(m_helpLabel) + 1, f6);
    m_helpLabel->setToolTip(QStringLiteral("Ctrl+Shift+H"));

    m_help = new QGroupBox(QStringLiteral("ShortCut Keys"), this);
    m_help->setObjectName(QStringLiteral("frmHelp"));
    QStringList captions;
    for (const char *c : kHelpCaptions)
        captions << QString::fromLatin1(c);
    if (m_flavour.creditTwin)
        for (const char *c : kTwinCaptions)
            captions << QString::fromLatin1(c);
    // Read down each column, then across.
    auto *list = new QGridLayout(m_help);
    list->setHorizontalSpacing(24);
    const int rows = int((captions.size() + kHelpColumns - 1) / kHelpColumns);
    for (int i = 0; i < captions.size(); ++i) {
        auto *l = new QLabel(captions.at(i), m_help);
        // The F12 caption says what F12 does on the page shown.
        if (captions.at(i) == QLatin1String("F12: Other Information")) {
            l->setObjectName(QStringLiteral("Label8_17"));
            m_f12Caption = l;
        }
        list->addWidget(l, i % rows, i / rows);
    }
    m_help->hide();
    new HelpCentring(this, m_help);
    auto *key = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), this);
    key->setContext(Qt::WidgetWithChildrenShortcut);
    connect(key, &QShortcut::activated, this, &SaleBillForm::toggleShortcutHelp);
    if (m_flavour.creditTwin) buildAddressFrame();
}

void SaleBillForm::toggleShortcutHelp()
{
    if (m_help->isHidden())
        HelpCentring::centre(m_help);
    else
        m_help->hide();
}

void SaleBillForm::buildAddressFrame()
{
    m_addressFrame = new QGroupBox(QStringLiteral(" Patient Address "), this);
    m_addressFrame->setObjectName(QStringLiteral("frmaddress"));
    auto *g = new QGridLayout(m_addressFrame);
    for (QLineEdit *box : {m_address1, m_address2})
        box->setParent(m_addressFrame);
    g->addWidget(m_address1, 0, 0, 1, 2);
    g->addWidget(m_address2, 1, 0, 1, 2);
    auto *hint = new QLabel(QStringLiteral("Ctrl+F7 : Hide"), m_addressFrame);
    g->addWidget(hint, 2, 0);
    auto *ok = new QPushButton(QStringLiteral("OK"), m_addressFrame);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setAutoDefault(false);
    g->addWidget(ok, 2, 1);
    m_addressFrame->setMinimumWidth(Grid::twipsToPixels(5000));
    m_addressFrame->hide();
    connect(ok, &QPushButton::clicked, this, [this] {
        m_addressFrame->hide();
        setFocusIfEnabled(m_grid);
    });
}

void SaleBillForm::toggleAddress()
{
    if (!m_addressFrame) return;
    if (!m_addressFrame->isHidden()) {
        m_addressFrame->hide();
        setFocusIfEnabled(m_grid);
        return;
    }
    // At 3000 twips from the top, under the patient's name.
    layOver(m_addressFrame, QPoint(m_patName->x(), Grid::twipsToPixels(3000)));
    setFocusIfEnabled(m_address1);
}

} // namespace drav
