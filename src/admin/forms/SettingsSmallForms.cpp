#include "admin/forms/SettingsSmallForms.h"

#include "admin/settings/EditLock.h"
#include "admin/settings/RunningCounters.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/format/NumberFormat.h"
#include "core/settings/MandatoryFields.h"
#include "core/startup/Prepare.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drav {

namespace {

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

bool yes(const QString &question, Answer defaultAnswer = Answer::Yes)
{
    return msgBox(question, MsgButtons::YesNo, defaultAnswer, MsgIcon::Question) == Answer::Yes;
}

} // namespace

EditLockForm::EditLockForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMasterSettings"));
    setWindowTitle(QStringLiteral("Master Settings"));
    auto *top = new QVBoxLayout(this);
    m_stopEditing = new QCheckBox(QStringLiteral("Stop All Editing of Bills in Software"), this);
    m_stopEditing->setObjectName(QStringLiteral("chkStopEditing"));
    m_save = button("cmdSave", QStringLiteral("&Save"), this);
    top->addWidget(m_stopEditing);
    top->addWidget(m_save);
    guarded([this] { m_stopEditing->setChecked(editStopSet(mainConn())); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    new FormKeys(this);
}

bool EditLockForm::save()
{
    if (!yes(QStringLiteral("Are you sure you want to Save Settings"))) return false;
    return guarded([this] { saveStopEdit(mainConn(), m_stopEditing->isChecked()); });
}

CurrentDateForm::CurrentDateForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmcurrdate"));
    setWindowTitle(QStringLiteral("Change Current Date"));
    auto *top = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("zqDate1"));
    auto *label = new QLabel(QStringLiteral("Current Date"), this);
    row->addWidget(label);
    row->addWidget(m_date);
    top->addLayout(row);
    auto *buttons = new QHBoxLayout;
    m_ok = button("Command1", QStringLiteral("&Ok"), this);
    m_cancel = button("Command2", QStringLiteral("&Cancel"), this);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    top->addLayout(buttons);
    m_date->setValue(getWorkDate().isValid() ? getWorkDate() : QDate::currentDate());
    connect(m_ok, &QPushButton::clicked, this, [this] {
        const QDate d = m_date->value().date();
        if (!d.isValid()) {
            msgBox(QStringLiteral("Please enter a valid date"));
            m_date->setFocus();
            return;
        }
        setWorkDate(d);
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    new FormKeys(this);
}

MandatoryFieldsForm::MandatoryFieldsForm(const QString &tc, const QString &typeOfSale, bool panel,
                                         QWidget *parent)
    : QDialog(parent), m_tc(tc), m_typeOfSale(typeOfSale)
{
    setObjectName(QStringLiteral("frmmanadatoryfeild"));
    setWindowTitle(QStringLiteral("Manadatory Feilds"));
    auto *top = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Manadatory Feilds"), this);
    title->setObjectName(QStringLiteral("Label1"));
    top->addWidget(title);
    m_panel = new QCheckBox(QStringLiteral("Panel"), this);
    m_panel->setObjectName(QStringLiteral("chkpanel"));
    m_panel->setChecked(panel);
    top->addWidget(m_panel);
    auto *buttons = new QHBoxLayout;
    m_save = button("cmdsave", QStringLiteral("Save"), this);
    m_cancel = button("cmdcancel", QStringLiteral("Cancel"), this);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    top->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (save()) accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    new FormKeys(this);
}

bool MandatoryFieldsForm::save()
{
    if (!guarded([this] { savePanelMandatory(m_tc, m_typeOfSale, m_panel->isChecked()); })) return false;
    msgBox(QStringLiteral("Data saved"));
    return true;
}

RunningCounterForm::RunningCounterForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSetRunningCounter"));
    setWindowTitle(QStringLiteral("Set Running Counter"));
    auto *top = new QVBoxLayout(this);
    auto *caption = new QLabel(QStringLiteral("Running Counter Setting"), this);
    caption->setObjectName(QStringLiteral("lblPageCaption"));
    // White on black through the palette, which every style paints and the layout check reads.
    QPalette black = caption->palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    caption->setPalette(black);
    caption->setAutoFillBackground(true);
    caption->setAlignment(Qt::AlignCenter);
    top->addWidget(caption);
    auto *body = new QHBoxLayout;
    auto *frame3 = new QWidget(this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto *left = new QVBoxLayout(frame3);
    m_grid = new Grid(frame3);
    m_grid->setObjectName(QStringLiteral("fg1"));
    left->addWidget(m_grid);
    auto *leftButtons = new QHBoxLayout;
    m_change = button("cmdChange", QStringLiteral("&Change Counter"), frame3);
    m_exit = button("cmdExit", QStringLiteral("&Exit"), frame3);
    leftButtons->addWidget(m_change);
    leftButtons->addWidget(m_exit);
    left->addLayout(leftButtons);
    body->addWidget(frame3);

    m_changePanel = new QWidget(this);
    m_changePanel->setObjectName(QStringLiteral("Frame2"));
    auto *right = new QVBoxLayout(m_changePanel);
    auto *frame1 = new QGroupBox(QStringLiteral("Select Counter To Change"), m_changePanel);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *options = new QGridLayout(frame1);
    auto *group = new QButtonGroup(this);
    int i = 0;
    for (const RunningCounter &c : runningCounters()) {
        auto *o = new QRadioButton(QString::fromLatin1(c.caption), frame1);
        o->setObjectName(QLatin1String(c.option));
        group->addButton(o);
        options->addWidget(o, i / 2, i % 2);
        ++i;
        m_options << o;
        const QString code = QLatin1String(c.code);
        const QString text = QString::fromLatin1(c.caption);
        connect(o, &QRadioButton::clicked, this, [this, code, text] {
            m_code = code;
            m_selectedCounter->setText(text);
            m_newCounter->clear();
            m_newCounter->setFocus();
        });
    }
    right->addWidget(frame1);
    m_selectedCounter = new QLabel(m_changePanel);
    m_selectedCounter->setObjectName(QStringLiteral("lblSeletedCounter"));
    right->addWidget(m_selectedCounter);
    m_newCounter = new QLineEdit(m_changePanel);
    m_newCounter->setObjectName(QStringLiteral("txtChangedCounter"));
    right->addWidget(m_newCounter);
    m_save = button("cmdSave", QStringLiteral("&Save"), m_changePanel);
    right->addWidget(m_save);
    body->addWidget(m_changePanel);
    top->addLayout(body);
    m_changePanel->hide();

    connect(m_newCounter, &QLineEdit::editingFinished, this, [this] {
        if (!m_newCounter->text().trimmed().isEmpty()) m_newCounter->setText(m_newCounter->text().toUpper());
    });
    connect(m_change, &QPushButton::clicked, this, [this] { startChange(); });
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    new FormKeys(this);
    resize(760, 460);
    guarded([this] { loadGrid(); });
}

QRadioButton *RunningCounterForm::option(const QString &name) const
{
    for (QRadioButton *o : m_options)
        if (o->objectName() == name) return o;
    return nullptr;
}

void RunningCounterForm::loadGrid()
{
    m_grid->setRows(2);
    m_grid->setCols(3);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(0);
    m_grid->setTextMatrix(0, 0, QStringLiteral("Code"));
    m_grid->setTextMatrix(0, 1, QStringLiteral("Counter Name"));
    m_grid->setTextMatrix(0, 2, QStringLiteral("Counter Value"));
    m_grid->setColWidth(0, 0);
    m_grid->setColHidden(0, true);
    m_grid->setColWidth(1, 2000);
    m_grid->setColWidth(2, 3000);
    int row = 1;
    for (const StoredCounter &c : counterRows(mainConn())) {
        if (row >= m_grid->rows()) m_grid->setRows(row + 1);
        m_grid->setTextMatrix(row, 0, c.code);
        m_grid->setTextMatrix(row, 1, c.name);
        m_grid->setTextMatrix(row, 2, c.value);
        ++row;
    }
    // Every counter's name and value shows whole ("Purchase Return Counter", not "Purchase Ret...").
    m_grid->widenToContents();
}

void RunningCounterForm::startChange()
{
    m_selectedCounter->clear();
    m_newCounter->clear();
    m_changePanel->show();
    setFocusIfEnabled(m_options.first());
}

bool RunningCounterForm::save()
{
    if (m_code.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please select counter to change"));
        return false;
    }
    if (m_newCounter->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please Enter the Counter Value, You want to Set"), MsgButtons::Ok,
               MsgIcon::Information);
        m_newCounter->setFocus();
        return false;
    }
    CounterValueCheck check;
    if (!guarded([&] { check = checkCounterValue(mainConn(), m_code, m_newCounter->text()); })) return false;
    m_newCounter->setText(check.value);
    for (const QString &doubt : std::as_const(check.doubts))
        if (!yes(doubt + QStringLiteral("\r\nDo you want to set it all the same?"), Answer::No)) return false;
    if (!yes(QStringLiteral("ARE YOU SURE YOU WANT TO CHANGE THE COUNTER"), Answer::No)) return false;
    if (!guarded([&] { setRunningCounter(mainConn(), m_code, check.value); })) return false;
    msgBox(QStringLiteral("Data Updated Successfully"), MsgButtons::Ok, MsgIcon::Information);
    m_changePanel->hide();
    guarded([this] { loadGrid(); });
    return true;
}

} // namespace drav
