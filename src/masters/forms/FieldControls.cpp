#include "masters/forms/FieldControls.h"

#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace drav {

QWidget *createFieldControl(const FieldDef &field, const FieldLayout &layout, Connection &conn,
                            QWidget *parent)
{
    switch (layout.control) {
    case ControlKind::Check:
        return new QCheckBox(parent);
    case ControlKind::Color: {
        auto *l = new QLabel(parent);
        l->setAutoFillBackground(true);
        return l;
    }
    case ControlKind::Number: {
        auto *n = new NumberBox(parent);
        n->setNumeric(true);
        // Amounts show as money, with two decimals ("5000.00", never "5000.000000").
        n->setDecimalPlaces(isAmtType(layout.kind) ? 2 : 0);
        return n;
    }
    case ControlKind::Date:
        return new DateBox(parent);
    case ControlKind::Combo: {
        auto *c = new QComboBox(parent);
        c->setEditable(true);
        const Recordset rs = openRecordset(field.comboQuery, {}, OpenOptions{&conn, false, false, {}});
        for (int i = 0; i < rs.recordCount(); ++i)
            c->addItem(toText(rs.valueAt(i, 0)));
        c->setCurrentText(QString());
        return c;
    }
    case ControlKind::Rich:
        return new QTextEdit(parent);
    case ControlKind::Text:
        break;
    }
    auto *t = new QLineEdit(parent);
    QFont font(field.fontName);
    if (field.fontSize > 8) font.setPointSize(field.fontSize);
    t->setFont(font);
    if (field.upperCase)
        QObject::connect(t, &QLineEdit::textEdited, t, [t](const QString &s) {
            if (s != s.toUpper()) {
                const int pos = t->cursorPosition();
                t->setText(s.toUpper());
                t->setCursorPosition(pos);
            }
        });
    return t;
}

QVariant controlValue(const QWidget *control, ControlKind kind)
{
    switch (kind) {
    case ControlKind::Check:
        return static_cast<const QCheckBox *>(control)->isChecked() ? 1 : 0;
    case ControlKind::Color:
        return int(control->palette().color(QPalette::Window).rgb() & 0xFFFFFF);
    case ControlKind::Number:
        return static_cast<const NumberBox *>(control)->value();
    case ControlKind::Date: {
        const QDateTime d = static_cast<const DateBox *>(control)->value();
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case ControlKind::Combo:
        return static_cast<const QComboBox *>(control)->currentText();
    case ControlKind::Rich:
        return static_cast<const QTextEdit *>(control)->toPlainText();
    case ControlKind::Text:
        break;
    }
    return static_cast<const QLineEdit *>(control)->text();
}

void setControlValue(QWidget *control, ControlKind kind, const QVariant &value)
{
    switch (kind) {
    case ControlKind::Check:
        static_cast<QCheckBox *>(control)->setChecked(toNumber(value) > 0);
        return;
    case ControlKind::Color: {
        QPalette p = control->palette();
        p.setColor(QPalette::Window, QColor::fromRgb(QRgb(int(toNumber(value)))));
        control->setPalette(p);
        return;
    }
    case ControlKind::Number:
        static_cast<NumberBox *>(control)->setValue(toNumber(value));
        return;
    case ControlKind::Date:
        static_cast<DateBox *>(control)->setValue(toDateTime(value));
        return;
    case ControlKind::Combo:
        static_cast<QComboBox *>(control)->setCurrentText(toText(value));
        return;
    case ControlKind::Rich:
        static_cast<QTextEdit *>(control)->setPlainText(toText(value));
        return;
    case ControlKind::Text:
        break;
    }
    static_cast<QLineEdit *>(control)->setText(rtrim(toText(value)));
}

void clearControl(QWidget *control, ControlKind kind)
{
    switch (kind) {
    case ControlKind::Date:
        setControlValue(control, kind, QDateTime::currentDateTime());
        return;
    case ControlKind::Text:
    case ControlKind::Combo:
    case ControlKind::Rich:
        setControlValue(control, kind, QString());
        return;
    default:
        setControlValue(control, kind, 0);
    }
}

} // namespace drav
