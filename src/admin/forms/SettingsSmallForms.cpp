#include "admin/forms/SettingsSmallForms.h"

#include "admin/settings/EditLock.h"
#include "admin/settings/RunningCounters.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/format/NumberFormat.h"
#include "core/settings/MandatoryFields.h"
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

bool yes(const QString &question)
{
    return msgBox(question, MsgButtons::YesNo, MsgIcon::Question) == Answer::Yes;
}

} // namespace

EditLockForm::EditLockForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMasterSettings"));
    setWindowTitle(QStringLiteral("Master Settings"));
    auto *top = new QVBoxLayout(this);
    m_chkStopEditing = new QCheckBox(QStringLiteral("Stop All Editing of Bills in Software"), this);
    m_chkStopEditing->setObjectName(QStringLiteral("chkStopEditing"));
    m_cmdSave = button("cmdSave", QStringLiteral("&Save"), this);
    top->addWidget(m_chkStopEditing);
    top->addWidget(m_cmdSave);
    guarded([this] { m_chkStopEditing->setChecked(readStopEdit(mainConn())); });
    connect(m_cmdSave, &QPushButton::clicked, this, [this] { save(); });
    new FormKeys(this);
}

bool EditLockForm::save()
{
    if (!yes(QStringLiteral("Are you sure you want to Save Settings"))) return false;
    return guarded([this] { saveStopEdit(mainConn(), m_chkStopEditing->isChecked()); });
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
    m_cmdOk = button("Command1", QStringLiteral("&Ok"), this);
    m_cmdCancel = button("Command2", QStringLiteral("&Cancel"), this);
    buttons->addWidget(m_cmdOk);
    buttons->addWidget(m_cmdCancel);
    top->addLayout(buttons);
    m_date->setValue(getWorkDate().isValid() ? getWorkDate() : QDate::currentDate());
    connect(m_cmdOk, &QPushButton::clicked, this, [this] {
        const QDate d = m_date->value().date();
        if (!d.isValid()) {
            msgBox(QStringLiteral("Please enter a valid date"));
            m_date->setFocus();
            return;
        }
        setWorkDate(d);
        accept();
    });
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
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
    m_chkPanel = new QCheckBox(QStringLiteral("Panel"), this);
    m_chkPanel->setObjectName(QStringLiteral("chkpanel"));
    m_chkPanel->setChecked(panel);
    top->addWidget(m_chkPanel);
    auto *buttons = new QHBoxLayout;
    m_cmdSave = button("cmdsave", QStringLiteral("Save"), this);
    m_cmdCancel = button("cmdcancel", QStringLiteral("Cancel"), this);
    buttons->addWidget(m_cmdSave);
    buttons->addWidget(m_cmdCancel);
    top->addLayout(buttons);
    connect(m_cmdSave, &QPushButton::clicked, this, [this] {
        if (save()) accept();
    });
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    new FormKeys(this);
}

bool MandatoryFieldsForm::save()
{
    if (!guarded([this] { savePanelMandatory(m_tc, m_typeOfSale, m_chkPanel->isChecked()); })) return false;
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
    caption->setStyleSheet(QStringLiteral("background: black; color: white;"));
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
    m_cmdChange = button("cmdChange", QStringLiteral("&Change Counter"), frame3);
    m_cmdExit = button("cmdExit", QStringLiteral("&Exit"), frame3);
    leftButtons->addWidget(m_cmdChange);
    leftButtons->addWidget(m_cmdExit);
    left->addLayout(leftButtons);
    body->addWidget(frame3);

    m_frame2 = new QWidget(this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    auto *right = new QVBoxLayout(m_frame2);
    auto *frame1 = new QGroupBox(QStringLiteral("Select Counter To Change"), m_frame2);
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
            m_lblSelected->setText(text);
            m_txtChangedCounter->clear();
            m_txtChangedCounter->setFocus();
        });
    }
    right->addWidget(frame1);
    m_lblSelected = new QLabel(m_frame2);
    m_lblSelected->setObjectName(QStringLiteral("lblSeletedCounter"));
    right->addWidget(m_lblSelected);
    m_txtChangedCounter = new QLineEdit(m_frame2);
    m_txtChangedCounter->setObjectName(QStringLiteral("txtChangedCounter"));
    right->addWidget(m_txtChangedCounter);
    m_cmdSave = button("cmdSave", QStringLiteral("&Save"), m_frame2);
    right->addWidget(m_cmdSave);
    body->addWidget(m_frame2);
    top->addLayout(body);
    m_frame2->hide();

    connect(m_txtChangedCounter, &QLineEdit::editingFinished, this, [this] {
        if (!m_txtChangedCounter->text().trimmed().isEmpty())
            m_txtChangedCounter->setText(m_txtChangedCounter->text().toUpper());
    });
    connect(m_cmdChange, &QPushButton::clicked, this, [this] { startChange(); });
    connect(m_cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_cmdSave, &QPushButton::clicked, this, [this] { save(); });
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
    Recordset rs = counterRows(mainConn());
    int row = 1;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++row) {
        if (row >= m_grid->rows()) m_grid->setRows(row + 1);
        m_grid->setTextMatrix(row, 0, rs.text(QStringLiteral("code")));
        m_grid->setTextMatrix(row, 1, rs.text(QStringLiteral("name")));
        m_grid->setTextMatrix(row, 2, rs.text(QStringLiteral("cvalue")));
    }
}

void RunningCounterForm::startChange()
{
    m_lblSelected->clear();
    m_txtChangedCounter->clear();
    m_frame2->show();
    setFocusIfEnabled(m_options.first());
}

bool RunningCounterForm::save()
{
    if (m_code.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please select counter to change"));
        return false;
    }
    if (m_txtChangedCounter->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please Enter the Counter Value, You want to Set"), MsgButtons::Ok,
               MsgIcon::Information);
        m_txtChangedCounter->setFocus();
        return false;
    }
    CounterValueCheck check;
    if (!guarded([&] { check = checkCounterValue(mainConn(), m_code, m_txtChangedCounter->text()); }))
        return false;
    m_txtChangedCounter->setText(check.value);
    for (const QString &doubt : std::as_const(check.doubts))
        if (!yes(doubt + QStringLiteral("\r\nDo you want to set it all the same?"))) return false;
    if (!yes(QStringLiteral("ARE YOU SURE YOU WANT TO CHANGE THE COUNTER"))) return false;
    if (!guarded([&] { setRunningCounter(mainConn(), m_code, check.value); })) return false;
    msgBox(QStringLiteral("Data Updated Successfully"), MsgButtons::Ok, MsgIcon::Information);
    m_frame2->hide();
    guarded([this] { loadGrid(); });
    return true;
}

} // namespace drav
